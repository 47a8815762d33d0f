/*
 * Tests CTavRegistry, which keeps each registry key's values in a file under the test home, with
 * tests that read and write values in real files and processes. Each test starts from an empty
 * store in a fresh TestHome, and StoreFile names the file that holds kKey's values under the user
 * root. Most tests write values through one object and read them back through the same or a fresh
 * object. Damage tests edit that file's bytes directly, then check which values still read, that a
 * later write keeps them, and that the damaged bytes are saved beside the file with a .damaged
 * suffix. Concurrency tests fork processes that write, read or lock the same key at once.
 */
#include "TavBL.h"
#include "TestEnvironment.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <fstream>
#include <iterator>
#include <set>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// Key path with backslash separators; StoreFile shows each part becoming one directory level under
// config/TAV.
constexpr const char16_t* kKey = u"Software\\TAV\\Test\\8.0";

// Fixture that adds to TestHome only the location of kKey's value file under the user root.
class Registry : public TestHome {
protected:
    std::filesystem::path StoreFile() const {
        // The values live in a hidden .values file in the deepest directory; tests read, cut and
        // overwrite this file to simulate damage.
        return home_ / "config/TAV/Software/TAV/Test/8.0/.values";
    }
};

// A file that cannot be opened yields an empty string, because the failed stream ends the iterator
// range at once.
std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

// Writes each value type with its edge cases (zero, all-ones DWORD, empty binary, empty string, a
// non-BMP character and a backslash) through one object, destroys it, then reads through a second
// object made with the three-argument constructor, so every value must have been stored by the
// first.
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
        // A subkey as first argument with a null value name; read back below with the same pair.
        EXPECT_TRUE(key.WriteDwordValue(u"Sub", nullptr, 42));
    }
    CTavRegistry key(kKey, HKEY_CURRENT_USER, 0);
    // Preset to 7, so a read that reported success without writing the output would show.
    DWORD number = 7;
    EXPECT_TRUE(key.GetDwordValue(nullptr, u"Zero", number));
    EXPECT_EQ(number, 0u);
    EXPECT_TRUE(key.GetDwordValue(nullptr, u"Max", number));
    EXPECT_EQ(number, 0xFFFFFFFFu);
    EXPECT_TRUE(key.GetDwordValue(u"Sub", nullptr, number));
    EXPECT_EQ(number, 42u);

    // bytes starts null and size at 99 so the call must set both; the test owns the returned array
    // and frees it with delete[] after each read.
    BYTE* bytes = nullptr;
    DWORD size = 99;
    ASSERT_TRUE(key.GetBinaryValue(nullptr, u"Bytes", bytes, size));
    EXPECT_EQ(std::vector<BYTE>(bytes, bytes + size), binary);
    delete[] bytes;
    // An empty binary value still reads successfully, with size 0.
    ASSERT_TRUE(key.GetBinaryValue(nullptr, u"Empty", bytes, size));
    EXPECT_EQ(size, 0u);
    delete[] bytes;

    std::u16string text;
    EXPECT_TRUE(key.GetStringValue(nullptr, u"Text", text));
    EXPECT_EQ(text, u"계정 \U0001F600 a\\b");
    EXPECT_TRUE(key.GetStringValue(nullptr, u"Blank", text));
    EXPECT_EQ(text, u"");
}

// A failed read leaves its output untouched (5 stays 5), and deleting a missing value fails. A
// string is never read as a DWORD even when its text is a number. An object with no key set
// refuses both writes and reads.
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

    // Constructed with no key path, so it has no store to use.
    CTavRegistry unset(0);
    EXPECT_FALSE(unset.WriteDwordValue(nullptr, u"Any", 1));
    EXPECT_FALSE(unset.GetDwordValue(nullptr, u"Any", number));
}

