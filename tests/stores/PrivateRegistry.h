/*
 * Gives the store tests a fixture whose registry lives in a temporary folder made for each test,
 * plus static helpers that open a key by its path ID with CTavRegistry and read or write single
 * values directly. Tests use them to check what the stores wrote and to damage it without going
 * through the stores.
 */
#pragma once
#include "TavBL.h"
#include "TempConfigHome.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

// Points the per-user registry at a fresh temporary folder for the duration of a test.
class PrivateRegistryTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "stores-registry-XXXXXX").string();
        // mkdtemp replaces the XXXXXX in place and creates the folder, so the name is unique and
        // the folder exists before XDG_CONFIG_HOME points at it.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
        setenv("XDG_CONFIG_HOME", folder_.c_str(), 1);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    // The file that holds a key's values.
    static std::filesystem::path KeyFile(int pathId) { return RegistryKeyFile(pathId); }
    // A value that cannot be read gives an empty vector; the buffer the call hands back is freed
    // by the unique_ptr.
    static std::vector<uint8_t> ReadBinary(int pathId, const char16_t* name) {
        CTavRegistry registry(TavGetRegPath(pathId), HKEY_CURRENT_USER, 0);
        BYTE* raw = nullptr;
        DWORD size = 0;
        if (!registry.GetBinaryValue(nullptr, name, raw, size)) {
            return {};
        }
        const std::unique_ptr<BYTE[]> bytes(raw);
        return std::vector<uint8_t>(raw, raw + size);
    }
    static bool HasValue(int pathId, const char16_t* name) {
        CTavRegistry registry(TavGetRegPath(pathId), HKEY_CURRENT_USER, 0);
        BYTE* raw = nullptr;
        DWORD size = 0;
        const bool found = registry.GetBinaryValue(nullptr, name, raw, size);
        delete[] raw;
        return found;
    }
    static void WriteBinary(int pathId, const char16_t* name, const std::vector<uint8_t>& bytes) {
        CTavRegistry registry(TavGetRegPath(pathId), HKEY_CURRENT_USER, 0);
        ASSERT_TRUE(registry.WriteBinaryValue(nullptr, name, bytes.data(),
                                              static_cast<DWORD>(bytes.size())));
    }
    // missing comes back when the value cannot be read, so passing a default such as 99 tells an
    // absent value from a stored 0.
    static DWORD ReadDword(int pathId, const char16_t* name, DWORD missing) {
        CTavRegistry registry(TavGetRegPath(pathId), HKEY_CURRENT_USER, 0);
        DWORD value = 0;
        return registry.GetDwordValue(nullptr, name, value) ? value : missing;
    }
    static void WriteDword(int pathId, const char16_t* name, DWORD value) {
        CTavRegistry registry(TavGetRegPath(pathId), HKEY_CURRENT_USER, 0);
        ASSERT_TRUE(registry.WriteDwordValue(nullptr, name, value));
    }

private:
    std::string folder_;
};
