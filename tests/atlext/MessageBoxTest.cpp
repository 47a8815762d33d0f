// Message boxes answered the way a user would.
#include "AtlTestSupport.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>

namespace {

// kCloseWithEscape answers with Escape. That gives IDOK for MB_OK, IDCANCEL for OK/Cancel and IDNO
// for Yes/No.
TEST(MessageBox, ReturnsTheClickedButton) {
    struct Case {
        UINT type;
        int click;
        int expected;
    };
    const std::vector<Case> cases{
        {MB_OK | MB_ICONINFORMATION, IDOK, IDOK},
        {MB_OK, kCloseWithEscape, IDOK},
        {MB_OKCANCEL | MB_ICONERROR, IDCANCEL, IDCANCEL},
        {MB_OKCANCEL, kCloseWithEscape, IDCANCEL},
        {MB_YESNO | MB_ICONEXCLAMATION, IDYES, IDYES},
        {MB_YESNO | MB_ICONQUESTION, IDNO, IDNO},
        {MB_YESNO, kCloseWithEscape, IDNO},
        {MB_YESNOCANCEL, IDCANCEL, IDCANCEL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        MessageBoxSeen seen;
        AnswerNextBox(c.click, seen);
        EXPECT_EQ(TavMessageBox(0, u"Question?", u"Caption", c.type, 0), c.expected);
        EXPECT_EQ(seen.text, u"Question?");
        EXPECT_EQ(seen.caption, u"Caption");
        // The buttons and icon shown are the ones asked for.
        EXPECT_EQ(seen.type, c.type);
        // Texts passed directly carry no resource ID, so textId is 0.
        EXPECT_EQ(seen.textId, 0u);
    }
}

TEST(MessageBox, TextsFromTheModuleAndDefaultCaption) {
    MessageBoxSeen seen;
    AnswerNextBox(IDOK, seen);
    // The ID overload loads both the text and the caption from the module and records their IDs.
    EXPECT_EQ(TavMessageBox(0, TestModule(), kTextString, kCaptionString, MB_OK, 0), IDOK);
    EXPECT_EQ(seen.text, u"Text from the module");
    EXPECT_EQ(seen.caption, u"Caption from the module");
    EXPECT_EQ(seen.textId, kTextString);
    EXPECT_EQ(seen.captionId, kCaptionString);

    // Clearing seen ensures that captionId 0 comes from this call. A caption ID of 0 falls back to
    // the application's display name.
    seen = {};
    AnswerNextBox(IDOK, seen);
    EXPECT_EQ(TavMessageBox(0, TestModule(), kTextString, 0, MB_OK, 0), IDOK);
    EXPECT_EQ(seen.caption, QGuiApplication::applicationDisplayName().toStdU16String());
    EXPECT_FALSE(seen.caption.empty());
    EXPECT_EQ(seen.captionId, 0u);

    // Texts are shown as they are, never as markup.
    AnswerNextBox(IDOK, seen);
    // A null caption is accepted here, and the markup-like text must come back unchanged.
    TavMessageBox(0, u"<b>bold</b>", nullptr, MB_OK, 0);
    EXPECT_EQ(seen.text, u"<b>bold</b>");
}

TEST(MessageBox, OwnedByADialogWindow) {
    RunInDialog([](RecordingDialog& d) {
        QWidget* owner = nullptr;
        // The zero-delay timer fires inside the box's own event loop. It records the parent of the
        // active modal widget, which must be the dialog's widget.
        QTimer::singleShot(0, [&] {
            if (QWidget* box = QApplication::activeModalWidget())
                owner = box->parentWidget();
        });
        MessageBoxSeen seen;
        AnswerNextBox(IDYES, seen);
        EXPECT_EQ(TavMessageBox(d.GetHWnd(), u"Delete?", nullptr, MB_YESNO, 0), IDYES);
        EXPECT_EQ(owner, WidgetOf(d.GetHWnd()));
    });
}

} // namespace
