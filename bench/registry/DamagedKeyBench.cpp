// Reading a key file damaged on purpose: a record mark every 16 bytes, each header
// claiming a record that runs to the end of the file, so a reader that checks every claim
// byte by byte does work growing with the square of the size. Prints CPU and wall time
// per size.
#include "RegistryStore.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

namespace {

void PutU32(std::string& out, uint32_t value) {
    for (int k = 0; k < 4; ++k) {
        out += static_cast<char>(value >> (8 * k));
    }
}

// "TAVREG2\n", then marks each with a header (no name, DWORD type) whose data runs to
// the last four bytes, which no CRC matches.
std::string DamagedFile(size_t size) {
    std::string file = "TAVREG2\n";
    while (file.size() + 16 + 4 <= size) {
        const size_t dataBytes = size - 4 - (file.size() + 16);
        file.append("\x1ETVR", 4);
        PutU32(file, 0);
        PutU32(file, 4);
        PutU32(file, static_cast<uint32_t>(dataBytes));
    }
    file.resize(size, '\xA5');
    return file;
}

double CpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

} // namespace

int main(int argc, char** argv) {
    const size_t largest = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 16u << 20;
    for (const size_t size : {size_t{256} << 10, size_t{1} << 20, size_t{16} << 20}) {
        if (size > largest) {
            break;
        }
        const std::string file = DamagedFile(size);
        tavbl::registry::Values values;
        const double cpu = CpuSeconds();
        const auto wall = std::chrono::steady_clock::now();
        const bool intact = tavbl::registry::Parse(file, values);
        const double wallSeconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - wall).count();
        std::printf("%8zu KiB damaged key file: %.3f s CPU, %.3f s wall (%s, %zu values)\n",
                    size >> 10, CpuSeconds() - cpu, wallSeconds, intact ? "intact" : "damaged",
                    values.size());
    }
    return 0;
}
