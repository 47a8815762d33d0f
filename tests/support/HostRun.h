#pragma once
// tav-host in a process group of its own with everything it starts (TavSNS, the browser
// opener), so that a whole-program test can wait for them all or end them all. A run the
// test leaves is ended, so a fault never hangs the suite or leaves windows or daemons behind.
#include <string>
#include <sys/types.h>
#include <vector>

class HostRun {
public:
    // tav-host's options (tools/tav-host/README.md). With `errorFile`, the standard error of
    // tav-host and everything it starts goes to that file instead of the test's.
    explicit HostRun(std::vector<std::string> arguments, const std::string& errorFile = "");
    ~HostRun();
    HostRun(const HostRun&) = delete;
    HostRun& operator=(const HostRun&) = delete;

    // The host's exit code once everything it started has ended, so that whatever the
    // program opened on its way out has been seen; -1 when that takes longer than the
    // limit (they are then ended). A session bus the launch started (LaunchLeftovers.h) is
    // not waited for: it is ended at once and fails the test, naming what was left.
    int Wait();

    // Destroys the host's window now, as a user closing the host application would.
    void CloseHostWindow();

private:
    void ReportLeftovers() const;
    void End();

    pid_t pid_ = -1;
};
