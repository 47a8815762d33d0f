// Own executable: it defines the base library's progress report, the answer wait and the
// cancel flag, to record what the request layer reports and to cancel it as a user would.
#include "HttpExchange.h"
#include "InetConnection.h"
#include "StandinServer.h"
#include "TempConfigHome.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>
#include <utility>
#include <vector>

namespace {
std::vector<std::pair<uint64_t, uint64_t>> reported;
// The number of progress reports made before the answer wait was reported; -1: none.
std::atomic<int> reportsBeforeAwaiting{-1};
std::atomic<bool> cancelled{false};
} // namespace

void TavMstReportProgress(uint64_t done, uint64_t total) {
    reported.emplace_back(done, total);
}

void TavMstReportAwaitingAnswer() {
    reportsBeforeAwaiting = static_cast<int>(reported.size());
}

bool TavMstCancelRequested() {
    return cancelled.load();
}

namespace {

class ProgressReport : public testing::Test {
protected:
    void SetUp() override {
        reported.clear();
        reportsBeforeAwaiting = -1;
        cancelled = false;
    }

    std::string WriteUpload(size_t bytes) const {
        const std::string path = configHome_.Path() + "/upload.bin";
        std::ofstream(path, std::ios::binary) << std::string(bytes, 'p');
        return path;
    }

    TempConfigHome configHome_;
    StandinServer server_;
};

TEST_F(ProgressReport, UploadReportsBytesSentUpToTotalThenTheAnswerWait) {
    InetRequestA request;
    request.host = server_.Origin();
    request.verb = "PUT";
    request.path = "/sink";
    request.uploadFile = WriteUpload(300000);
    ASSERT_EQ(0, InetConnection().Send(request));

    ASSERT_FALSE(reported.empty());
    uint64_t previous = 0;
    for (const auto& [done, total] : reported) {
        EXPECT_GE(done, previous);
        EXPECT_LE(done, total);
        previous = done;
    }
    EXPECT_GE(reported.back().first, 300000u);
    // The wait for the answer came after the body had been sending, and only once all of
    // it was out: every later report counts the whole body.
    ASSERT_GE(reportsBeforeAwaiting.load(), 1);
    EXPECT_LT(reported.front().first, 300000u);
    for (size_t i = static_cast<size_t>(reportsBeforeAwaiting.load()); i < reported.size(); ++i) {
        EXPECT_GE(reported[i].first, 300000u) << i;
    }
}

TEST_F(ProgressReport, CancellingEndsAStalledExchangeAtOnceAsCancelled) {
    constexpr double kStallSeconds = 20;
    server_.Fail(StandinFailure::Stall("/sink", kStallSeconds));
    HttpExchange exchange("SnsProcess");
    ASSERT_TRUE(exchange.Open(server_.Origin(), "POST", "/sink"));
    std::thread user([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        cancelled = true;
    });
    EXPECT_FALSE(exchange.Send("status=hello"));
    user.join();
    // Ended by the cancel (the transfer aborted), not by the peer's late answer.
    EXPECT_TRUE(exchange.Cancelled());
    EXPECT_EQ(0, exchange.StatusCode());
}

TEST_F(ProgressReport, AFailureWithoutCancelIsNotCancelled) {
    server_.Fail(StandinFailure::Status("/sink", 500, "no"));
    HttpExchange exchange("SnsProcess");
    ASSERT_TRUE(exchange.Open(server_.Origin(), "POST", "/sink"));
    exchange.Send("x");
    EXPECT_FALSE(exchange.Cancelled());
    EXPECT_EQ(500, exchange.StatusCode());
}

} // namespace