// Permission bits only: the value file is 0600 and the directories created under config/TAV are
// 0700.
TEST_F(Registry, StoreIsPrivateToTheUser) {
    CTavRegistry key(kKey, HKEY_CURRENT_USER, 0);
    ASSERT_TRUE(key.WriteDwordValue(nullptr, u"Value", 1));
    struct stat info {};
    ASSERT_EQ(stat(StoreFile().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    ASSERT_EQ(stat((home_ / "config/TAV/Software").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
}

// Paths with . or .. parts, an empty path or empty parts are refused by SetRegistryKey, and the
// object then refuses writes too; a subkey argument with .. parts is refused as well.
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
    // Every entry created in the home must lie under config and contain no /../ part, so the
    // separators and dots inside that key name created nothing outside or above the store.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(home_)) {
        const auto relative = std::filesystem::relative(entry.path(), home_).string();
        EXPECT_EQ(relative.rfind("config", 0), 0u) << relative;
        EXPECT_EQ(relative.find("/../"), std::string::npos) << relative;
    }
}

// The same key under HKEY_LOCAL_MACHINE is stored under system, which TestHome points
// TAV_SYSTEM_CONFIG_DIR to, and the user root cannot see it.
TEST_F(Registry, MachineSettingsAreSeparateFromTheUsers) {
    CTavRegistry machine(kKey, HKEY_LOCAL_MACHINE, 0);
    ASSERT_TRUE(machine.WriteDwordValue(nullptr, u"Value", 3));
    CTavRegistry user(kKey, HKEY_CURRENT_USER, 0);
    DWORD value = 0;
    EXPECT_FALSE(user.GetDwordValue(nullptr, u"Value", value));
    EXPECT_TRUE(std::filesystem::exists(home_ / "system/Software/TAV/Test/8.0/.values"));
    // A root that is neither of the two used above; writes through it are refused.
    CTavRegistry unknownRoot(kKey, 0x80000003u, 0);
    EXPECT_FALSE(unknownRoot.WriteDwordValue(nullptr, u"Value", 3));
}

// Four forked processes each write 60 distinct DWORDs to the same key at once. Each value is
// writer * 1000 + i, so writer 2, value 5 holds 2005. All 240 must then be present with their
// values, so no write may lose values another process stored meanwhile.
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
                // Names are ASCII, so widening each char gives the UTF-16 name.
                const std::string name = "W" + std::to_string(writer) + "_" + std::to_string(i);
                ok &= key.WriteDwordValue(nullptr, std::u16string(name.begin(), name.end()).c_str(),
                                          static_cast<DWORD>(writer * 1000 + i)) != 0;
            }
            // _exit skips gtest and static destructors in the child; the exit status alone carries
            // the result to the parent.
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
            // The bool adds 1 only when the value was read and holds its expected number.
            found += key.GetDwordValue(nullptr, std::u16string(name.begin(), name.end()).c_str(),
                                       value) &&
                     value == static_cast<DWORD>(writer * 1000 + i);
        }
    }
    EXPECT_EQ(found, kWriters * kValuesEach);
}

// Cutting three bytes damages only the last record, so A and B read and C does not. The next write
// still succeeds, keeps A, adds D, and saves exactly the cut bytes in .damaged.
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

// Byte ranges of the records of a current-format file, found by their marks.
std::vector<std::pair<size_t, size_t>> RecordSpans(const std::string& file) {
    // Each record opens with these four mark bytes. A span runs from one mark to the next, or to
    // the end of the file, so the first line before the first mark is in no span.
    const std::string mark("\x1ETVR", 4);
    std::vector<size_t> starts;
    for (size_t at = file.find(mark); at != std::string::npos; at = file.find(mark, at + 1)) {
        starts.push_back(at);
    }
    std::vector<std::pair<size_t, size_t>> spans;
    for (size_t i = 0; i < starts.size(); ++i) {
        spans.emplace_back(starts[i], i + 1 < starts.size() ? starts[i + 1] : file.size());
    }
    return spans;
}

