// Message boxes answered the way a user would.
#include "AtlTestSupport.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

namespace {

// The box shown by the call under test, waiting a little for it to appear.
QMessageBox* OpenBox() {
    for (int attempt = 0; attempt < 200; ++attempt) {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible())
                return box;
        QTest::qWait(10);
    }
    ADD_FAILURE() << "no message box appeared";
    return nullptr;
}

struct Seen {
    QString text;
    QString caption;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    int buttons = 0;
};

// Answers the next box with `button` (or Escape when NoButton) and notes what it showed.
void AnswerNextBox(QMessageBox::StandardButton button, Seen& seen) {
    QTimer::singleShot(0, [button, &seen] {
        QMessageBox* box = OpenBox();
        if (!box)
            return;
        seen = {box->text(), box->windowTitle(), box->icon(),
                static_cast<int>(box->buttons().size())};
        if (button == QMessageBox::NoButton)
            QTest::keyClick(box, Qt::Key_Escape);
        else
            QTest::mouseClick(box->button(button), Qt::LeftButton);
    });
}

TEST(MessageBox, ReturnsTheClickedButton) {
    struct Case {
        UINT type;
        QMessageBox::StandardButton click;
        int expected;
        int buttons;
        QMessageBox::Icon icon;
    };
    const std::vector<Case> cases{
        {MB_OK | MB_ICONINFORMATION, QMessageBox::Ok, IDOK, 1, QMessageBox::Information},
        {MB_OK, QMessageBox::NoButton, IDOK, 1, QMessageBox::NoIcon},
        {MB_OKCANCEL | MB_ICONERROR, QMessageBox::Cancel, IDCANCEL, 2, QMessageBox::Critical},
        {MB_OKCANCEL, QMessageBox::NoButton, IDCANCEL, 2, QMessageBox::NoIcon},
        {MB_YESNO | MB_ICONEXCLAMATION, QMessageBox::Yes, IDYES, 2, QMessageBox::Warning},
        {MB_YESNO | MB_ICONQUESTION, QMessageBox::No, IDNO, 2, QMessageBox::Question},
        {MB_YESNO, QMessageBox::NoButton, IDNO, 2, QMessageBox::NoIcon},
        {MB_YESNOCANCEL, QMessageBox::Cancel, IDCANCEL, 3, QMessageBox::NoIcon},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        Seen seen;
        AnswerNextBox(c.click, seen);
        EXPECT_EQ(TavMessageBox(0, u"Question?", u"Caption", c.type, 0), c.expected);
        EXPECT_EQ(seen.text, QStringLiteral("Question?"));
        EXPECT_EQ(seen.caption, QStringLiteral("Caption"));
        EXPECT_EQ(seen.buttons, c.buttons);
        EXPECT_EQ(seen.icon, c.icon);
    }
}

TEST(MessageBox, TextsFromTheModuleAndDefaultCaption) {
    Seen seen;
    AnswerNextBox(QMessageBox::Ok, seen);
    EXPECT_EQ(TavMessageBox(0, TestModule(), kTextString, kCaptionString, MB_OK, 0), IDOK);
    EXPECT_EQ(seen.text, QStringLiteral("Text from the module"));
    EXPECT_EQ(seen.caption, QStringLiteral("Caption from the module"));

    AnswerNextBox(QMessageBox::Ok, seen);
    EXPECT_EQ(TavMessageBox(0, TestModule(), kTextString, 0, MB_OK, 0), IDOK);
    EXPECT_EQ(seen.caption, QGuiApplication::applicationDisplayName());
    EXPECT_FALSE(seen.caption.isEmpty());

    // Texts are shown as they are, never as markup.
    AnswerNextBox(QMessageBox::Ok, seen);
    TavMessageBox(0, u"<b>bold</b>", nullptr, MB_OK, 0);
    EXPECT_EQ(seen.text, QStringLiteral("<b>bold</b>"));
}

TEST(MessageBox, OwnedByADialogWindow) {
    RunInDialog([](RecordingDialog& d) {
        Seen seen;
        QTimer::singleShot(0, [&] {
            QMessageBox* box = OpenBox();
            if (!box)
                return;
            EXPECT_EQ(box->parentWidget(), WidgetOf(d.GetHWnd()));
            QTest::mouseClick(box->button(QMessageBox::Yes), Qt::LeftButton);
        });
        EXPECT_EQ(TavMessageBox(d.GetHWnd(), u"Delete?", nullptr, MB_YESNO, 0), IDYES);
    });
}

} // namespace
