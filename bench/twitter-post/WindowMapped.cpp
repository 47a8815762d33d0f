// Runs a command and measures the time from its start until a top-level window with the
// given title is mapped; then reads that window's process's mappings, closes the window as a
// window manager would and waits for the command.
//
//     bench_window_mapped TITLE COMMAND [ARGUMENT...]
//
// Prints "<seconds to map> <peak RSS kB of the command's process tree> <1 if a QtWebEngine
// library is mapped in the window's process, else 0> <CPU seconds of the whole run>"; the CPU
// time depends less on a busy machine than the wall time. Exit 1 when the window does not
// appear within a minute or the command fails.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <poll.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

std::string Utf8Property(Display* display, Window window, const char* name) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long rest = 0;
    unsigned char* data = nullptr;
    std::string value;
    if (XGetWindowProperty(display, window, XInternAtom(display, name, False), 0, 1024, False,
                           AnyPropertyType, &type, &format, &count, &rest, &data) == Success &&
        data != nullptr) {
        if (format == 8) {
            value.assign(reinterpret_cast<char*>(data), count);
        }
        XFree(data);
    }
    return value;
}

std::optional<long> ProcessOf(Display* display, Window window) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long rest = 0;
    unsigned char* data = nullptr;
    std::optional<long> pid;
    if (XGetWindowProperty(display, window, XInternAtom(display, "_NET_WM_PID", False), 0, 1, False,
                           XA_CARDINAL, &type, &format, &count, &rest, &data) == Success &&
        data != nullptr) {
        if (format == 32 && count == 1) {
            pid = *reinterpret_cast<long*>(data);
        }
        XFree(data);
    }
    return pid;
}

bool MapsWebEngine(long pid) {
    std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
    for (std::string line; std::getline(maps, line);) {
        if (line.find("libQt6WebEngine") != std::string::npos) {
            return true;
        }
    }
    return false;
}

void Close(Display* display, Window window) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
    XFlush(display);
}

// The mapped window with that title, or None when the limit passes first.
Window WaitForMappedWindow(Display* display, const std::string& title) {
    const auto deadline = Clock::now() + std::chrono::minutes(1);
    while (Clock::now() < deadline) {
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == MapNotify &&
                Utf8Property(display, event.xmap.window, "_NET_WM_NAME") == title) {
                return event.xmap.window;
            }
        }
        pollfd connection{ConnectionNumber(display), POLLIN, 0};
        poll(&connection, 1, 100);
    }
    return None;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: bench_window_mapped TITLE COMMAND [ARGUMENT...]\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "no display\n");
        return 1;
    }
    // Top-level windows of programs without a window manager are children of the root.
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);

    const auto start = Clock::now();
    pid_t child = 0;
    if (posix_spawn(&child, argv[2], nullptr, nullptr, argv + 2, environ) != 0) {
        std::fprintf(stderr, "cannot start %s\n", argv[2]);
        return 1;
    }
    const Window window = WaitForMappedWindow(display, argv[1]);
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    bool webEngine = false;
    if (window != None) {
        if (const std::optional<long> pid = ProcessOf(display, window)) {
            webEngine = MapsWebEngine(*pid);
        }
        Close(display, window);
    } else {
        std::fprintf(stderr, "no window \"%s\" was mapped\n", argv[1]);
        kill(child, SIGKILL);
    }
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    XCloseDisplay(display);
    if (window == None || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return 1;
    }
    const double cpuSeconds =
        static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
        static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    std::printf("%.6f %ld %d %.6f\n", seconds, usage.ru_maxrss, webEngine ? 1 : 0, cpuSeconds);
    return 0;
}
