// A 10 MB PUT through the request layer against the same upload by the curl command line,
// both to the local stand-in; reports the wall- and CPU-time ratios of the medians and the layer's
// peak RSS growth over its baseline.
#include "BenchSupport.h"
#include "InetConnection.h"
#include "StandinServer.h"
#include "TempConfigHome.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

constexpr size_t kFileBytes = 10 * 1024 * 1024;

bool UploadWithLayer(const std::string& origin, const std::string& file) {
    InetRequestA request;
    request.host = origin;
    request.verb = "PUT";
    request.path = "/sink";
    request.uploadFile = file;
    InetConnection connection;
    return connection.Send(request) == 0;
}

} // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::atoi(argv[1]) : 7;
    TempConfigHome configHome;
    StandinServer server;
    const std::string origin = server.Origin();

    const std::string file =
        (std::filesystem::temp_directory_path() / "tav-upload-bench.bin").string();
    WritePatternFile(file, kFileBytes);

    // Baseline: the layer has made one small request (libraries, TLS and settings loaded).
    InetRequestA warmUp;
    warmUp.host = origin;
    warmUp.path = "/empty";
    InetConnection().Send(warmUp);
    const long baselineKiB = StatusKiB("VmHWM");
    UploadTimes times;
    const bool done = TimeAgainstCurl(
        runs, [&] { return UploadWithLayer(origin, file); },
        [&] { return PutWithCurl(origin, file); }, [&] { server.Reset(); }, times);
    const long growthKiB = StatusKiB("VmHWM") - baselineKiB;
    std::filesystem::remove(file);
    if (!done) {
        return 1;
    }
    std::printf("runs: %d of a %zu-byte PUT\n", runs, kFileBytes);
    PrintAgainstCurl("layer", times);
    PrintPeakGrowth("layer", growthKiB);
    return 0;
}
