// Foreign X11 windows (the host application's): liveness, owner process, and dialogs
// that take one as transient parent. Runs on the xcb platform under Xvfb.
#include "AtlTestSupport.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr uint32_t kHostPid = 4242;

// A bare top-level window of another X client, claiming `pid` as its owner.
class HostWindow {
public:
    explicit HostWindow(QRect place = QRect(0, 0, 300, 200), uint32_t pid = kHostPid)
        : connection_(xcb_connect(nullptr, nullptr)) {
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
        id_ = xcb_generate_id(connection_);
        xcb_create_window(connection_, XCB_COPY_FROM_PARENT, id_, screen->root,
                          static_cast<int16_t>(place.x()), static_cast<int16_t>(place.y()),
                          static_cast<uint16_t>(place.width()),
                          static_cast<uint16_t>(place.height()), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                          screen->root_visual, 0, nullptr);
        static const char name[] = "_NET_WM_PID";
        xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
            connection_, xcb_intern_atom(connection_, 0, sizeof name - 1, name), nullptr);
        xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, id_, atom->atom, XCB_ATOM_CARDINAL,
                            32, 1, &pid);
        std::free(atom);
        xcb_map_window(connection_, id_);
        Sync();
    }
    ~HostWindow() { xcb_disconnect(connection_); }

    HWND Id() const { return id_; }
    void Destroy() {
        xcb_destroy_window(connection_, id_);
        Sync();
    }

private:
    void Sync() {
        std::free(
            xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
    }

    xcb_connection_t* connection_;
    xcb_window_t id_ = 0;
};

TEST(ForeignWindow, LivesWhileTheServerKnowsIt) {
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
    HostWindow host;
    EXPECT_TRUE(IsWindow(host.Id()));
    DWORD pid = 0;
    EXPECT_EQ(GetWindowThreadProcessId(host.Id(), &pid), kHostPid);
    EXPECT_EQ(pid, kHostPid);
    host.Destroy();
    EXPECT_FALSE(IsWindow(host.Id()));
    EXPECT_EQ(GetWindowThreadProcessId(host.Id(), &pid), 0u);
}

TEST(ForeignWindow, DialogsAndMessageBoxesStayAboveTheHost) {
    HostWindow host;
    RecordingDialog dialog(host.Id());
    dialog.whenShown = [&](RecordingDialog& d) {
        const QWindow* transient = WidgetOf(d.GetHWnd())->windowHandle()->transientParent();
        ASSERT_NE(transient, nullptr);
        EXPECT_EQ(transient->winId(), static_cast<WId>(host.Id()));
        d.EndDialog(IDOK);
    };
    EXPECT_EQ(dialog.DoModal(), IDOK);

    // A host that is gone is simply no parent.
    host.Destroy();
    RecordingDialog orphan(host.Id());
    orphan.whenShown = [](RecordingDialog& d) {
        EXPECT_EQ(WidgetOf(d.GetHWnd())->windowHandle()->transientParent(), nullptr);
        d.EndDialog(IDOK);
    };
    EXPECT_EQ(orphan.DoModal(), IDOK);
}

// The host's window is where the user works: what opens over it is centred on it, not put in
// the screen's corner.
TEST(ForeignWindow, DialogsAndMessageBoxesOpenCentredOverTheHost) {
    const QRect place(400, 300, 300, 200);
    HostWindow host(place);
    ExpectDialogAndBoxCentredOn(host.Id(), place.center());
}

// A window of another process of this executable (a second launch) at the place a dialog
// would take: the dialog opens a cascade step further, not exactly on top of it. A window of
// another program there changes nothing.
TEST(ForeignWindow, ASecondInstanceOpensOffsetFromTheFirst) {
    QCursor::setPos(QGuiApplication::primaryScreen()->geometry().center());
    const auto openedAt = [] {
        RecordingDialog dialog;
        QRect frame;
        dialog.whenShown = [&](RecordingDialog& d) {
            frame = WidgetOf(d.GetHWnd())->frameGeometry();
            d.EndDialog(IDOK);
        };
        EXPECT_EQ(dialog.DoModal(), IDOK);
        return frame;
    };
    const QRect alone = openedAt();
    {
        HostWindow otherProgram(alone);
        EXPECT_EQ(openedAt().topLeft(), alone.topLeft());
    }
    // The other instance: a process running this executable, owning a window there.
    const pid_t other = fork();
    ASSERT_GE(other, 0);
    if (other == 0) {
        pause();
        _exit(0);
    }
    {
        HostWindow otherInstance(alone, static_cast<uint32_t>(other));
        EXPECT_EQ(openedAt().topLeft(), alone.topLeft() + QPoint(32, 32));
    }
    kill(other, SIGKILL);
    waitpid(other, nullptr, 0);
}

} // namespace