// Each of the four records gets one flipped bit at three offsets, and only that record's value may
// be lost. More cases overwrite bytes across two records, insert bytes that begin with a mark, cut
// the file inside the third record, or change the first line. Every case must read the same values
// before and after a later write, and must leave its exact bytes in .damaged.
TEST_F(Registry, DamageCostsOnlyTheDamagedValues) {
    const std::vector<std::u16string> names = {u"A", u"B", u"C", u"D"};
    // Stores all four values in a whole file; whole is captured from this first run.
    const auto writeAll = [&] {
        CTavRegistry key(kKey, HKEY_CURRENT_USER, 0);
        for (const std::u16string& name : names) {
            ASSERT_TRUE(key.WriteStringValue(nullptr, name.c_str(), (u"value of " + name).c_str()));
        }
    };
    writeAll();
    const std::string whole = ReadBytes(StoreFile());
    const auto spans = RecordSpans(whole);
    ASSERT_EQ(spans.size(), names.size());

    struct Damage {
        std::string what;
        std::string file;
        std::vector<bool> survives; // per name
    };
    std::vector<Damage> cases;
    for (size_t i = 0; i < spans.size(); ++i) {
        // Offset 0 lies in the mark, offset 5 in the 32-bit field right after it, and the last
        // offset is the record's final byte.
        for (const size_t offset : {size_t{0}, size_t{5}, spans[i].second - spans[i].first - 1}) {
            std::string flipped = whole;
            // XOR with 0x10 flips exactly one bit of that byte.
            flipped[spans[i].first + offset] ^= 0x10;
            std::vector<bool> survives(names.size(), true);
            survives[i] = false;
            cases.push_back(
                {"bit flip in value " + std::to_string(i) + " at " + std::to_string(offset),
                 flipped, survives});
        }
    }
    std::string overwritten = whole;
    // From the fourth byte of record 1 to the sixth of record 2, which covers record 2's mark, so
    // records 1 and 2 are lost and 0 and 3 survive.
    for (size_t at = spans[1].first + 3; at < spans[2].first + 6; ++at) {
        // at * 131 + 7, cut to a byte, gives varied filler that is the same on every run, with no
        // random generator.
        overwritten[at] = static_cast<char>(at * 131 + 7);
    }
    cases.push_back({"random bytes over two values", overwritten, {true, false, false, true}});
    std::string inserted = whole;
    // Inserts bytes that begin with a record mark just before the third record; no value may be
    // lost.
    inserted.insert(spans[2].first, "\x1ETVR\x02\x00\x00\x00 garbage that is no record");
    cases.push_back({"random bytes between values", inserted, {true, true, true, true}});
    // Cutting nine bytes into the third record loses it and the fourth.
    cases.push_back({"truncated inside the third value",
                     whole.substr(0, spans[2].first + 9),
                     {true, true, false, false}});
    std::string badFirstLine = whole;
    // Turns the third byte of the first line into 'X'; every value must still read.
    badFirstLine[2] = 'X';
    cases.push_back({"first line damaged", badFirstLine, {true, true, true, true}});

    for (const Damage& damage : cases) {
        SCOPED_TRACE(damage.what);
        // Otherwise the copy from the previous case would still be there, and as the garbage test
        // shows, a second damaged copy gets a numbered name instead.
        std::filesystem::remove(StoreFile().string() + ".damaged");
        // Writes the damaged bytes over the store before a fresh object reads it.
        std::ofstream(StoreFile(), std::ios::binary | std::ios::trunc) << damage.file;
        CTavRegistry key(kKey, HKEY_CURRENT_USER, 0);
        for (size_t i = 0; i < names.size(); ++i) {
            std::u16string text;
            EXPECT_EQ(key.GetStringValue(nullptr, names[i].c_str(), text) != 0, damage.survives[i]);
        }
        // A later write keeps every value that survived, and keeps the damaged file.
        ASSERT_TRUE(key.WriteDwordValue(nullptr, u"Later", 1));
        for (size_t i = 0; i < names.size(); ++i) {
            std::u16string text;
            EXPECT_EQ(key.GetStringValue(nullptr, names[i].c_str(), text) != 0, damage.survives[i]);
        }
        EXPECT_EQ(ReadBytes(StoreFile().string() + ".damaged"), damage.file);
        writeAll();
    }
}

