#pragma once
// The host's top-level X11 window: titled and classed like the host application, and
// carrying our process id so TavSNS finds the host's folder through it.
#include <X11/Xlib.h>

#include <string>

class HostWindow {
public:
    // hostKind 1 Quill, 2 Easel, 3 Ledger; anything else a generic host.
    HostWindow(Display* display, int hostKind);
    ~HostWindow();
    HostWindow(const HostWindow&) = delete;
    HostWindow& operator=(const HostWindow&) = delete;

    Window Id() const { return window_; }
    void Destroy();

private:
    Display* display_;
    Window window_ = 0;
};
