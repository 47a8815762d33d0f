#pragma once
// Network work runs as a job: its one operation Run executes on the base library's worker
// thread while the UI thread waits. Run touches only its own record and what it creates.
#include "JobOutcome.h"

#include <TavBL.h>

#include <optional>
#include <type_traits>

class BackgroundJob : public CTavMstJob {
public:
    // Every job is started with these flags.
    static constexpr int kStartFlags = 4;

    // Returns once Run has finished; everything Run wrote to the record is visible then.
    // False when the user cancelled it in the wait window: its transfer ended as a failure
    // and its outputs are no answer.
    bool RunToCompletion() { return TavMstBeginThread(this, kStartFlags) != TAV_MST_CANCELLED; }

protected:
    ~BackgroundJob() = default;
};

// A job whose Run calls work: the callable and what it captures are the job's record.
template <typename Work> class CallableJob final : public BackgroundJob {
public:
    explicit CallableJob(Work& work) : work_(work) {}
    void Run() override { work_(); }

private:
    Work& work_;
};

// Runs work() as a job and returns what it returned once it has finished, or none when the
// user cancelled it (for work that returns nothing: whether it was not cancelled). work runs
// on the worker thread, so it owns copies of its inputs and captures by reference only the
// starter's own locals, which the UI thread leaves alone while it waits.
template <typename Work> auto RunInBackground(Work work) {
    using Result = std::invoke_result_t<Work&>;
    if constexpr (std::is_void_v<Result>) {
        CallableJob<Work> job(work);
        return job.RunToCompletion();
    } else {
        Result result{};
        auto keepResult = [&] { result = work(); };
        CallableJob<decltype(keepResult)> job(keepResult);
        return job.RunToCompletion() ? std::optional<Result>(std::move(result)) : std::nullopt;
    }
}
