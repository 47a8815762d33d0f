#include "TavBL.h"
#include "TestEnvironment.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr const char16_t* kKey = u"Software\\TAV\\Test\\8.0";

class Registry : public TestHome {
protected:
    std::filesystem::path StoreFile() const {
        return home_ / "config/TAV/Software/TAV/Test/8.0/.values";
    }
};

std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

TEST_F(Registry, TypedValuesRoundTripThroughAFreshObject) {
    const std::vector<BYTE> binary = {0, 1, 0xFF, 0, 7};
    {
        CTavRegistry key(0);
        ASSERT_TRUE(key.SetRegistryKey(kKey, HKEY_CURRENT_USER));
        EXPECT_TRUE(key.WriteDwordValue(nullptr, u"Zero", 0));
        EXPECT_TRUE(key.WriteDwordValue(nullptr, u"Max", 0xFFFFFFFFu));
        EXPECT_TRUE(key.WriteBinaryValue(nullptr, u"Bytes", binary.data(), 5));
        EXPECT_TRUE(key.WriteBinaryValue(nullptr, u"Empty", nullptr, 0));
        EXPECT_TRUE(key.WriteStringValue(nullptr, u"Text", u"계정 \U0001F600 a\\b"));
        EXPECT_TRUE(key.WriteStringValue(nullptr, u"Blank", u""));
        EXPECT_TRUE(key.WriteDwordValue(u"Sub", nullptr, 42));
    }
    CTavRegistry key(kKey, HKEY_CURRENT_USER, 0);
    DWORD number = 7;
    EXPECT_TRUE(key.GetDwordValue(nullptr, u"Zero", number));
    EXPECT_EQ(number, 0u);
    EXPECT_TRUE(key.GetDwordValue(nullptr, u"Max", number));
    EXPECT_EQ(number, 0xFFFFFFFFu);
    EXPECT_TRUE(key.GetDwordValue(u"Sub", nullptr, number));
    EXPECT_EQ(number, 42u);

    BYTE* bytes = nullptr;
    DWORD size = 99;
    ASSERT_TRUE(key.GetBinaryValue(nullptr, u"Bytes", bytes, size));
    EXPECT_EQ(std::vector<BYTE>(bytes, bytes + size), binary);
    delete[] bytes;
    ASSERT_TRUE(key.GetBinaryValue(nullptr, u"Empty", bytes, size));
    EXPECT_EQ(size, 0u);
    delete[] bytes;

    std::u16string text;
    EXPECT_TRUE(key.GetStringValue(nullptr, u"Text", text));
    EXPECT_EQ(text, u"계정 \U0001F600 a\\b");
    EXPECT_TRUE(key.GetStringValue(nullptr, u"Blank", text));
    EXPECT_EQ(text, u"");
}

TEST_F(Registry, MissingOrMistypedValuesAreNotRead) {
    CTavRegistry key(kKey, HKEY_CURRENT_USER, 0);
    DWORD number = 5;
    EXPECT_FALSE(key.GetDwordValue(nullptr, u"Nothing", number));
    EXPECT_EQ(number, 5u);
    EXPECT_FALSE(key.DeleteValue(nullptr, u"Nothing"));

    ASSERT_TRUE(key.WriteStringValue(nullptr, u"Name", u"12"));
    EXPECT_FALSE(key.GetDwordValue(nullptr, u"Name", number));
    EXPECT_FALSE(key.GetDwordValue(nullptr, u"name", number)); // names are case-sensitive

    EXPECT_TRUE(key.DeleteValue(nullptr, u"Name"));
    std::u16string text;
    EXPECT_FALSE(key.GetStringValue(nullptr, u"Name", text));

    CTavRegistry unset(0);
    EXPECT_FALSE(unset.WriteDwordValue(nullptr, u"Any", 1));
    EXPECT_FALSE(unset.GetDwordValue(nullptr, u"Any", number));
}

