#pragma once
// The frame of a test against the stand-in services: one server for the whole suite, and
// for every test a fresh journal, a private config home with the fixture's services pointed
// at the server, and an empty folder of its own.
#include "StandinServer.h"
#include "TempConfigHome.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

class StandinSuiteTest : public ::testing::Test {
protected:
    // services: the setting prefixes ("TwitterApi", "GraphApi") that reach the server.
    explicit StandinSuiteTest(std::vector<std::u16string> services)
        : services_(std::move(services)) {}

    // A fixture whose server speaks TLS declares its own SetUpTestSuite that calls
    // StartServer({.tls = true}).
    static void SetUpTestSuite() { StartServer({}); }
    static void TearDownTestSuite() { server_.reset(); }
    static void StartServer(StandinServer::Options options);

    void SetUp() override;
    void TearDown() override;

    static StandinServer& Server() { return *server_; }
    const std::string& Folder() const { return folder_; }
    // Writes a file of that name in the test's folder; its path.
    std::string WriteFile(const std::string& name, const std::string& bytes) const;
    // The request the services received last (fails the test when there is none).
    JournalEntry LastRequest() const;

private:
    static std::unique_ptr<StandinServer> server_;
    std::vector<std::u16string> services_;
    std::unique_ptr<TempConfigHome> home_;
    std::string folder_;
};
