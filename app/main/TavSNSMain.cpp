// TavSNS: started by a host application, which leaves the launch command in the shared
// block. The command line is ignored and the exit code is always 0.
#include "LaunchCommandParser.h"
#include "LaunchText.h"
#include "SessionBus.h"
#include "SnsRun.h"
#include "SuiteShellServices.h"

int main() {
    // Before any library looks for a session bus (app/README.md).
    KeepSessionBusFromAutolaunching();
    SnsApp app(ParseLaunchCommand(ReadLaunchText()));
    SuiteShellServices services;
    RunSnsApp(app, services);
    return 0;
}
