/*
 * Tests BackgroundJob and RunInBackground. A job's Run must execute on a thread other than the
 * caller's and be finished when RunToCompletion returns. Echo shows the starter pattern, in which
 * outputs are copied to the caller only when the job reports success. RunInBackground must return
 * the worker lambda's result in an optional, and for a lambda that returns nothing, a result that
 * tests true.
 */
#include "BackgroundJob.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

namespace {

struct EchoJob : BackgroundJob {
    std::u16string input;
    std::u16string output;
    bool succeeded = false;
    std::thread::id ranOn;

    // Empty input leaves succeeded false, the failure case.
    void Run() override {
        ranOn = std::this_thread::get_id();
        if (!input.empty()) {
            output = input + u"!";
            succeeded = true;
        }
    }
};

// A starter as the program writes them: outputs reach the caller only on success.
bool Echo(const std::u16string& input, std::u16string& result, std::thread::id& ranOn) {
    EchoJob job;
    job.input = input;
    job.RunToCompletion();
    // ranOn is copied even on failure, so the test can check the thread either way.
    ranOn = job.ranOn;
    if (!job.succeeded) {
        return false;
    }
    result = job.output;
    return true;
}

TEST(BackgroundJobTest, RunsOnWorkerAndCopiesOutputsOnlyOnSuccess) {
    std::u16string result = u"old";
    std::thread::id ranOn;
    EXPECT_TRUE(Echo(u"hi", result, ranOn));
    EXPECT_EQ(u"hi!", result);
    EXPECT_NE(std::this_thread::get_id(), ranOn);

    EXPECT_FALSE(Echo(u"", result, ranOn));
    EXPECT_EQ(u"hi!", result);
}

TEST(BackgroundJobTest, RunInBackgroundGivesTheWorkersResult) {
    const std::u16string input = u"hi";
    std::thread::id ranOn;
    const std::optional<std::u16string> result = RunInBackground([input, &ranOn] {
        ranOn = std::this_thread::get_id();
        return input + u"!";
    });
    EXPECT_EQ(u"hi!", result);
    EXPECT_NE(std::this_thread::get_id(), ranOn);

    int calls = 0;
    // A lambda returning nothing still gives a result that tests true, and it runs exactly once.
    EXPECT_TRUE(RunInBackground([&calls] { ++calls; }));
    EXPECT_EQ(1, calls);
}

} // namespace
