/*
 * Gives each test in a suite a private config home, with the listed services pointed at one
 * StandinServer shared by the suite, a reset server, and a temporary folder for files. StartServer
 * fills server_, which the tests of the suite use until it is replaced.
 */
#include "StandinSuiteTest.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

// Static, so one server process serves every test of the suite.
std::unique_ptr<StandinServer> StandinSuiteTest::server_;

void StandinSuiteTest::StartServer(StandinServer::Options options) {
    server_ = std::make_unique<StandinServer>(options);
}

void StandinSuiteTest::SetUp() {
    // The config home is created first, so PointService writes into it. The reset clears the
    // previous test's journal and failures.
    home_ = std::make_unique<TempConfigHome>();
    for (const std::u16string& service : services_) {
        Server().PointService(service);
    }
    Server().Reset();
    folder_ = (std::filesystem::temp_directory_path() / "tav-standin-test-XXXXXX").string();
    ASSERT_NE(mkdtemp(folder_.data()), nullptr);
}

void StandinSuiteTest::TearDown() {
    // The folder is removed before the config home is released.
    std::filesystem::remove_all(folder_);
    home_.reset();
}

std::string StandinSuiteTest::WriteFile(const std::string& name, const std::string& bytes) const {
    const std::string path = folder_ + "/" + name;
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<long>(bytes.size()));
    return path;
}

JournalEntry StandinSuiteTest::LastRequest() const {
    std::vector<JournalEntry> journal = Server().Journal();
    if (journal.empty()) {
        ADD_FAILURE() << "no request reached the services";
        // Records a non-fatal failure and returns an empty entry, so the checks that follow fail
        // on its empty fields.
        return {};
    }
    return journal.back();
}
