// tav-host: starts TavSNS the way a host application does. It opens its own top-level
// window, leaves the launch text in the shared block, runs TavSNS, keeps the block until
// TavSNS has exited and exits with TavSNS's exit code.
#include "HostOptions.h"
#include "HostWindow.h"
#include "LaunchText.h"
#include "TavVersion.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/signalfd.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

// Passed to posix_spawn so the program runs with the host's own environment.
extern char** environ;

namespace {

// The exit code for the host's own failures, such as no display or no launch block, and for a
// child that neither exited nor was killed by a signal.
constexpr int kHostFailure = 125;
// Returned when posix_spawn fails, since there is then no child status to pass on.
constexpr int kProgramNotStarted = 127;

const char kUsage[] =
    "usage: tav-host [--program PATH] [--service N] [--host-kind N] [--action N]\n"
    "                [--message TEXT] [--image PATH] [--document PATH] [--account N]\n"
    "                [--raw TEXT] [--no-window] [--close-after SECONDS]\n"
    "       tav-host --help | -h | --version\n";

std::string DefaultProgram() {
    char self[4096];
    // readlink does not terminate the text, hence the explicit length and the one byte kept free.
    const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
    std::string path = length > 0 ? std::string(self, length) : std::string();
    // Keeps the directory so the program is looked up beside the host. If readlink failed, path is
    // empty, rfind gives npos, npos + 1 wraps to 0, and only the bare TAV_HOST_TO_PROGRAM is
    // returned, which posix_spawn resolves against the working directory.
    path.erase(path.rfind('/') + 1);
    return path + TAV_HOST_TO_PROGRAM;
}

// Writes the block; only this user may read it.
bool WriteLaunchBlock(const std::u16string& text) {
    // Without O_EXCL a block left from an earlier run is reopened, and the 0600 mode applies only
    // when the block is created.
    const int fd = shm_open(kLaunchBlockName, O_CREAT | O_RDWR, 0600);
    if (fd < 0) {
        return false;
    }
    const std::string block = EncodeLaunchBlock(text);
    // ftruncate sets the block to exactly the encoded length, so a longer earlier block keeps no
    // stale tail. The whole encoding must go out in one pwrite at offset 0.
    const bool written =
        ftruncate(fd, static_cast<off_t>(block.size())) == 0 &&
        pwrite(fd, block.data(), block.size(), 0) == static_cast<ssize_t>(block.size());
    // Closing the descriptor does not remove the block; it stays until shm_unlink in main.
    close(fd);
    return written;
}

// Maps a wait status to a shell-style code: a normal exit passes its code through, and a signal
// gives 128 plus its number, so SIGTERM (15) gives 143.
int ExitCodeOf(int status) {
    if (WIFEXITED(status)) {
        return WEXITSTATUS(status);
    }
    return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : kHostFailure;
}

// Waits for the program; destroys the window once closeAfterSeconds have passed, or when
// SIGUSR1 arrives (closeSignalFd, a signalfd), as a user closing the host's window would.
int WaitForProgram(pid_t child, HostWindow* window, double closeAfterSeconds, int closeSignalFd) {
    // A pidfd becomes readable when the child exits, so one poll waits for exit, the timer and
    // SIGUSR1 together. If pidfd_open fails the loop is skipped and waitpid below simply blocks.
    const int childFd = static_cast<int>(syscall(SYS_pidfd_open, child, 0));
    const auto closeAt =
        std::chrono::steady_clock::now() +
        std::chrono::duration<double>(closeAfterSeconds < 0 ? 0 : closeAfterSeconds);
    // The timed close only runs with a window, and a negative closeAfterSeconds (the default)
    // turns it off.
    bool closePending = window != nullptr && closeAfterSeconds >= 0;
    while (childFd >= 0) {
        int timeoutMs = -1;
        if (closePending) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                closeAt - std::chrono::steady_clock::now());
            // Past the deadline the timeout is 0, so poll returns at once and the destroy below
            // runs. For example, 1.5 seconds gives about 1500 ms on the first pass.
            timeoutMs = left.count() > 0 ? static_cast<int>(left.count()) : 0;
        }
        pollfd events[] = {{childFd, POLLIN, 0}, {closeSignalFd, POLLIN, 0}};
        // Exit wins: once the child's fd is readable the loop ends, even if SIGUSR1 or the
        // deadline is also due. A timeout leaves every revents at 0.
        if (poll(events, 2, timeoutMs) > 0 && (events[0].revents & POLLIN) != 0) {
            break;
        }
        if ((events[1].revents & POLLIN) != 0) {
            signalfd_siginfo received{};
            // Reading drains the queued SIGUSR1 so the fd is not readable again on the next poll.
            // Destroy does nothing if the window is already gone.
            if (read(closeSignalFd, &received, sizeof received) > 0 && window != nullptr) {
                window->Destroy();
            }
        }
        // The timed close fires once; after it, poll waits with no timeout for exit or SIGUSR1.
        if (closePending && std::chrono::steady_clock::now() >= closeAt) {
            window->Destroy();
            closePending = false;
        }
    }
    if (childFd >= 0) {
        close(childFd);
    }
    int status = 0;
    // Reaps the child and collects its status, retrying only when a signal interrupts the wait.
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return ExitCodeOf(status);
}

} // namespace

