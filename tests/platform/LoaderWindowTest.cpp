// The loader's message window on a display, closed the way a user closes it.
#include "LoaderTrees.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
// Xlib's macros after gtest, whose names they clash with.
#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <poll.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>

namespace {

// WNOWAIT leaves the child waitable, so Finish can still reap it and read its status. A zero
// si_pid means it has not exited yet. If waitid fails, for example because the child was already
// reaped, the result is false.
bool StillRunning(pid_t program) {
    siginfo_t info{};
    return waitid(P_PID, program, &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == 0;
}

std::string WindowName(Display* display, Window window) {
    char* name = nullptr;
    // A window without a name gives an empty string.
    if (!XFetchName(display, window, &name) || !name) {
        return {};
    }
    std::string text = name;
    XFree(name);
    return text;
}

// The first window the program maps, or 0 when it ends without one.
Window FirstMappedWindow(Display* display, pid_t program) {
    // Polls for 100 ms between drains, so the loop sees when the program ends even if no X event
    // ever arrives.
    pollfd connection{ConnectionNumber(display), POLLIN, 0};
    while (StillRunning(program)) {
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            // Only MapNotify counts: the root window's SubstructureNotify also reports creation
            // and configure events.
            if (event.type == MapNotify) {
                return event.xmap.window;
            }
        }
        poll(&connection, 1, 100);
    }
    return 0;
}

void PressReturn(Display* display, Window window) {
    XEvent key{};
    key.xkey.type = KeyPress;
    key.xkey.display = display;
    key.xkey.window = window;
    key.xkey.root = DefaultRootWindow(display);
    key.xkey.same_screen = True;
    key.xkey.keycode = XKeysymToKeycode(display, XK_Return);
    // Sent as a synthetic KeyPress to the window itself, with no real keyboard input involved.
    XSendEvent(display, window, True, KeyPressMask, &key);
    XFlush(display);
}

TEST(LoaderWindow, ShowsTheMessageAndWaitsUntilTheUserClosesIt) {
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);
    // The selection is made and synced before the program starts, so its first MapNotify cannot be
    // missed.
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);
    LoaderTree tree;

    const pid_t program =
        tree.Start({}, {"PATH=/usr/bin", std::string("DISPLAY=") + getenv("DISPLAY")});
    const Window shown = FirstMappedWindow(display, program);
    // If no window appeared, Finish reaps the program and shows its standard error as the failure
    // message.
    ASSERT_NE(shown, 0u) << tree.Finish(program).err;
    EXPECT_EQ(WindowName(display, shown), "DllLoader error");
    // Still running at this point shows that the program waits for the user instead of exiting on
    // its own.
    EXPECT_TRUE(StillRunning(program));
    PressReturn(display, shown);

    const ProgramRun run = tree.Finish(program);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_THAT(run.err, testing::HasSubstr("DllLoader error: could not find Common path("));
    EXPECT_THAT(run.out, testing::HasSubstr("PATH=/usr/bin\n"));
    XCloseDisplay(display);
}

} // namespace
