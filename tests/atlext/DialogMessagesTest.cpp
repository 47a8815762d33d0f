// Messages that a running dialog delivers to its message map, and how it ends.
#include "AtlTestSupport.h"

#include <gtest/gtest.h>

#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <QTreeWidget>

#include <algorithm>
#include <atomic>
#include <thread>
#include <tuple>

namespace {

// The dialog records every message reaching its map, and CommandCodes lists the notification codes
// sent with a given control ID. The EN_ codes show that 1001 and 1002 are edits, and BN_CLICKED
// shows that 1010 is a button.
TEST(DialogMessages, ControlsSendWin32Commands) {
    RecordingDialog dialog;
    dialog.whenShown = [](RecordingDialog& d) {
        // The first control got the focus when the dialog opened.
        EXPECT_EQ(d.CommandCodes(1001), std::vector<WORD>{EN_SETFOCUS});
        // Clearing here makes the recorded lists start at the click, so the expected sequence for
        // 1001 begins with the kill-focus that the click causes.
        d.messages.clear();
        QTest::mouseClick(d.Control(1010), Qt::LeftButton);
        QWidget* name = d.Control(1001);
        name->setFocus();
        // The four keys "a", "b", " " and "c" each raise EN_CHANGE. Only the space adds
        // EN_WORDBREAK, and it comes right after that key's change.
        QTest::keyClicks(name, QStringLiteral("ab c"));
        // Moving the focus before ending gives 1001 its last EN_KILLFOCUS and 1002 its
        // EN_SETFOCUS, which the checks after DoModal expect.
        d.Control(1002)->setFocus();
        d.EndDialog(IDOK);
    };
    ASSERT_EQ(dialog.DoModal(), IDOK);

    const std::vector<WORD> clicks = dialog.CommandCodes(1010);
    ASSERT_EQ(clicks, std::vector<WORD>{BN_CLICKED});
    const auto click =
        std::find_if(dialog.messages.begin(), dialog.messages.end(), [](const RecordedMessage& m) {
            return m.message == WM_COMMAND && LOWORD(m.wParam) == 1010;
        });
    // For a WM_COMMAND sent by a control, lParam carries the control's window handle, so it must
    // not be zero.
    EXPECT_NE(click->lParam, 0);

    // Four typed units change the text four times; the word break follows the space only.
    // The click moved the focus to the button and back.
    const std::vector<WORD> expected{EN_KILLFOCUS, EN_SETFOCUS,  EN_CHANGE, EN_CHANGE,
                                     EN_CHANGE,    EN_WORDBREAK, EN_CHANGE, EN_KILLFOCUS};
    EXPECT_EQ(dialog.CommandCodes(1001), expected);
    // Closing the dialog takes the focus away too.
    EXPECT_EQ(dialog.CommandCodes(1002), (std::vector<WORD>{EN_SETFOCUS, EN_KILLFOCUS}));
}

// After "x" alone no word break is reported. Return then stores the break as "\r\n" and ends the
// list with exactly one EN_WORDBREAK.
TEST(DialogMessages, MultiLineEditReportsLineBreakAsWordBreak) {
    RecordingDialog dialog;
    dialog.whenShown = [](RecordingDialog& d) {
        QWidget* notes = d.Control(1003);
        notes->setFocus();
        QTest::keyClicks(notes, QStringLiteral("x"));
        QTest::keyClick(notes, Qt::Key_Return);
        EXPECT_EQ(d.notesEdit.GetWindowTextW(), u"x\r\n");
        const std::vector<WORD> codes = d.CommandCodes(1003);
        ASSERT_FALSE(codes.empty());
        EXPECT_EQ(std::count(codes.begin(), codes.end(), EN_WORDBREAK), 1);
        EXPECT_EQ(codes.back(), EN_WORDBREAK);
        d.EndDialog(IDOK);
    };
    ASSERT_EQ(dialog.DoModal(), IDOK);
}

TEST(DialogMessages, TimerDeliversItsIdUntilKilled) {
    RecordingDialog dialog;
    int ticks = 0;
    // The handler counts only timer 7. On the second tick it kills the timer, so the second
    // KillTimer finds nothing and fails. It then ends the dialog 60 ms later, which leaves room
    // for any stray tick to show up in ticks or in the recording.
    dialog.handler = [&](UINT message, WPARAM wParam, LPARAM, LRESULT&) {
        if (message != WM_TIMER || wParam != 7)
            return false;
        if (++ticks == 2) {
            EXPECT_TRUE(dialog.KillTimer(7));
            EXPECT_FALSE(dialog.KillTimer(7));
            QTimer::singleShot(60, [&] { dialog.EndDialog(IDOK); });
        }
        return true;
    };
    dialog.whenShown = [](RecordingDialog& d) {
        // With a null callback, SetTimer returns the requested ID. With a non-null callback it
        // returns 0, so timer 8 never ticks; the loop after DoModal checks that every WM_TIMER
        // carries 7.
        EXPECT_EQ(SetTimer(d.GetHWnd(), 7, 10, nullptr), 7u);
        EXPECT_EQ(SetTimer(d.GetHWnd(), 8, 10, reinterpret_cast<void*>(1)), 0u);
    };
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(ticks, 2);
    for (const RecordedMessage& timer : dialog.Messages(WM_TIMER))
        EXPECT_EQ(timer.wParam, 7u);
}

TEST(DialogMessages, ListSendsNotifications) {
    RecordingDialog dialog;
    dialog.whenShown = [](RecordingDialog& d) {
        d.list.InsertColumn(0, u"Name", LVCFMT_LEFT, 120);
        d.list.InsertColumn(1, u"Kind", LVCFMT_LEFT, 80);
        d.list.InsertItem(0, u"first");
        d.list.InsertItem(1, u"second");
        // Only the notifications raised from the first SetCurSel onwards are compared below.
        d.messages.clear();
        d.list.SetCurSel(1);
        d.list.SetCurSel(0);
        auto* tree = WidgetOf<QTreeWidget>(d.list.m_hWnd);
        const QRect second = tree->visualItemRect(tree->topLevelItem(1));
        // The single click and the double click on row 1 together give one selection change and
        // one NM_DBLCLK, as the expected list shows.
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, second.center());
        QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, second.center());
        QHeaderView* header = tree->header();
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(1) + 5, header->height() / 2));
        d.EndDialog(IDOK);
    };
    ASSERT_EQ(dialog.DoModal(), IDOK);

    using Note = std::tuple<int, int, int, UINT, UINT>; // code, item, column, new, old
    const std::vector<Note> expected{
        {LVN_ITEMCHANGED, 1, 0, LVIS_SELECTED, 0}, // SetCurSel(1)
        {LVN_ITEMCHANGED, 1, 0, 0, LVIS_SELECTED}, // SetCurSel(0) leaves row 1 ...
        {LVN_ITEMCHANGED, 0, 0, LVIS_SELECTED, 0}, // ... and selects row 0
        {LVN_ITEMCHANGED, 0, 0, 0, LVIS_SELECTED}, // the double click's first press
        {LVN_ITEMCHANGED, 1, 0, LVIS_SELECTED, 0},
        {static_cast<int>(NM_DBLCLK), 1, 1, 0, 0}, // the row's middle is in column 1
        {static_cast<int>(LVN_COLUMNCLICK), -1, 1, 0, 0},
    };
    std::vector<Note> seen;
    // Every WM_NOTIFY must come from the list: wParam and hdr.idFrom are both 1009, and hwndFrom
    // is its handle.
    for (const RecordedMessage& note : dialog.Messages(WM_NOTIFY)) {
        const NMLISTVIEW& record = note.notify;
        EXPECT_EQ(note.wParam, 1009u);
        EXPECT_EQ(record.hdr.idFrom, 1009u);
        EXPECT_EQ(record.hdr.hwndFrom, dialog.list.m_hWnd);
        seen.emplace_back(static_cast<int>(record.hdr.code), record.iItem, record.iSubItem,
                          record.uNewState, record.uOldState);
    }
    EXPECT_EQ(seen, expected);
}