int main(int argc, char** argv) {
    std::string error;
    const std::optional<HostOptions> options =
        ParseHostOptions(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::fprintf(stderr, "tav-host: %s\n%s", error.c_str(), kUsage);
        // A bad command line exits with 2, after printing the reason and the usage.
        return 2;
    }
    if (options->help) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (options->version) {
        std::puts("tav-host " TAV_VERSION);
        return 0;
    }

    // Declared before window so it is destroyed after it, because HostWindow's destructor still
    // calls into this display.
    std::unique_ptr<Display, int (*)(Display*)> display(nullptr, XCloseDisplay);
    std::unique_ptr<HostWindow> window;
    if (options->window) {
        display.reset(XOpenDisplay(nullptr));
        if (!display) {
            std::fprintf(stderr, "tav-host: cannot open the X display (use --no-window)\n");
            return kHostFailure;
        }
        window = std::make_unique<HostWindow>(
            display.get(), options->hostKind ? std::atoi(options->hostKind->c_str()) : 0);
    }

    // The window id goes into the launch text as -H. With --no-window it is 0, and BuildLaunchText
    // leaves -H out.
    if (!WriteLaunchBlock(BuildLaunchText(*options, window ? window->Id() : 0))) {
        std::fprintf(stderr, "tav-host: cannot write the launch block %s: %s\n", kLaunchBlockName,
                     std::strerror(errno));
        return kHostFailure;
    }

    const std::string program = options->program.empty() ? DefaultProgram() : options->program;
    char* const programArgv[] = {const_cast<char*>(program.c_str()), nullptr};
    // SIGUSR1 is read from a signalfd here; the program gets the usual mask.
    sigset_t closeSignal;
    sigemptyset(&closeSignal);
    sigaddset(&closeSignal, SIGUSR1);
    sigset_t programMask;
    // SIGUSR1 must be blocked before signalfd, or its default action would end the host instead of
    // queuing the signal on the fd. programMask keeps the mask from before the block.
    sigprocmask(SIG_BLOCK, &closeSignal, &programMask);
    const int closeSignalFd = signalfd(-1, &closeSignal, SFD_CLOEXEC);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // The child gets the saved mask, so it does not inherit SIGUSR1 blocked.
    posix_spawnattr_setsigmask(&attributes, &programMask);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK);
    pid_t child = 0;
    // Stays 127 when the spawn fails.
    int exitCode = kProgramNotStarted;
    const int spawnError =
        posix_spawn(&child, program.c_str(), nullptr, &attributes, programArgv, environ);
    posix_spawnattr_destroy(&attributes);
    if (spawnError == 0) {
        exitCode = WaitForProgram(child, window.get(), options->closeAfterSeconds, closeSignalFd);
    } else {
        std::fprintf(stderr, "tav-host: cannot start %s: %s\n", program.c_str(),
                     std::strerror(spawnError));
    }
    // Runs on both paths, and only after WaitForProgram has reaped the program, so the block
    // exists for the program's whole run.
    shm_unlink(kLaunchBlockName);
    return exitCode;
}
