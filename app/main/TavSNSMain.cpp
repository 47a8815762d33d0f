// TavSNS: started by a host application, which leaves the launch command in the shared
// block. The command line is ignored (hosts pass none), save a lone --version, which
// prints the version and reads no block; the exit code is always 0.
#include "LaunchCommandParser.h"
#include "LaunchText.h"
#include "SessionBus.h"
#include "SnsRun.h"
#include "SuiteShellServices.h"
#include "TavVersion.h"

#include <cstdio>
#include <string_view>

int main(int argc, char** argv) {
    if (argc == 2 && std::string_view(argv[1]) == "--version") {
        std::puts("TavSNS " TAV_VERSION);
        return 0;
    }
    // Before any library looks for a session bus (app/README.md).
    KeepSessionBusFromAutolaunching();
    SnsApp app(ParseLaunchCommand(ReadLaunchText()));
    SuiteShellServices services;
    RunSnsApp(app, services);
    return 0;
}
