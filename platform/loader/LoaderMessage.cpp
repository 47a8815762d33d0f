/*
 * Reports a loader failure on standard error and then, if Xlib loads and a display opens, in a
 * small fixed-size window drawn with core Xlib calls. ShowLoaderError loads Xlib, opens the
 * display and installs an I/O error handler, then builds a MessageWindow, which lays out icon,
 * text and OK button in its constructor, maps the window and runs its own event loop until the
 * user closes it.
 */
#include "LoaderMessage.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>
#include <dlfcn.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace tavloader {
namespace {

constexpr const char* kTitle = "DllLoader error";
constexpr int kMargin = 16;
constexpr int kIconSize = 32;
constexpr int kButtonWidth = 80;
constexpr int kButtonHeight = 26;

// Splits at each newline; a trailing newline adds an empty last line, and empty text gives one
// empty line.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    for (size_t start = 0;;) {
        const size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end - start));
        if (end == std::string::npos) {
            return lines;
        }
        start = end + 1;
    }
}

// The core font is Latin-1; other bytes of a UTF-8 path are shown as '?' (standard error
// has the exact text).
std::string Printable(std::string line) {
    std::replace_if(
        line.begin(), line.end(), [](char c) { return (c & 0x80) != 0; }, '?');
    return line;
}

// A lost display must not run the program's exit handlers from inside a library load.
int LeaveOnLostDisplay(Display*) {
    // An Xlib I/O error handler must not return, and _exit skips atexit handlers.
    _exit(1);
}

class MessageWindow {
public:
    MessageWindow(Display* display, const std::string& text)
        : display_(display), lines_(Lines(text)) {
        const int screen = DefaultScreen(display_);
        font_ = XLoadQueryFont(display_, "fixed");
        // Without the fixed font, lines are 15 pixels apart and TextWidth counts 6 pixels per
        // character.
        lineHeight_ = font_ ? font_->ascent + font_->descent + 2 : 15;
        int textWidth = 0;
        for (std::string& line : lines_) {
            line = Printable(line);
            textWidth = std::max(textWidth, TextWidth(line));
        }
        textLeft_ = kMargin * 2 + kIconSize;
        // Text starts after two margins and the icon, at x 64; the window is never narrower than
        // the button with its two margins, 112 pixels.
        width_ = std::max(textLeft_ + textWidth + kMargin, kButtonWidth + 2 * kMargin);
        const int textHeight = std::max(kIconSize, lineHeight_ * static_cast<int>(lines_.size()));
        // With two 15-pixel lines the text height is raised to the icon's 32, so the height is 48
        // + 32 + 26 = 106 and buttonY_ below is 106 - 16 - 26 = 64.
        height_ = kMargin * 3 + textHeight + kButtonHeight;
        buttonX_ = (width_ - kButtonWidth) / 2;
        buttonY_ = height_ - kMargin - kButtonHeight;

        // Centred on the screen, but clamped to 0 when the window is larger than the screen.
        const int x = std::max(0, (DisplayWidth(display_, screen) - width_) / 2);
        const int y = std::max(0, (DisplayHeight(display_, screen) - height_) / 2);
        window_ =
            XCreateSimpleWindow(display_, RootWindow(display_, screen), x, y, width_, height_, 1,
                                BlackPixel(display_, screen), WhitePixel(display_, screen));
        // Needs width_ and height_ already computed, and runs before mapping so the window manager
        // has the hints when the window appears.
        SetProperties();
        // Selected before XMapRaised so the first Expose, which triggers the first Paint, is not
        // missed.
        XSelectInput(display_, window_, ExposureMask | KeyPressMask | ButtonPressMask);
        gc_ = XCreateGC(display_, window_, 0, nullptr);
        if (font_) {
            XSetFont(display_, gc_, font_->fid);
        }
        XColor red;
        XColor exact;
        red_ = XAllocNamedColor(display_, DefaultColormap(display_, screen), "red3", &red, &exact)
                   ? red.pixel
                   : BlackPixel(display_, screen);
        black_ = BlackPixel(display_, screen);
        white_ = WhitePixel(display_, screen);
        XMapRaised(display_, window_);
    }

    // Every member freed here uses display_, so the object must be gone before the display is
    // closed.
    ~MessageWindow() {
        XFreeGC(display_, gc_);
        XDestroyWindow(display_, window_);
        if (font_) {
            XFreeFont(display_, font_);
        }
    }

    MessageWindow(const MessageWindow&) = delete;
    MessageWindow& operator=(const MessageWindow&) = delete;

    // Until OK is pressed or clicked, or the window manager closes the window.
    void RunUntilClosed() {
        for (;;) {
            XEvent event;
            XNextEvent(display_, &event);
            // A count of 0 marks the last Expose of a series, so the whole window is repainted
            // once per series.
            if (event.type == Expose && event.xexpose.count == 0) {
                Paint();
            } else if (event.type == KeyPress && ClosesOnKey(event.xkey)) {
                return;
            } else if (event.type == ButtonPress && OnButton(event.xbutton.x, event.xbutton.y)) {
                return;
            } else if (event.type == ClientMessage &&
                       static_cast<Atom>(event.xclient.data.l[0]) == deleteWindow_) {
                return;
            }
        }
    }

private:
    int TextWidth(const std::string& line) const {
        return font_ ? XTextWidth(font_, line.data(), static_cast<int>(line.size()))
                     : 6 * static_cast<int>(line.size());
    }

