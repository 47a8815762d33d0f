// Costs the program pays on the user's path: saving an account list of 30 binary records
// (each write is locked, merged and synced to disk), reading values back, and loading a
// language module. Runs in a private temporary settings folder.
#include "TavBL.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Milliseconds as a fraction, from start to now on the monotonic clock.
double MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Value name of an account record: its index in decimal digits, each ASCII byte widened to one
// UTF-16 unit, so 7 gives u"7".
std::u16string Name(int index) {
    const std::string text = std::to_string(index);
    return std::u16string(text.begin(), text.end());
}

} // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    // mkdtemp replaces the trailing XXXXXX in place, which is why folder.data() is passed; a null
    // return means no folder was made.
    std::string folder = (std::filesystem::temp_directory_path() / "tavbench-XXXXXX").string();
    if (!mkdtemp(folder.data()))
        return 1;
    // Set before the key below is opened, so the run's settings go under the temporary folder that
    // is removed at the end.
    setenv("XDG_CONFIG_HOME", folder.c_str(), 1);

    CTavRegistry key(u"Software\\TAV\\TavTwitter\\8.0\\TwitterAccounts", HKEY_CURRENT_USER, 0);
    const std::vector<BYTE> record(400, 0x5A);
    double saveMs = 0;
    double readMs = 0;
    // Every round rewrites the same 30 records and two DWORDs, so saveMs and readMs are sums that
    // are divided by rounds when printed.
    for (int round = 0; round < rounds; ++round) {
        const auto save = Clock::now();
        for (int account = 0; account < 30; ++account)
            key.WriteBinaryValue(nullptr, Name(account).c_str(), record.data(), 400);
        key.WriteDwordValue(nullptr, u"TotalAccountSize", 30);
        key.WriteDwordValue(nullptr, u"CurrentAccount", 0);
        saveMs += MillisecondsSince(save);

        const auto read = Clock::now();
        for (int account = 0; account < 30; ++account) {
            // The value comes back in an array the caller owns; it is freed with delete[] once per
            // record.
            BYTE* bytes = nullptr;
            DWORD size = 0;
            key.GetBinaryValue(nullptr, Name(account).c_str(), bytes, size);
            delete[] bytes;
        }
        readMs += MillisecondsSince(read);
    }

    // The module is loaded and timed once, not once per round.
    const auto load = Clock::now();
    const std::string modulePath = TAV_BENCH_MODULE;
    HINSTANCE module = TavLoadLibrary(std::u16string(modulePath.begin(), modulePath.end()).c_str());
    const double loadMs = MillisecondsSince(load);
    const auto lookup = Clock::now();
    for (int i = 0; i < 1000; ++i)
        TavLoadResourceString(module, 61001);
    // Dividing by 1000 lookups and multiplying by 1000 to go from ms to us cancel out, so the
    // total in ms reads as microseconds per lookup.
    const double lookupUs = MillisecondsSince(lookup); // 1000 lookups: ms total = us each
    TavFreeLibrary(module);

    // 32 values: the 30 records plus TotalAccountSize and CurrentAccount.
    std::printf("save 32 values (30 x 400-byte records): %.1f ms\n", saveMs / rounds);
    std::printf("read 30 records: %.2f ms\n", readMs / rounds);
    std::printf("load language module: %.2f ms%s\n", loadMs, module ? "" : " (not found)");
    std::printf("string lookup: %.2f us\n", lookupUs);
    std::filesystem::remove_all(folder);
    return 0;
}