// How the user ends a dialog, and what the framework's default handling answers.
TEST(DialogMessages, EndingPaths) {
    // Each case has a name for SCOPED_TRACE, an action run once the dialog is shown, and the value
    // DoModal must return.
    struct Case {
        const char* name;
        std::function<void(RecordingDialog&)> act;
        INT_PTR result;
    };
    // Escape, the close button and DestroyWindow all end with IDCANCEL, while EndDialog passes any
    // value, such as 42, straight through.
    const std::vector<Case> cases{
        {"OK button",
         [](RecordingDialog& d) { QTest::mouseClick(d.Control(IDOK), Qt::LeftButton); }, IDOK},
        {"Cancel button",
         [](RecordingDialog& d) { QTest::mouseClick(d.Control(IDCANCEL), Qt::LeftButton); },
         IDCANCEL},
        {"Escape",
         [](RecordingDialog& d) { QTest::keyClick(WidgetOf(d.GetHWnd()), Qt::Key_Escape); },
         IDCANCEL},
        {"close button", [](RecordingDialog& d) { WidgetOf(d.GetHWnd())->close(); }, IDCANCEL},
        {"EndDialog", [](RecordingDialog& d) { d.EndDialog(42); }, 42},
        {"DestroyWindow", [](RecordingDialog& d) { d.DestroyWindow(); }, IDCANCEL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh dialog, because calls and messages build up across a run.
        RecordingDialog dialog;
        dialog.whenShown = c.act;
        EXPECT_EQ(dialog.DoModal(), c.result);
        // Every path goes through the same teardown order with exactly one WM_DESTROY, and the
        // handle reads 0 afterwards.
        EXPECT_EQ(dialog.calls, (std::vector<std::string>{"init", "end", "destroy", "ncdestroy"}));
        EXPECT_EQ(dialog.Messages(WM_DESTROY).size(), 1u);
        EXPECT_EQ(dialog.GetHWnd(), 0u);
    }
}

TEST(DialogMessages, HandledCommandSkipsDefaultHandling) {
    RecordingDialog dialog;
    int refusals = 0;
    dialog.handler = [&](UINT message, WPARAM wParam, LPARAM, LRESULT&) {
        // Returning true marks IDOK as handled, so the default handling that would end the dialog
        // is skipped. This happens only for the first click; the second returns false and ends the
        // dialog with IDOK.
        if (message == WM_COMMAND && LOWORD(wParam) == IDOK && refusals == 0) {
            ++refusals;
            return true; // the dialog keeps running
        }
        return false;
    };
    dialog.whenShown = [](RecordingDialog& d) {
        QTest::mouseClick(d.Control(IDOK), Qt::LeftButton);
        // A handle that is still live proves that the refused click did not end the dialog.
        EXPECT_NE(d.GetHWnd(), 0u);
        QTest::mouseClick(d.Control(IDOK), Qt::LeftButton);
    };
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(refusals, 1);
}

TEST(DialogMessages, EndDialogDuringInitNeverShows) {
    class EndsAtOnce : public RecordingDialog {
        BOOL OnInitDialog() override {
            RecordingDialog::OnInitDialog();
            EndDialog(IDOK);
            // The window is checked right after EndDialog inside OnInitDialog. shown starts true,
            // so the test also fails if OnInitDialog never ran.
            shown = WidgetOf(GetHWnd())->isVisible();
            return TRUE;
        }

    public:
        bool shown = true;
    } dialog;
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_FALSE(dialog.shown);
}

TEST(DialogMessages, MissingTemplateFailsWithoutShowing) {
    // TestModule holds no template 4242, so DoModal fails with -1 and shows nothing.
    CTavDialogEx dialog(TestModule(), 4242, 0);
    EXPECT_EQ(dialog.DoModal(), -1);
}

TEST(DialogMessages, TemplateNamingAnUnknownLayoutIsRefused) {
    // Were it shown, it would close itself rather than wait.
    struct ClosingDialog : CTavDialogEx {
        ClosingDialog() : CTavDialogEx(TestModule(), 901, 0) {}
        BOOL OnInitDialog() override {
            CTavDialogEx::OnInitDialog();
            // If the dialog were shown, this would return IDCANCEL and keep the test from hanging.
            // A result of -1 therefore shows that the dialog was refused before OnInitDialog could
            // end it.
            EndDialog(IDCANCEL);
            return TRUE;
        }
    } dialog;
    EXPECT_EQ(dialog.DoModal(), -1);
}

TEST(DialogMessages, HelpKeysReachTheMap) {
    RecordingDialog dialog;
    // The message is registered by name, so the value matches the one the dialog sends for context
    // help.
    const UINT contextHelp = RegisterWindowMessageW(HDLGM_CONTEXT_HELP);
    dialog.whenShown = [](RecordingDialog& d) {
        d.Control(1001)->setFocus();
        // Plain F1 and Shift+F1 together give exactly one help-button click and one context-help
        // message. The message carries the focused control 1001 in wParam.
        QTest::keyClick(WidgetOf(d.GetHWnd()), Qt::Key_F1);
        QTest::keyClick(WidgetOf(d.GetHWnd()), Qt::Key_F1, Qt::ShiftModifier);
        d.EndDialog(IDOK);
    };
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.CommandCodes(ID_HELP_BUTTON), std::vector<WORD>{BN_CLICKED});
    const std::vector<RecordedMessage> help = dialog.Messages(contextHelp);
    ASSERT_EQ(help.size(), 1u);
    EXPECT_EQ(help[0].wParam, 1001u);
}