    void SetProperties() {
        XStoreName(display_, window_, kTitle);
        const Atom utf8 = XInternAtom(display_, "UTF8_STRING", False);
        // XStoreName sets the Latin-1 WM_NAME; _NET_WM_NAME carries the same title as UTF-8.
        XChangeProperty(display_, window_, XInternAtom(display_, "_NET_WM_NAME", False), utf8, 8,
                        PropModeReplace, reinterpret_cast<const unsigned char*>(kTitle),
                        static_cast<int>(std::char_traits<char>::length(kTitle)));
        Atom dialog = XInternAtom(display_, "_NET_WM_WINDOW_TYPE_DIALOG", False);
        XChangeProperty(display_, window_, XInternAtom(display_, "_NET_WM_WINDOW_TYPE", False),
                        XA_ATOM, 32, PropModeReplace, reinterpret_cast<unsigned char*>(&dialog), 1);
        deleteWindow_ = XInternAtom(display_, "WM_DELETE_WINDOW", False);
        XSetWMProtocols(display_, window_, &deleteWindow_, 1);
        XSizeHints* size = XAllocSizeHints();
        // Equal minimum and maximum sizes keep the window from being resized, so the layout from
        // the constructor stays valid.
        size->flags = PMinSize | PMaxSize;
        size->min_width = size->max_width = width_;
        size->min_height = size->max_height = height_;
        XSetWMNormalHints(display_, window_, size);
        XFree(size);
        char name[] = "TavSNS";
        XClassHint classHint{name, name};
        XSetClassHint(display_, window_, &classHint);
    }

    bool ClosesOnKey(XKeyEvent& key) const {
        const KeySym symbol = XLookupKeysym(&key, 0);
        return symbol == XK_Return || symbol == XK_KP_Enter || symbol == XK_Escape ||
               symbol == XK_space;
    }

    bool OnButton(int x, int y) const {
        return x >= buttonX_ && x < buttonX_ + kButtonWidth && y >= buttonY_ &&
               y < buttonY_ + kButtonHeight;
    }

    void Paint() {
        // Error icon: a red disc with a white cross.
        XSetForeground(display_, gc_, red_);
        // Arc angles are in 64ths of a degree, so 360 * 64 is a full disc.
        XFillArc(display_, window_, gc_, kMargin, kMargin, kIconSize, kIconSize, 0, 360 * 64);
        XSetForeground(display_, gc_, white_);
        XSetLineAttributes(display_, gc_, 3, LineSolid, CapRound, JoinRound);
        // The cross runs from 26 to 38 on both axes, 10 pixels inside the 32-pixel icon.
        const int low = kMargin + 10;
        const int high = kMargin + kIconSize - 10;
        XDrawLine(display_, window_, gc_, low, low, high, high);
        XDrawLine(display_, window_, gc_, low, high, high, low);
        XSetLineAttributes(display_, gc_, 1, LineSolid, CapButt, JoinMiter);

        XSetForeground(display_, gc_, black_);
        const int ascent = font_ ? font_->ascent : 11;
        for (size_t i = 0; i < lines_.size(); ++i) {
            // Baselines are one lineHeight_ apart, the first at the top margin plus the font
            // ascent.
            XDrawString(display_, window_, gc_, textLeft_,
                        kMargin + ascent + static_cast<int>(i) * lineHeight_, lines_[i].data(),
                        static_cast<int>(lines_[i].size()));
        }
        XDrawRectangle(display_, window_, gc_, buttonX_, buttonY_, kButtonWidth - 1,
                       kButtonHeight - 1);
        const std::string ok = "OK";
        XDrawString(display_, window_, gc_, buttonX_ + (kButtonWidth - TextWidth(ok)) / 2,
                    buttonY_ + (kButtonHeight + ascent) / 2 - 1, ok.data(),
                    static_cast<int>(ok.size()));
    }

    Display* display_;
    std::vector<std::string> lines_;
    XFontStruct* font_ = nullptr;
    int lineHeight_ = 0;
    int textLeft_ = 0;
    int width_ = 0;
    int height_ = 0;
    int buttonX_ = 0;
    int buttonY_ = 0;
    Window window_ = 0;
    GC gc_ = nullptr;
    Atom deleteWindow_ = 0;
    unsigned long red_ = 0;
    unsigned long black_ = 0;
    unsigned long white_ = 0;
};

} // namespace

void ShowLoaderError(const std::string& text) {
    // The text goes to standard error first and is flushed, so it is out even if the X steps below
    // end the process.
    std::fprintf(stderr, "%s: %s\n", kTitle, text.c_str());
    std::fflush(stderr);
    // Xlib is bound through a stub that loads it here; where it cannot be loaded the stub
    // would report that as one more loader error, so standard error keeps the text alone.
    if (!dlopen("libX11.so.6", RTLD_LAZY | RTLD_NODELETE)) {
        return;
    }
    // A null name opens the display named by DISPLAY; without one only standard error has the
    // text.
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        return;
    }
    // The previous handler is kept and put back once the display is closed.
    const auto previous = XSetIOErrorHandler(LeaveOnLostDisplay);
    {
        // The block ends the window's life before XCloseDisplay, since its destructor still uses
        // the display.
        MessageWindow window(display, text);
        window.RunUntilClosed();
    }
    XCloseDisplay(display);
    XSetIOErrorHandler(previous);
}

} // namespace tavloader