// A hand-built first-format file holding the DWORD X = 7 reads correctly. The next write rewrites
// the file in the current format and keeps X.
TEST_F(Registry, FilesOfTheFirstFormatAreRead) {
    // "TAVREG1\n", then name bytes 2, type 4, data bytes 4, "X" (UTF-16LE), 7, CRC-32.
    const std::string file("TAVREG1\n\x02\0\0\0\x04\0\0\0\x04\0\0\0X\0\x07\0\0\0"
                           "\x8C\x39\x82\x0F",
                           30);
    // No write has happened yet in this test, so the key's directories must be made here.
    std::filesystem::create_directories(StoreFile().parent_path());
    std::ofstream(StoreFile(), std::ios::binary) << file;
    CTavRegistry key(kKey, HKEY_CURRENT_USER, 0);
    DWORD value = 0;
    ASSERT_TRUE(key.GetDwordValue(nullptr, u"X", value));
    EXPECT_EQ(value, 7u);
    ASSERT_TRUE(key.WriteDwordValue(nullptr, u"Y", 8));
    EXPECT_TRUE(key.GetDwordValue(nullptr, u"X", value));
    // The rewritten file's first line names the second format.
    EXPECT_EQ(ReadBytes(StoreFile()).substr(0, 8), "TAVREG2\n");
}

// Low byte first, and only the low 32 bits of value are kept; it serves for lengths and for the
// CRC alike.
std::string LittleEndian32(size_t value) {
    std::string bytes;
    for (int k = 0; k < 4; ++k) {
        bytes += static_cast<char>(value >> (8 * k));
    }
    return bytes;
}

// One record of the current format (mark, lengths, type, UTF-16LE name, data, CRC-32 of
// all before it), its CRC computed by zlib.
std::string MarkedRecord(const std::u16string& name, uint32_t type, const std::string& data) {
    // After the mark come the name length in bytes, the type and the data length, then the name
    // with the low byte of each UTF-16 unit first, then the data.
    std::string record("\x1ETVR", 4);
    record += LittleEndian32(name.size() * 2) + LittleEndian32(type) + LittleEndian32(data.size());
    for (const char16_t unit : name) {
        record += static_cast<char>(unit & 0xFF);
        record += static_cast<char>(unit >> 8);
    }
    record += data;
    const auto* bytes = reinterpret_cast<const Bytef*>(record.data());
    // crc32 seeded with 0 covers the mark and every byte after it, up to the end of the data.
    return record + LittleEndian32(crc32(0, bytes, static_cast<uInt>(record.size())));
}

// A DWORD is read from exactly four data bytes: fewer would be read past the data.
TEST_F(Registry, DwordsOfAnotherSizeAreNotRead) {
    // Each case stores the data as type 4, the type the first-format file above stores X under.
    const struct {
        const char* what;
        std::string data;
        bool read;
    } cases[] = {
        {"four bytes", std::string("\x07\0\0\0", 4), true},
        {"two bytes", std::string("\x07\0", 2), false},
        {"eight bytes", std::string("\x07\0\0\0\0\0\0\0", 8), false},
        {"no bytes", "", false},
    };
    std::filesystem::create_directories(StoreFile().parent_path());
    for (const auto& c : cases) {
        // Truncating and writing a single record each time keeps the cases apart.
        std::ofstream(StoreFile(), std::ios::binary | std::ios::trunc)
            << "TAVREG2\n" + MarkedRecord(u"X", 4, c.data);
        CTavRegistry key(kKey, HKEY_CURRENT_USER, 0);
        DWORD value = 99;
        EXPECT_EQ(key.GetDwordValue(nullptr, u"X", value) != 0, c.read) << c.what;
        // A refused read must leave 99 in place.
        EXPECT_EQ(value, c.read ? 7u : 99u) << c.what;
    }
}

