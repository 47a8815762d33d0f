/*
 * Creates and maps a small top-level window whose _NET_WM_PID property names a given process, so
 * code that looks for a host window by id and owner has one to find. The constructor syncs with
 * the server, so the window exists before any query; Destroy may run early, after which the
 * destructor does nothing.
 */
#pragma once
// A bare top-level X11 window that claims a process as its owner, standing in for a host
// application's window.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <sys/types.h>

class X11TestWindow {
public:
    X11TestWindow(Display* display, pid_t owner) : display_(display) {
        window_ = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 200, 100, 0, 0, 0);
        // Format-32 property data is read from an array of long, so the pid is widened before it
        // is passed.
        const long pid = owner;
        XChangeProperty(display, window_, XInternAtom(display, "_NET_WM_PID", False), XA_CARDINAL,
                        32, PropModeReplace, reinterpret_cast<const unsigned char*>(&pid), 1);
        XMapWindow(display, window_);
        XSync(display, False);
    }
    ~X11TestWindow() { Destroy(); }
    X11TestWindow(const X11TestWindow&) = delete;
    X11TestWindow& operator=(const X11TestWindow&) = delete;

    Window Id() const { return window_; }
    void Destroy() {
        if (window_ != 0) {
            XDestroyWindow(display_, window_);
            XSync(display_, False);
            window_ = 0;
        }
    }

private:
    Display* display_;
    Window window_ = 0;
};
