#pragma once
// Network work runs as a job: its one operation Run executes on the base library's worker
// thread while the UI thread waits. Run touches only its own record and what it creates.
#include <TavBL.h>

class BackgroundJob : public CTavMstJob {
public:
    // Every job is started with these flags.
    static constexpr int kStartFlags = 4;

    // Returns once Run has finished; everything Run wrote to the record is visible then.
    void RunToCompletion() { TavMstBeginThread(this, kStartFlags); }

protected:
    ~BackgroundJob() = default;
};