// Damage that plants a record mark every 16 bytes, each claiming a record up to the end of
// the file: every claim is checked, and the intact records on both sides are still read.
// (A reader that checks each claim byte by byte would take hours here.)
TEST_F(Registry, ManyFalseRecordClaimsAreCheckedInOnePass) {
    // 4 MiB of damage with one claim every 16 bytes gives 262,144 claims.
    constexpr size_t kDamageBytes = 4 << 20;
    const std::string before = MarkedRecord(u"A", 4, std::string("\x01\0\0\0", 4));
    const std::string after = MarkedRecord(u"B", 4, std::string("\x02\0\0\0", 4));
    std::string file = "TAVREG2\n" + before;
    const size_t total = file.size() + kDamageBytes + after.size();
    // Each claim is a mark, a zero name length, type 4 and a data length that ends exactly four
    // bytes before the end of the file. Its CRC would therefore be the file's last four bytes.
    // Each header is 16 bytes, so the marks sit 16 bytes apart, and the loop stops before a header
    // would run into record B.
    while (file.size() + 16 <= total - after.size()) {
        file += std::string("\x1ETVR", 4) + LittleEndian32(0) + LittleEndian32(4) +
                LittleEndian32(total - 4 - (file.size() + 16));
    }
    // A constant filler byte takes the rest of the damage span, up to where intact record B
    // begins.
    file.resize(total - after.size(), '\xA5');
    file += after;
    std::filesystem::create_directories(StoreFile().parent_path());
    std::ofstream(StoreFile(), std::ios::binary) << file;

    CTavRegistry key(kKey, HKEY_CURRENT_USER, 0);
    // Expected to report 2, the two intact records and none of the claims.
    EXPECT_EQ(key.BeginSnapshot(), 2);
    DWORD a = 0, b = 0;
    EXPECT_TRUE(key.GetDwordValue(nullptr, u"A", a));
    EXPECT_TRUE(key.GetDwordValue(nullptr, u"B", b));
    // With the planted values a = 1 and b = 2, 1 + 10 * 2 = 21.
    EXPECT_EQ(a + 10 * b, 21u);
    key.EndSnapshot();
}

// A file one byte over 16 MiB counts as damage: nothing is read from it, and the next write starts
// a new store while the whole oversized file is kept in .damaged.
TEST_F(Registry, OversizedFileIsDamageAndNotRead) {
    CTavRegistry key(kKey, HKEY_CURRENT_USER, 0);
    ASSERT_TRUE(key.WriteDwordValue(nullptr, u"A", 1));
    std::filesystem::resize_file(StoreFile(), 16 * 1024 * 1024 + 1);
    DWORD value = 0;
    EXPECT_FALSE(key.GetDwordValue(nullptr, u"A", value));
    ASSERT_TRUE(key.WriteDwordValue(nullptr, u"B", 2));
    EXPECT_TRUE(key.GetDwordValue(nullptr, u"B", value));
    EXPECT_EQ(std::filesystem::file_size(StoreFile().string() + ".damaged"), 16u * 1024 * 1024 + 1);
}

// A .tmp.<pid> copy whose pid is no longer running, here a child that has exited and been reaped,
// is removed by the next write. The copy of a running process, here the test's parent, is left
// alone.
TEST_F(Registry, CopiesLeftByKilledWritersAreRemovedOnTheNextWrite) {
    CTavRegistry key(kKey, HKEY_CURRENT_USER, 0);
    ASSERT_TRUE(key.WriteDwordValue(nullptr, u"A", 1));
    const pid_t gone = fork();
    ASSERT_GE(gone, 0);
    if (gone == 0) {
        _exit(0);
    }
    ASSERT_EQ(waitpid(gone, nullptr, 0), gone);
    const auto copyOf = [&](pid_t pid) {
        return StoreFile().string() + ".tmp." + std::to_string(pid);
    };
    std::ofstream(copyOf(gone)) << "stale";
    std::ofstream(copyOf(getppid())) << "a living writer's";
    ASSERT_TRUE(key.WriteDwordValue(nullptr, u"B", 2));
    EXPECT_FALSE(std::filesystem::exists(copyOf(gone)));
    EXPECT_TRUE(std::filesystem::exists(copyOf(getppid())));
}