TEST(DialogMessages, ContextHelpIsHandledForMappedControls) {
    class Helped : public CTavDialogEx {
    public:
        Helped() : CTavDialogEx(TestModule(), kTestDialog, 0) {}
        const DWORD* GetContextHelpMap() override {
            // The map holds pairs of control ID and help ID, ended by 0, 0. OnContextHelp reports
            // handled only for the listed controls 1001 and 1, never for 1002 or for 0.
            static const DWORD map[] = {1, 10471, 1001, 10475, 0, 0};
            return map;
        }
    } dialog;
    for (const auto& [control, handled] :
         std::vector<std::pair<WPARAM, BOOL>>{{1001, TRUE}, {1, TRUE}, {1002, FALSE}, {0, FALSE}}) {
        // Starting from the opposite of the expected value proves that each call wrote wasHandled.
        BOOL wasHandled = !handled;
        dialog.OnContextHelp(RegisterWindowMessageW(HDLGM_CONTEXT_HELP), control, 0, wasHandled);
        EXPECT_EQ(wasHandled, handled) << control;
    }
}

TEST(DialogMessages, SendMessageFromAnotherThreadRunsOnTheUiThread) {
    RecordingDialog dialog;
    Qt::HANDLE mapThread = nullptr;
    dialog.handler = [&](UINT message, WPARAM, LPARAM lParam, LRESULT& result) {
        if (message != WM_USER + 0x66)
            return false;
        mapThread = QThread::currentThreadId();
        result = lParam * 2;
        return true;
    };
    std::atomic<LRESULT> answer{0};
    dialog.whenShown = [&](RecordingDialog& d) {
        const HWND window = d.GetHWnd();
        // SendMessageW blocks the worker until the handler has run on the UI thread and returned
        // 21 * 2 = 42.
        std::thread sender([&] { answer = SendMessageW(window, WM_USER + 0x66, 0, 21); });
        // The UI thread keeps pumping events while it waits. Without that, the sent message would
        // never run and join would wait forever. An answer of 0 means no reply has come yet.
        while (!answer)
            QTest::qWait(5);
        sender.join();
        d.EndDialog(IDOK);
    };
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(answer, 42);
    EXPECT_EQ(mapThread, QThread::currentThreadId());
}

} // namespace
