// Foreign X11 windows (the host application's): liveness, owner process, and dialogs
// that take one as transient parent. Runs on the xcb platform under Xvfb.
#include "AtlTestSupport.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

namespace {

constexpr uint32_t kHostPid = 4242;

// A bare top-level window of another X client, claiming kHostPid as its owner.
class HostWindow {
public:
    HostWindow() : connection_(xcb_connect(nullptr, nullptr)) {
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
        id_ = xcb_generate_id(connection_);
        xcb_create_window(connection_, XCB_COPY_FROM_PARENT, id_, screen->root, 0, 0, 300, 200, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, nullptr);
        static const char name[] = "_NET_WM_PID";
        xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
            connection_, xcb_intern_atom(connection_, 0, sizeof name - 1, name), nullptr);
        xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, id_, atom->atom, XCB_ATOM_CARDINAL,
                            32, 1, &kHostPid);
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

} // namespace
