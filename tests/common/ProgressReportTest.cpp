// Own executable: it defines the base library's progress report to record what the
// request layer reports.
#include "InetConnection.h"
#include "StandinServer.h"
#include "TempConfigHome.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <utility>
#include <vector>

namespace {
std::vector<std::pair<uint64_t, uint64_t>> reported;
}

void TavMstReportProgress(uint64_t done, uint64_t total) {
    reported.emplace_back(done, total);
}

namespace {

TEST(ProgressReport, UploadReportsBytesSentUpToTotal) {
    TempConfigHome configHome;
    StandinServer server;
    const std::string path = configHome.Path() + "/upload.bin";
    std::ofstream(path, std::ios::binary) << std::string(300000, 'p');

    InetRequestA request;
    request.host = server.Origin();
    request.verb = "PUT";
    request.path = "/sink";
    request.uploadFile = path;
    reported.clear();
    ASSERT_EQ(0, InetConnection().Send(request));

    ASSERT_FALSE(reported.empty());
    uint64_t previous = 0;
    for (const auto& [done, total] : reported) {
        EXPECT_GE(done, previous);
        EXPECT_LE(done, total);
        previous = done;
    }
    EXPECT_GE(reported.back().first, 300000u);
}

} // namespace
