// Control wrappers on the controls of a running dialog.
#include "AtlTestSupport.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <fstream>
#include <string>
#include <tuple>

namespace {

TEST(EditControl, MultiLinePositionsCountLineBreaksAsTwoUnits) {
    RunInDialog([](RecordingDialog& d) {
        CHDCEdit& notes = d.notesEdit;
        notes.SetWindowTextW(u"ab\r\ncd");
        auto* plain = WidgetOf<QPlainTextEdit>(notes.m_hWnd);
        EXPECT_EQ(plain->toPlainText(), QStringLiteral("ab\ncd"));
        EXPECT_EQ(notes.GetWindowTextLength(), 6);

        // (caret set, caret read, position inside Qt's "ab\ncd")
        const std::vector<std::tuple<int, int, int>> cases{{0, 0, 0}, {2, 2, 2}, {4, 4, 3},
                                                           {5, 5, 4}, {6, 6, 5}, {99, 6, 5}};
        // Windows text "ab\r\ncd" has a at 0, b at 1, \r at 2, \n at 3 and c at 4, while Qt's
        // "ab\ncd" puts c at 3, so caret 4 maps to 3 and caret 5 to 4. Caret 99 is clamped to the
        // end: 6 read back, 5 in Qt.
        for (const auto& [set, read, plainPosition] : cases) {
            notes.SetCaretPos(set);
            EXPECT_EQ(notes.GetCursorPos(), read) << set;
            EXPECT_EQ(plain->textCursor().position(), plainPosition) << set;
        }
        notes.SetCursorPos(1, FALSE);
        notes.SetCursorPos(5, TRUE);
        // Positions 1 to 5 cover "b\r\nc"; Qt's selectedText reports the line break as U+2029.
        EXPECT_EQ(plain->textCursor().selectedText(), QStringLiteral("b\u2029c"));
    });
}

TEST(EditControl, ConcatAppendsAndMovesTheCaretToTheEnd) {
    RunInDialog([](RecordingDialog& d) {
        d.notesEdit.SetWindowTextW(u"first");
        d.notesEdit.SetCaretPos(0);
        d.notesEdit.SetWindowTextConcat(u"\r\n", 0);
        d.notesEdit.SetWindowTextConcat(u"http://x.y", 0);
        EXPECT_EQ(d.notesEdit.GetWindowTextW(), u"first\r\nhttp://x.y");
        // 5 units of "first", 2 of the line break and 10 of the link give 17: the caret moves to
        // the end although it was set to 0.
        EXPECT_EQ(d.notesEdit.GetCursorPos(), 17);

        d.nameEdit.SetWindowTextW(u"ab");
        d.nameEdit.SetCaretPos(1);
        d.nameEdit.SetWindowTextConcat(u"cd", 0);
        EXPECT_EQ(d.nameEdit.GetWindowTextW(), u"abcd");
        EXPECT_EQ(d.nameEdit.GetCursorPos(), 4);
        d.nameEdit.SetCaretPos(1);
        // A nonzero second argument leaves the caret where it was, here at 1, instead of moving it
        // to the end.
        d.nameEdit.SetWindowTextConcat(u"e", TRUE);
        EXPECT_EQ(d.nameEdit.GetCursorPos(), 1);
        // Programmatic changes report EN_CHANGE like typing does.
        EXPECT_FALSE(d.CommandCodes(1003).empty());
    });
}

TEST(EditControl, ExtendedStyles) {
    RunInDialog([](RecordingDialog& d) {
        // A PIN edit: Latin digits only, shown as typed.
        CHDCEditBase* pin = CHDCEditBase::FromHandle(d.GetHDlgItem(1001));
        auto* pinLine = WidgetOf<QLineEdit>(d.GetHDlgItem(1001));
        pin->SetExtendedStyle(HDES_DIGITS_ONLY | HDES_LATIN_ONLY);
        EXPECT_EQ(pinLine->echoMode(), QLineEdit::Normal);
        EXPECT_TRUE(pinLine->inputMethodHints().testFlag(Qt::ImhLatinOnly));
        EXPECT_TRUE(pinLine->inputMethodHints().testFlag(Qt::ImhNoPredictiveText));
        pinLine->setFocus();
        // The letter and the space are dropped as they are typed, leaving only the digits.
        QTest::keyClicks(pinLine, QStringLiteral("12a3 4"));
        EXPECT_EQ(pinLine->text(), QStringLiteral("1234"));
        // A code pasted with blanks around it keeps its digits; anything else is refused.
        pinLine->clear();
        QGuiApplication::clipboard()->setText(QStringLiteral(" 0123456 "));
        // Blanks around a pasted code are trimmed before the digits-only rule is checked.
        pinLine->paste();
        EXPECT_EQ(pinLine->text(), QStringLiteral("0123456"));
        QGuiApplication::clipboard()->setText(QStringLiteral("12x"));
        // A paste with a non-digit is refused whole: the earlier text stays unchanged.
        pinLine->paste();
        EXPECT_EQ(pinLine->text(), QStringLiteral("0123456"));
        pinLine->setText(QStringLiteral("1234"));

        // Style 0 lifts the digit and Latin filters, so a letter is accepted again.
        pin->SetExtendedStyle(0);
        EXPECT_FALSE(pinLine->inputMethodHints().testFlag(Qt::ImhLatinOnly));
        QTest::keyClicks(pinLine, QStringLiteral("x"));
        EXPECT_EQ(pinLine->text(), QStringLiteral("1234x"));

        // Once a password edit, always one: later styles never show the typed secret.
        CHDCEditBase* password = CHDCEditBase::FromHandle(d.GetHDlgItem(1002));
        auto* line = WidgetOf<QLineEdit>(d.GetHDlgItem(1002));
        password->SetExtendedStyle(HDES_PASSWORD);
        EXPECT_EQ(line->echoMode(), QLineEdit::Password);
        for (const DWORD later : {HDES_LATIN_ONLY, HDES_DIGITS_ONLY | HDES_LATIN_ONLY, DWORD{0}}) {
            password->SetExtendedStyle(later);
            EXPECT_EQ(line->echoMode(), QLineEdit::Password) << later;
            // The password bit stays set, OR-ed into each later style.
            EXPECT_EQ(password->GetExtendedStyle(), later | HDES_PASSWORD);
        }
    });
}

TEST(EditControl, LimitTextStopsTyping) {
    RunInDialog([](RecordingDialog& d) {
        d.nameEdit.LimitText(3);
        d.Control(1001)->setFocus();
        QTest::keyClicks(d.Control(1001), QStringLiteral("abcdef"));
        EXPECT_EQ(d.nameEdit.GetWindowTextW(), u"abc");

        // A line break is two units of the limit.
        d.notesEdit.LimitText(4);
        d.Control(1003)->setFocus();
        QTest::keyClicks(d.Control(1003), QStringLiteral("ab"));
        QTest::keyClick(d.Control(1003), Qt::Key_Return);
        QTest::keyClicks(d.Control(1003), QStringLiteral("cd"));
        // "ab" uses 2 units and Return adds \r\n for 4, so the limit is reached and "cd" is
        // refused.
        EXPECT_EQ(d.notesEdit.GetWindowTextW(), u"ab\r\n");
    });
}

TEST(Controls, ButtonsWindowOperationsAndTexts) {
    RunInDialog([](RecordingDialog& d) {
        CHDCButton* check = CHDCButton::FromHandle(d.GetHDlgItem(1004));
        EXPECT_EQ(check->GetCheck(), BST_UNCHECKED);
        check->SetCheck(BST_CHECKED);
        EXPECT_EQ(check->GetCheck(), BST_CHECKED);
        // Setting the state is not a click.
        EXPECT_TRUE(d.CommandCodes(1004).empty());

        CHDCButton* radio = CHDCButton::FromHandle(d.GetHDlgItem(1005));
        radio->SetCheck(BST_CHECKED);
        radio->SetCheck(BST_UNCHECKED);
        EXPECT_EQ(radio->GetCheck(), BST_UNCHECKED);

        CHDCWnd* action = CHDCWnd::FromHandle(d.GetHDlgItem(1010));
        EXPECT_EQ(action->GetDlgCtrlID(), 1010);
        // As in Win32, EnableWindow returns whether the window was disabled before: false here,
        // since it started enabled, and true when it is enabled again.
        EXPECT_FALSE(action->EnableWindow(FALSE));
        EXPECT_FALSE(d.Control(1010)->isEnabled());
        EXPECT_TRUE(action->EnableWindow(TRUE));
        // ShowWindow returns whether the window was visible before the call, which it was.
        EXPECT_TRUE(action->ShowWindow(SW_HIDE));
        EXPECT_TRUE(d.Control(1010)->isHidden());
        action->ShowWindow(SW_SHOW);
        EXPECT_TRUE(action->IsWindowVisible());

        CHDCWnd::FromHandle(d.GetHDlgItem(1011))->SetWindowTextW(u"12/140");
        EXPECT_EQ(WidgetOf<QLabel>(d.GetHDlgItem(1011))->text(), QStringLiteral("12/140"));
        CHDCWnd::FromHandle(d.GetHWnd())->SetWindowTextW(u"Title");
        EXPECT_EQ(CHDCWnd::FromHandle(d.GetHWnd())->GetWindowTextW(), u"Title");

        CHDCWnd::FromHandle(d.GetHDlgItem(1002))->SetFocus();
        EXPECT_EQ(QApplication::focusWidget(), d.Control(1002));
    });
}

// Counts mappings whose path contains /imageformats/; one library can take several mappings, so
// the number is only compared before and after a load.
int MappedImagePlugins() {
    std::ifstream maps("/proc/self/maps");
    int plugins = 0;
    for (std::string line; std::getline(maps, line);) {
        plugins += line.find("/imageformats/") != std::string::npos;
    }
    return plugins;
}

// The same 4x2 strip in each format. Formats Qt reads itself are decoded without loading
// an image plugin; others are still decoded by guessing, which may load them all.
TEST(Controls, BitmapButtonShowsTheModuleBitmapInEachFormat) {
    RunInDialog([](RecordingDialog& d) {
        struct Case {
            UINT id;
            bool pluginsStayUnloaded;
        };
        CHDCBitmapButton* button = CHDCBitmapButton::FromHandle(d.GetHDlgItem(1010));
        auto* widget = WidgetOf<QPushButton>(d.GetHDlgItem(1010));
        for (const Case& c :
             {Case{kTestBitmap, true}, Case{904, true}, Case{905, true}, Case{906, false}}) {
            SCOPED_TRACE(c.id);
            const int pluginsBefore = MappedImagePlugins();
            // The icon is cleared first, so a failed load cannot pass by leaving the previous
            // image in place.
            widget->setIcon(QIcon());
            EXPECT_TRUE(button->LoadBitMap(TestModule(), c.id));
            const QImage shown = widget->icon().pixmap(4, 2).toImage();
            EXPECT_EQ(shown.pixelColor(0, 0), QColor(Qt::red));
            EXPECT_EQ(shown.pixelColor(3, 1), QColor(0xFE, 0xFF, 0xFF));
            if (c.pluginsStayUnloaded) {
                // Checked only for formats Qt decodes itself; for the last one, guessing the
                // format may map plugins.
                EXPECT_EQ(MappedImagePlugins(), pluginsBefore);
            }
        }
        // An id with no bitmap in the module makes the load fail.
        EXPECT_FALSE(button->LoadBitMap(TestModule(), 4242));
    });
}

TEST(Controls, ComboBox) {
    RunInDialog([](RecordingDialog& d) {
        EXPECT_EQ(d.combo.GetCurSel(), -1);
        EXPECT_EQ(d.combo.AddString(u"current document"), 0);
        EXPECT_EQ(d.combo.AddString(u"/tmp/b.txt"), 1);
        EXPECT_EQ(d.combo.SetCurSel(1), 1);
        EXPECT_EQ(d.combo.GetCurSel(), 1);
        EXPECT_EQ(d.combo.GetWindowTextW(), u"/tmp/b.txt");
        // An index past the two entries returns -1 and adds nothing, so the count stays 2.
        EXPECT_EQ(d.combo.SetCurSel(5), -1);
        EXPECT_EQ(d.combo.GetCount(), 2);
        EXPECT_EQ(d.combo.GetLBText(0), u"current document");
        // Programmatic selection changes send no CBN_SELCHANGE.
        EXPECT_TRUE(d.CommandCodes(1008).empty());
        // What the user types is the combo's text.
        d.combo.SetWindowTextW(u"typed");
        // Clearing the record leaves only the notifications caused by the typing below.
        d.messages.clear();
        d.Control(1008)->setFocus();
        // End moves the caret past "typed", so the typed x is appended.
        QTest::keyClick(d.Control(1008), Qt::Key_End);
        QTest::keyClicks(d.Control(1008), QStringLiteral("x"));
        EXPECT_EQ(d.combo.GetWindowTextW(), u"typedx");
        EXPECT_EQ(d.CommandCodes(1008), std::vector<WORD>{CBN_EDITCHANGE});
    });
}

TEST(Controls, UnknownHandlesDoNothing) {
    // The null handle and a value no window was made with: FromHandle still returns an object,
    // with m_hWnd 0, and each call on it fails without effect.
    for (HWND handle : {HWND{0}, HWND{0x7FFFFFF0}}) {
        CHDCEdit* edit = CHDCEdit::FromHandle(handle);
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(edit->m_hWnd, 0u);
        EXPECT_FALSE(edit->SetWindowTextW(u"x"));
        EXPECT_EQ(edit->GetWindowTextW(), u"");
        EXPECT_EQ(CHDCImageListListCtrl::FromHandle(handle)->GetItemCount(), 0);
        EXPECT_EQ(CHDCImageListListCtrl::FromHandle(handle)->GetNextItem(-1, LVNI_SELECTED), -1);
    }
}

} // namespace
