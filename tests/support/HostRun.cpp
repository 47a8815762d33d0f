#include "HostRun.h"
#include "LaunchLeftovers.h"
#include "ProgramDriver.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

extern char** environ;

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Long enough for a run on a busy machine; reached only when something is wrong.
constexpr auto kExitLimit = 60s;

} // namespace

HostRun::HostRun(std::vector<std::string> arguments, const std::string& errorFile) {
    // Openers that outlive the program become this process's children, to be waited for.
    prctl(PR_SET_CHILD_SUBREAPER, 1);
    arguments.insert(arguments.begin(), TAV_HOST_PATH);
    std::vector<char*> argv;
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attributes, 0);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    if (!errorFile.empty()) {
        posix_spawn_file_actions_addopen(&files, STDERR_FILENO, errorFile.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0600);
    }
    if (posix_spawn(&pid_, argv[0], &files, &attributes, argv.data(), environ) != 0) {
        pid_ = -1;
    }
    posix_spawn_file_actions_destroy(&files);
    posix_spawnattr_destroy(&attributes);
}

HostRun::~HostRun() {
    End();
}

int HostRun::Wait() {
    const auto deadline = Clock::now() + kExitLimit;
    int exitCode = -1;
    bool hostEnded = false;
    while (pid_ > 0 && Clock::now() < deadline) {
        int status = 0;
        const pid_t ended = waitpid(-pid_, &status, WNOHANG);
        if (ended == pid_) {
            exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            hostEnded = true;
        } else if (ended < 0) {
            ReportLeftovers();
            pid_ = -1;
            return exitCode;
        } else if (ended == 0) {
            // What the program opened on its way out (a browser) is waited for; a session
            // bus would keep the group alive for good.
            if (hostEnded) {
                ReportLeftovers();
            }
            std::this_thread::sleep_for(100ms);
        }
    }
    ADD_FAILURE() << "the program did not end; running: " << EndProcesses(GroupProcesses(pid_))
                  << "; shown:" << ShownTitles();
    End();
    return -1;
}

void HostRun::ReportLeftovers() const {
    if (const auto left = LaunchLeftovers(pid_); !left.empty()) {
        ADD_FAILURE() << "the launch left running: " << EndProcesses(left);
    }
}

void HostRun::CloseHostWindow() {
    if (pid_ > 0) {
        kill(pid_, SIGUSR1);
    }
}

void HostRun::End() {
    if (pid_ <= 0) {
        return;
    }
    EndProcesses(LaunchLeftovers(pid_));
    kill(-pid_, SIGKILL);
    while (waitpid(-pid_, nullptr, 0) > 0) {
    }
    pid_ = -1;
    // A killed host leaves its launch block behind.
    shm_unlink("/SNSMappedFile");
}