// Between BeginWrites and CommitWrites, writes and deletes are only collected, so the writer
// cannot read A yet, and deleting a missing value reports success. A reader in a snapshot keeps
// seeing the store as it was when the snapshot began, until EndSnapshot.
TEST_F(Registry, CollectedWritesAreStoredTogetherAndSnapshotsStayPut) {
    CTavRegistry writer(kKey, HKEY_CURRENT_USER, 0);
    ASSERT_TRUE(writer.WriteDwordValue(nullptr, u"Old", 1));
    CTavRegistry reader(kKey, HKEY_CURRENT_USER, 0);
    // 1, for the single value Old.
    ASSERT_EQ(reader.BeginSnapshot(), 1);

    writer.BeginWrites();
    EXPECT_TRUE(writer.WriteDwordValue(nullptr, u"A", 1));
    EXPECT_TRUE(writer.DeleteValue(nullptr, u"Old"));
    EXPECT_TRUE(writer.DeleteValue(nullptr, u"Missing"));
    DWORD value = 0;
    EXPECT_FALSE(writer.GetDwordValue(nullptr, u"A", value)); // nothing stored yet
    EXPECT_TRUE(writer.CommitWrites());
    EXPECT_TRUE(writer.GetDwordValue(nullptr, u"A", value));
    EXPECT_FALSE(writer.GetDwordValue(nullptr, u"Old", value));

    EXPECT_TRUE(reader.GetDwordValue(nullptr, u"Old", value));
    EXPECT_FALSE(reader.GetDwordValue(nullptr, u"A", value));
    reader.EndSnapshot();
    EXPECT_TRUE(reader.GetDwordValue(nullptr, u"A", value));
}

// A reader never sees a save half done: a process that saves whole value sets over and
// over (each value of a set holds the set's round) leaves every snapshot one whole set.
TEST_F(Registry, ReadersSeeOnlyWholeSavesOfAnotherProcess) {
    // 64 values of 2048 UTF-16 units each make every save hold at least 256 KiB of text.
    constexpr int kValues = 64;
    constexpr int kRounds = 150;
    const auto name = [](int i) {
        // Each i gives a distinct second unit; past 'Z' the units are punctuation and lower case,
        // still distinct names.
        return u"V" + std::u16string(1, static_cast<char16_t>(u'A' + i));
    };
    const auto saveRound = [&name](int round) {
        CTavRegistry key(kKey, HKEY_CURRENT_USER, 0);
        key.BeginWrites();
        // Round r fills every value with the letter 'a' + r % 26, so a whole set holds one text.
        const std::u16string text(2048, static_cast<char16_t>(u'a' + round % 26));
        for (int i = 0; i < kValues; ++i) {
            key.WriteStringValue(nullptr, name(i).c_str(), text.c_str());
        }
        return key.CommitWrites() != 0;
    };
    ASSERT_TRUE(saveRound(0));
    const pid_t writer = fork();
    ASSERT_GE(writer, 0);
    if (writer == 0) {
        bool saved = true;
        for (int round = 1; round <= kRounds; ++round) {
            saved &= saveRound(round);
        }
        _exit(saved ? 0 : 1);
    }
    int reads = 0;
    int partialReads = 0;
    int status = 0;
    // Polls without blocking, so reads go on while the child saves; the loop ends once the child
    // has exited.
    while (waitpid(writer, &status, WNOHANG) == 0) {
        CTavRegistry key(kKey, HKEY_CURRENT_USER, 0);
        key.BeginSnapshot();
        std::set<std::u16string> texts;
        for (int i = 0; i < kValues; ++i) {
            std::u16string text;
            texts.insert(key.GetStringValue(nullptr, name(i).c_str(), text) ? text : u"");
        }
        key.EndSnapshot();
        // A read is partial when the texts differ, or when a value was missing and was recorded as
        // an empty text.
        partialReads += texts.size() != 1 || texts.begin()->size() != 2048;
        ++reads;
    }
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_GT(reads, 0);
    EXPECT_EQ(partialReads, 0) << "of " << reads << " reads";
}

