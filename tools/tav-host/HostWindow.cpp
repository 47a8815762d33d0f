/*
 * Creates and maps the host's 640 by 480 top-level window, names and classes it after the host
 * kind, and tags it with this process id through _NET_WM_PID. Destroy removes the window once, and
 * later calls, including the destructor's, do nothing.
 */
#include "HostWindow.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <unistd.h>

namespace {

struct HostApplication {
    const char* instance;
    const char* className;
};

HostApplication ApplicationOfKind(int hostKind) {
    switch (hostKind) {
    case 1:
        return {"quill", "Quill"};
    case 2:
        return {"easel", "Easel"};
    case 3:
        return {"ledger", "Ledger"};
    default:
        // Any other kind, including 0 when --host-kind is not given, uses the generic names.
        return {"tav-host", "TavHost"};
    }
}

} // namespace

HostWindow::HostWindow(Display* display, int hostKind) : display_(display) {
    const int screen = DefaultScreen(display);
    window_ = XCreateSimpleWindow(display, RootWindow(display, screen), 0, 0, 640, 480, 0,
                                  BlackPixel(display, screen), WhitePixel(display, screen));
    const HostApplication application = ApplicationOfKind(hostKind);
    XStoreName(display, window_, application.className);
    XClassHint classHint{const_cast<char*>(application.instance),
                         const_cast<char*>(application.className)};
    XSetClassHint(display, window_, &classHint);
    // Xlib takes format-32 property data as longs, so the pid is widened to long before its
    // address is passed.
    const long pid = getpid();
    XChangeProperty(display, window_, XInternAtom(display, "_NET_WM_PID", False), XA_CARDINAL, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(&pid), 1);
    XMapWindow(display, window_);
    // Waits until the server has the window, before its id is written into the launch text.
    XSync(display, False);
}

HostWindow::~HostWindow() {
    Destroy();
}

void HostWindow::Destroy() {
    if (window_ != 0) {
        XDestroyWindow(display_, window_);
        XSync(display_, False);
        // Zeroing the id makes a second Destroy, whether from SIGUSR1, the timer or the
        // destructor, do nothing.
        window_ = 0;
    }
}
