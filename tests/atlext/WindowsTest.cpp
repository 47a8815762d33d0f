// Handles, geometry and the window functions around them.
#include "AtlTestSupport.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QScreen>

#include <unistd.h>

namespace {

// Handles are read inside the dialog and checked after it closes. Once the dialog is gone, both
// report as no window, and the thread-process lookup returns 0 and clears the id it was given.
TEST(Windows, OwnHandlesLiveWithTheirWindows) {
    HWND window = 0;
    HWND control = 0;
    RunInDialog([&](RecordingDialog& d) {
        window = d.GetHWnd();
        control = d.GetHDlgItem(1001);
        EXPECT_TRUE(IsWindow(window));
        EXPECT_TRUE(IsWindow(control));
        EXPECT_EQ(d.GetHDialog(), window);
        // An id with no control in the dialog gives a null handle.
        EXPECT_EQ(d.GetHDlgItem(4242), 0u);
        DWORD pid = 0;
        // Both the return value and the out parameter carry this process's id.
        EXPECT_EQ(GetWindowThreadProcessId(window, &pid), static_cast<DWORD>(getpid()));
        EXPECT_EQ(pid, static_cast<DWORD>(getpid()));
    });
    EXPECT_NE(window, control);
    EXPECT_FALSE(IsWindow(window));
    EXPECT_FALSE(IsWindow(control));
    EXPECT_FALSE(IsWindow(0));
    DWORD pid = 1;
    EXPECT_EQ(GetWindowThreadProcessId(window, &pid), 0u);
    EXPECT_EQ(pid, 0u);
}

TEST(Windows, ForeignWindowWithoutDisplayIsNotAWindow) {
    const QByteArray display = qgetenv("DISPLAY");
    qunsetenv("DISPLAY");
    // The connection is opened on first use, so this holds only for a fresh process.
    EXPECT_FALSE(IsWindow(0x01200007));
    EXPECT_EQ(GetWindowThreadProcessId(0x01200007, nullptr), 0u);
    if (!display.isEmpty())
        qputenv("DISPLAY", display);
}

TEST(Windows, RegisteredMessagesAreStable) {
    // Registered messages lie at 0xC000 and above. Names match whatever their case, so the
    // lower-case spelling yields the same number, a different name yields a different one, and an
    // empty name yields 0.
    const UINT help = RegisterWindowMessageW(u"HDLGM_CONTEXT_HELP");
    EXPECT_GE(help, 0xC000u);
    EXPECT_EQ(RegisterWindowMessageW(u"hdlgm_context_help"), help);
    const UINT other = RegisterWindowMessageW(u"ANOTHER_MESSAGE");
    EXPECT_GE(other, 0xC000u);
    EXPECT_NE(other, help);
    EXPECT_EQ(RegisterWindowMessageW(u""), 0u);
}

TEST(Windows, CentringMovesWithoutResizing) {
    RunInDialog([](RecordingDialog& d) {
        const HWND window = d.GetHWnd();
        RECT before{};
        ASSERT_TRUE(GetWindowRect(window, &before));
        const int width = before.right - before.left;
        const int height = before.bottom - before.top;
        EXPECT_GT(width, 0);

        // The cursor is put on the primary screen, so the nearest monitor is that screen, and it
        // must carry the primary flag.
        QCursor::setPos(QGuiApplication::primaryScreen()->geometry().center());
        POINT cursor{};
        ASSERT_TRUE(GetCursorPos(&cursor));
        MONITORINFO info{sizeof(MONITORINFO), {}, {}, 0};
        ASSERT_TRUE(GetMonitorInfo(MonitorFromPoint(cursor, MONITOR_DEFAULTTONEAREST), &info));
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        EXPECT_EQ(info.rcMonitor.left, screen.left());
        EXPECT_EQ(info.rcMonitor.right, screen.left() + screen.width());
        EXPECT_EQ(info.dwFlags, MONITORINFOF_PRIMARY);

        // Integer centring: on a screen from 0 to 1920, a window 400 wide starts at 960 − 200 =
        // 760. SWP_NOSIZE keeps the size, which the rect read afterwards must match.
        const int left = (info.rcMonitor.left + info.rcMonitor.right) / 2 - width / 2;
        const int top = (info.rcMonitor.top + info.rcMonitor.bottom) / 2 - height / 2;
        ASSERT_TRUE(SetWindowPos(window, 0, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER));
        RECT after{};
        ASSERT_TRUE(GetWindowRect(window, &after));
        EXPECT_EQ(after.left, left);
        EXPECT_EQ(after.top, top);
        EXPECT_EQ(after.right - after.left, width);
        EXPECT_EQ(after.bottom - after.top, height);

        // The client rect starts at the origin whatever the window's position.
        RECT client{};
        ASSERT_TRUE(GetClientRect(window, &client));
        EXPECT_EQ(client.left, 0);
        EXPECT_GT(client.right, 0);
    });
}

TEST(Windows, WithoutALiveOwnerDialogsAndBoxesOpenCentredOnTheCursorsScreen) {
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    QCursor::setPos(screen.center());
    // No owner, and an owner that no longer exists.
    for (const HWND owner : {HWND(0), HWND(0x7FFFFFF0)}) {
        SCOPED_TRACE(owner);
        ExpectDialogAndBoxCentredOn(owner, screen.center());
    }
}

// Over a dialog of ours that is not where the cursor is: nested dialogs and boxes open over
// it, not on the screen's centre (nor its corner).
TEST(Windows, DialogsAndBoxesOpenCentredOverTheirOwner) {
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    QCursor::setPos(screen.center());
    RunInDialog([&](RecordingDialog& outer) {
        QWidget* owner = WidgetOf(outer.GetHWnd());
        // Moving the owner off the centre lets the test tell centring over the owner apart from
        // centring on the screen.
        owner->move(owner->pos() + QPoint(60, 40));
        ExpectDialogAndBoxCentredOn(outer.GetHWnd(), owner->frameGeometry().center());
    });
}

TEST(Windows, MonitorLookupOutsideEveryScreen) {
    const POINT far{-100000, -100000};
    // Far from every screen, the nearest and primary fallbacks still give a monitor, while the
    // null fallback gives 0. Neither a null monitor nor a stale window fills its rect.
    EXPECT_NE(MonitorFromPoint(far, MONITOR_DEFAULTTONEAREST), 0u);
    EXPECT_NE(MonitorFromPoint(far, MONITOR_DEFAULTTOPRIMARY), 0u);
    EXPECT_EQ(MonitorFromPoint(far, MONITOR_DEFAULTTONULL), 0u);
    MONITORINFO info{};
    EXPECT_FALSE(GetMonitorInfo(0, &info));
    EXPECT_FALSE(GetWindowRect(0x7FFFFFF0, &info.rcMonitor));
}

TEST(Windows, DialogOwnedByAnotherDialog) {
    RunInDialog([](RecordingDialog& outer) {
        // The inner dialog is owned by the outer one: its widget's parent is the outer widget, yet
        // it is still its own window. Closing it leaves the outer dialog alive.
        RecordingDialog inner(outer.GetHWnd());
        inner.whenShown = [&](RecordingDialog& d) {
            EXPECT_EQ(WidgetOf(d.GetHWnd())->parentWidget(), WidgetOf(outer.GetHWnd()));
            EXPECT_TRUE(WidgetOf(d.GetHWnd())->isWindow());
            d.EndDialog(IDOK);
        };
        EXPECT_EQ(inner.DoModal(), IDOK);
        EXPECT_TRUE(IsWindow(outer.GetHWnd()));
    });
}

TEST(Windows, SuiteSettings) {
    // Each setting written here is read back through the framework's object, and the code map
    // manager is one shared instance across calls.
    TavSetAtlExtAppRegistry(u"Software\\TAV\\Quill\\8.0\\QuillFrame");
    EXPECT_EQ(std::u16string(TavGetAtlExtAppRegistry()), u"Software\\TAV\\Quill\\8.0\\QuillFrame");
    EXPECT_EQ(std::u16string(CTavObject::GetTavObject()->GetAppRegistry()),
              u"Software\\TAV\\Quill\\8.0\\QuillFrame");
    CHThemeManager::SetDefaultSkinID(14);
    EXPECT_EQ(CTavObject::GetTavObject()->GetSkinID(), 14);
    CTavCodeMapInitMgr* manager = CTavCodeMapInitMgr::GetCodeMapInitMgr();
    EXPECT_EQ(manager, CTavCodeMapInitMgr::GetCodeMapInitMgr());
    manager->SetInitFlag(1);
    EXPECT_EQ(CTavCodeMapInitMgr::GetCodeMapInitMgr()->GetInitFlag(), 1);
}

} // namespace