TEST_F(Registry, AHeldKeyLockMakesOtherProcessesWait) {
    // The other process starts before the lock is taken, so it shares no descriptor of it.
    int go[2];
    // The pipe lets the child begin its write only after the parent holds the lock.
    ASSERT_EQ(pipe(go), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(go[1]);
        char started = 0;
        // End of file without a byte means the parent failed before locking; exit code 2 marks
        // that.
        if (read(go[0], &started, 1) != 1) {
            _exit(2);
        }
        CTavRegistry other(kKey, HKEY_CURRENT_USER, 0);
        _exit(other.WriteDwordValue(nullptr, u"Theirs", 2) ? 0 : 1);
    }
    close(go[0]);
    CTavRegistry key(kKey, HKEY_CURRENT_USER, 0);
    ASSERT_TRUE(key.LockKey());
    EXPECT_TRUE(key.WriteDwordValue(nullptr, u"Mine", 1)); // the holder's own writes go on
    const char start = 1;
    ASSERT_EQ(write(go[1], &start, 1), 1);
    close(go[1]);
    // However long the child had, its write cannot land while the lock is held.
    usleep(200 * 1000);
    DWORD value = 0;
    EXPECT_FALSE(key.GetDwordValue(nullptr, u"Theirs", value));
    key.UnlockKey();
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // Once the lock is released, the child's waiting write completes and both values are stored.
    EXPECT_TRUE(key.GetDwordValue(nullptr, u"Theirs", value));
    EXPECT_TRUE(key.GetDwordValue(nullptr, u"Mine", value));
}

// A file without a valid first line, and a first-format file whose first length field cannot fit
// in the file, both read as empty. The next write starts a new store and keeps each such file: the
// first as .damaged, the second as .damaged.1, since the first name is taken.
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

// Its values 0, 1 and 2 travel through a child's exit status.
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
    // Without root, clearing every permission bit makes the file unreadable even to its owner,
    // while its directory stays writable. For root that would not stop reads, so the root branch
    // hands the tree to kNobody instead.
    if (geteuid() != 0) {
        if (chmod(store.c_str(), 0) != 0)
            return WriteOutcome::NotSetUp;
        const WriteOutcome outcome = writeB();
        chmod(store.c_str(), 0600);
        return outcome;
    }
    constexpr uid_t kNobody = 65534;
    // Everything but the store goes to kNobody, so the child can create and rename files in the
    // directories but cannot read the root-owned store.
    bool handedOver = chown(home.c_str(), kNobody, kNobody) == 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(home)) {
        if (entry.path() != store)
            handedOver &= chown(entry.path().c_str(), kNobody, kNobody) == 0;
    }
    if (!handedOver)
        return WriteOutcome::NotSetUp;
    const pid_t pid = fork();
    if (pid == 0) {
        // setgid must come before setuid: once the uid is kNobody, the group can no longer be
        // changed.
        const bool dropped = setgid(kNobody) == 0 && setuid(kNobody) == 0;
        _exit(static_cast<int>(dropped ? writeB() : WriteOutcome::NotSetUp));
    }
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
        return WriteOutcome::NotSetUp;
    // The child's exit status is the WriteOutcome it chose.
    return static_cast<WriteOutcome>(WEXITSTATUS(status));
}

// A write that cannot read the existing store must be refused instead of replacing it, so A still
// reads as kept afterwards.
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
