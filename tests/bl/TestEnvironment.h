#pragma once
// A private home for one test: XDG folders and the system settings folder point into a
// fresh temporary directory, removed afterwards.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

class TestHome : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    std::filesystem::path home_;
};