TEST_F(Registry, StoreIsPrivateToTheUser) {
    CTavRegistry key(kKey, HKEY_CURRENT_USER, 0);
    ASSERT_TRUE(key.WriteDwordValue(nullptr, u"Value", 1));
    struct stat info {};
    ASSERT_EQ(stat(StoreFile().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    ASSERT_EQ(stat((home_ / "config/TAV/Software").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
}

TEST_F(Registry, KeyPathsCannotLeaveTheStore) {
    for (const char16_t* path :
         {u"..\\..\\escape", u"Software\\..\\..\\escape", u"a\\.\\b", u"", u"\\\\"}) {
        CTavRegistry key(0);
        EXPECT_FALSE(key.SetRegistryKey(path, HKEY_CURRENT_USER));
        EXPECT_FALSE(key.WriteDwordValue(nullptr, u"V", 1));
    }
    CTavRegistry parent(kKey, HKEY_CURRENT_USER, 0);
    EXPECT_FALSE(parent.WriteDwordValue(u"..\\..\\..\\..\\..\\escape", u"V", 1));

    // Slashes and dots inside a name are just characters of that name.
    CTavRegistry slashes(u"../../../escape/..\\.hidden", HKEY_CURRENT_USER, 0);
    ASSERT_TRUE(slashes.WriteDwordValue(nullptr, u"V", 9));
    DWORD value = 0;
    EXPECT_TRUE(slashes.GetDwordValue(nullptr, u"V", value));
    EXPECT_EQ(value, 9u);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(home_)) {
        const auto relative = std::filesystem::relative(entry.path(), home_).string();
        EXPECT_EQ(relative.rfind("config", 0), 0u) << relative;
        EXPECT_EQ(relative.find("/../"), std::string::npos) << relative;
    }
}

TEST_F(Registry, MachineSettingsAreSeparateFromTheUsers) {
    CTavRegistry machine(kKey, HKEY_LOCAL_MACHINE, 0);
    ASSERT_TRUE(machine.WriteDwordValue(nullptr, u"Value", 3));
    CTavRegistry user(kKey, HKEY_CURRENT_USER, 0);
    DWORD value = 0;
    EXPECT_FALSE(user.GetDwordValue(nullptr, u"Value", value));
    EXPECT_TRUE(std::filesystem::exists(home_ / "system/Software/TAV/Test/8.0/.values"));
    CTavRegistry unknownRoot(kKey, 0x80000003u, 0);
    EXPECT_FALSE(unknownRoot.WriteDwordValue(nullptr, u"Value", 3));
}

TEST_F(Registry, ConcurrentWritersOfDifferentValuesLoseNothing) {
    constexpr int kWriters = 4;
    constexpr int kValuesEach = 60;
    std::vector<pid_t> children;
    for (int writer = 0; writer < kWriters; ++writer) {
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            CTavRegistry key(kKey, HKEY_CURRENT_USER, 0);
            bool ok = true;
            for (int i = 0; i < kValuesEach; ++i) {
                const std::string name = "W" + std::to_string(writer) + "_" + std::to_string(i);
                ok &= key.WriteDwordValue(nullptr, std::u16string(name.begin(), name.end()).c_str(),
                                          static_cast<DWORD>(writer * 1000 + i)) != 0;
            }
            _exit(ok ? 0 : 1);
        }
        children.push_back(pid);
    }
    for (const pid_t pid : children) {
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    CTavRegistry key(kKey, HKEY_CURRENT_USER, 0);
    int found = 0;
    for (int writer = 0; writer < kWriters; ++writer) {
        for (int i = 0; i < kValuesEach; ++i) {
            const std::string name = "W" + std::to_string(writer) + "_" + std::to_string(i);
            DWORD value = 0;
            found += key.GetDwordValue(nullptr, std::u16string(name.begin(), name.end()).c_str(),
                                       value) &&
                     value == static_cast<DWORD>(writer * 1000 + i);
        }
    }
    EXPECT_EQ(found, kWriters * kValuesEach);
}

TEST_F(Registry, DamagedFileIsReadAsFarAsIntactAndKeptAside) {
    CTavRegistry key(kKey, HKEY_CURRENT_USER, 0);
    ASSERT_TRUE(key.WriteStringValue(nullptr, u"A", u"first"));
    ASSERT_TRUE(key.WriteStringValue(nullptr, u"B", u"second"));
    ASSERT_TRUE(key.WriteStringValue(nullptr, u"C", u"third"));
    const std::string whole = ReadBytes(StoreFile());
    const std::string truncated = whole.substr(0, whole.size() - 3);
    std::filesystem::resize_file(StoreFile(), truncated.size());

    std::u16string text;
    EXPECT_TRUE(key.GetStringValue(nullptr, u"A", text));
    EXPECT_TRUE(key.GetStringValue(nullptr, u"B", text));
    EXPECT_FALSE(key.GetStringValue(nullptr, u"C", text));

    ASSERT_TRUE(key.WriteDwordValue(nullptr, u"D", 4));
    EXPECT_EQ(ReadBytes(StoreFile().string() + ".damaged"), truncated);
    DWORD value = 0;
    EXPECT_TRUE(key.GetStringValue(nullptr, u"A", text));
    EXPECT_TRUE(key.GetDwordValue(nullptr, u"D", value));
}

TEST_F(Registry, GarbageFileReadsAsEmptyAndIsNotDiscarded) {
    CTavRegistry key(kKey, HKEY_CURRENT_USER, 0);
    ASSERT_TRUE(key.WriteDwordValue(nullptr, u"A", 1));
    for (const std::string& garbage :
         {std::string("not a store\n"), std::string("TAVREG1\n\xff\xff\xff\xff\x01", 13)}) {
        std::ofstream(StoreFile(), std::ios::binary | std::ios::trunc) << garbage;
        DWORD value = 0;
        EXPECT_FALSE(key.GetDwordValue(nullptr, u"A", value));
        ASSERT_TRUE(key.WriteDwordValue(nullptr, u"B", 2));
        EXPECT_TRUE(key.GetDwordValue(nullptr, u"B", value));
    }
    EXPECT_EQ(ReadBytes(StoreFile().string() + ".damaged"), "not a store\n");
    EXPECT_EQ(ReadBytes(StoreFile().string() + ".damaged.1").size(), 13u);
}

enum class WriteOutcome { Refused, Written, NotSetUp };

// Writes a value from a process that may replace the key's file but cannot read it: as
// root, a child running as "nobody" in a tree it owns, all but the file itself.
WriteOutcome WriteWithoutReadingTheStore(const std::filesystem::path& home,
                                         const std::filesystem::path& store) {
    const auto writeB = [] {
        CTavRegistry key(kKey, HKEY_CURRENT_USER, 0);
        return key.WriteDwordValue(nullptr, u"B", 2) ? WriteOutcome::Written
                                                     : WriteOutcome::Refused;
    };
    if (geteuid() != 0) {
        if (chmod(store.c_str(), 0) != 0)
            return WriteOutcome::NotSetUp;
        const WriteOutcome outcome = writeB();
        chmod(store.c_str(), 0600);
        return outcome;
    }
    constexpr uid_t kNobody = 65534;
    bool handedOver = chown(home.c_str(), kNobody, kNobody) == 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(home)) {
        if (entry.path() != store)
            handedOver &= chown(entry.path().c_str(), kNobody, kNobody) == 0;
    }
    if (!handedOver)
        return WriteOutcome::NotSetUp;
    const pid_t pid = fork();
    if (pid == 0) {
        const bool dropped = setgid(kNobody) == 0 && setuid(kNobody) == 0;
        _exit(static_cast<int>(dropped ? writeB() : WriteOutcome::NotSetUp));
    }
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
        return WriteOutcome::NotSetUp;
    return static_cast<WriteOutcome>(WEXITSTATUS(status));
}

TEST_F(Registry, UnreadableFileIsNotReplaced) {
    {
        CTavRegistry key(kKey, HKEY_CURRENT_USER, 0);
        ASSERT_TRUE(key.WriteStringValue(nullptr, u"A", u"kept"));
    }
    EXPECT_EQ(WriteWithoutReadingTheStore(home_, StoreFile()), WriteOutcome::Refused);
    CTavRegistry key(kKey, HKEY_CURRENT_USER, 0);
    std::u16string text;
    EXPECT_TRUE(key.GetStringValue(nullptr, u"A", text));
    EXPECT_EQ(text, u"kept");
}

} // namespace
