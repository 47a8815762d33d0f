// The Facebook compose dialog, typed into and clicked like a user would.
#include "FacebookComposeDialog.h"
#include "DialogDriver.h"
#include "ScreenReaderChecks.h"
#include "TempConfigHome.h"
#include "TestText.h"

#include <QComboBox>
#include <QTest>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

namespace {

constexpr int kEdit = 1033;
constexpr int kCounter = 1034;
constexpr int kPictureButton = 1036;
constexpr int kPictureLabel = 1038;
constexpr int kDocumentCombo = 1039;
constexpr UINT kFileDialogTemplate = 431;

const QString kAttach = QStringLiteral("Attach &Picture...");
const std::string kJpegStart = "\xFF\xD8\xFF\xE0";
const QString kRemove = QStringLiteral("Remove &Picture");

class FacebookComposeTest : public testing::Test {
protected:
    FacebookComposeTest() {
        char pattern[] = "/tmp/tav-fb-compose.XXXXXX";
        folder_ = mkdtemp(pattern);
    }
    ~FacebookComposeTest() override { std::filesystem::remove_all(folder_); }

    // Shows the dialog for `input_` and runs `user` in it; the dialog's result.
    INT_PTR Compose(const std::function<void(DialogUser&)>& user) {
        FacebookComposeDialog dialog(account_, 0, input_);
        const INT_PTR result = RunModal(dialog, user);
        message_ = dialog.MessageText();
        picture_ = dialog.PicturePath();
        left_ = dialog.AsLeft();
        return result;
    }

    // A JPEG file of that many bytes, by its first ones; the rest is filler.
    std::u16string WritePicture(const std::string& name, size_t bytes) const {
        return WriteFile(name, kJpegStart + std::string(bytes - kJpegStart.size(), 'p'));
    }
    std::u16string WriteFile(const std::string& name, const std::string& bytes) const {
        const std::filesystem::path path = folder_ / name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path.u16string();
    }

    // The counter shows the count at once, without waiting for a timer.
    static void ExpectCounter(DialogUser& user, const QString& shown, bool okEnabled) {
        EXPECT_EQ(user.Text(kCounter), shown);
        EXPECT_EQ(user.IsEnabled(IDOK), okEnabled);
    }

    TempConfigHome home_;
    std::filesystem::path folder_;
    FacebookAccount account_;
    ComposeInput input_;
    std::u16string message_;
    std::u16string picture_;
    ComposeInput left_;
};

// 420 units are accepted, 421 refused with 10011 under caption 22264; a line break in the
// edit counts two units (CR LF) and is posted as CR LF.
TEST_F(FacebookComposeTest, LimitIs420UnitsWithEachLineBreakCountingTwo) {
    struct Case {
        size_t letters;
        bool accepted;
    };
    for (const Case test : {Case{418, true}, Case{419, false}}) {
        SCOPED_TRACE(test.letters);
        input_.message = std::u16string(test.letters, u'x');
        MessageBoxSeen seen;
        const INT_PTR result = Compose([&](DialogUser& user) {
            user.Press(kEdit, Qt::Key_Return);
            const QString count = QString::number(test.letters + 2) + "/420";
            ExpectCounter(user, count, true);
            if (!test.accepted) {
                AnswerNextBox(IDOK, seen);
            }
            user.Click(IDOK);
            if (!test.accepted) {
                EXPECT_TRUE(user.IsOpen());
                user.Click(IDCANCEL);
            }
        });
        EXPECT_EQ(result, test.accepted ? IDOK : IDCANCEL);
        EXPECT_EQ(seen.shown, !test.accepted);
        if (test.accepted) {
            EXPECT_EQ(message_, std::u16string(test.letters, u'x') + u"\r\n");
        } else {
            EXPECT_EQ(seen.text, u"A message can have at most 420 characters. Shorten the "
                                 u"message to 420 characters or fewer.");
            EXPECT_EQ(seen.caption, u"Post to Facebook");
            EXPECT_EQ(seen.type, MB_OK | MB_ICONEXCLAMATION);
        }
    }
}

// Spaces and line breaks alone are counted but keep OK disabled; one letter enables it.
TEST_F(FacebookComposeTest, BlanksOnlyAreCountedButKeepOkDisabled) {
    Compose([](DialogUser& user) {
        ExpectCounter(user, "0/420", false);
        user.Type(kEdit, "  ");
        ExpectCounter(user, "2/420", false);
        user.Press(kEdit, Qt::Key_Return);
        ExpectCounter(user, "4/420", false);
        user.Type(kEdit, "a");
        ExpectCounter(user, "5/420", true);
        // The delayed count after a word break changes nothing.
        user.Type(kEdit, " ");
        QTest::qWait(250);
        ExpectCounter(user, "6/420", true);
    });
}

// The host's message is cut to its first 420 units and keeps its blanks; the host's
// document is offered for a link, already chosen; the caret is after the text.
TEST_F(FacebookComposeTest, LaunchMessageIsCutTo420UnitsWithoutTrimming) {
    struct Case {
        std::u16string launch;
        QString shown;
    };
    const Case cases[] = {
        {u"  " + std::u16string(498, u'a'), "  " + QString(418, u'a')},
        {u" spaced out  ", " spaced out  "},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.shown.size());
        input_.message = test.launch;
        input_.document = u"/home/user/report.qwd";
        Compose([&](DialogUser& user) {
            EXPECT_EQ(user.Text(kEdit), test.shown);
            ExpectCounter(user, QString::number(test.shown.size()) + "/420", true);
            const auto* documents = user.ControlAs<QComboBox>(kDocumentCombo);
            ASSERT_NE(documents, nullptr);
            EXPECT_EQ(documents->count(), 1);
            EXPECT_EQ(documents->currentIndex(), 0);
            EXPECT_TRUE(user.HasFocus(kEdit));
            QTest::keyClicks(user.Control(kEdit), "!");
            EXPECT_EQ(user.Text(kEdit), test.shown + "!");
        });
    }
}

// The host's picture is shown and posted as it is, without the size check; the button then
// removes it.
TEST_F(FacebookComposeTest, LaunchPictureIsShownPostedAsItIsAndRemovable) {
    const std::u16string large = WritePicture("large.jpg", 10'000'001);
    for (const bool removed : {false, true}) {
        SCOPED_TRACE(removed);
        input_ = {u"With a picture", large, u""};
        const INT_PTR result = Compose([&](DialogUser& user) {
            EXPECT_EQ(user.Text(kPictureLabel), Q(large));
            // The label says what the path is to a screen reader.
            EXPECT_EQ(AccessibleText(user.Control(kPictureLabel), QAccessible::Name),
                      "Attached picture: " + Q(large));
            EXPECT_EQ(user.Text(kPictureButton), kRemove);
            if (removed) {
                user.Click(kPictureButton);
                EXPECT_EQ(user.Text(kPictureLabel), "");
                EXPECT_EQ(AccessibleText(user.Control(kPictureLabel), QAccessible::Name),
                          "No picture attached");
                EXPECT_EQ(user.Text(kPictureButton), kAttach);
                EXPECT_TRUE(user.HasFocus(kEdit));
            }
            user.Click(IDOK);
        });
        EXPECT_EQ(result, IDOK);
        EXPECT_EQ(message_, u"With a picture");
        EXPECT_EQ(picture_, removed ? u"" : large);
    }
}

// A picture of 10,000,000 bytes is attached; one byte more is refused with 10000 and
// attaches nothing; a cancelled file dialog changes nothing.
TEST_F(FacebookComposeTest, PictureOfAtMostTenMillionBytesIsAttached) {
    const std::u16string fits = WritePicture("fits.jpg", 10'000'000);
    const std::u16string tooLarge = WritePicture("large.jpg", 10'000'001);
    input_.message = u"Pictures";
    Compose([&](DialogUser& user) {
        EXPECT_EQ(user.Text(kPictureButton), kAttach);
        MessageBoxSeen seen;
        WhenFileDialogChooses(tooLarge);
        AnswerNextBox(IDOK, seen);
        user.Click(kPictureButton);
        ASSERT_TRUE(seen.shown);
        EXPECT_EQ(seen.textId, 10000u);
        EXPECT_EQ(seen.captionId, 0u);
        EXPECT_EQ(seen.type, MB_OK | MB_ICONINFORMATION);
        EXPECT_EQ(user.Text(kPictureLabel), "");
        EXPECT_EQ(user.Text(kPictureButton), kAttach);

        WhenDialogOpens(kFileDialogTemplate, [](DialogUser& files) { files.Click(IDCANCEL); });
        user.Click(kPictureButton);
        EXPECT_EQ(user.Text(kPictureLabel), "");

        WhenFileDialogChooses(fits);
        user.Click(kPictureButton);
        EXPECT_EQ(user.Text(kPictureLabel), Q(fits));
        EXPECT_EQ(user.Text(kPictureButton), kRemove);
        // The edit takes the focus when the dialog is active again (offscreen nothing
        // activates it after the file dialog).
        EXPECT_EQ(user.Control(kEdit)->window()->focusWidget(), user.Control(kEdit));
        user.Click(IDOK);
    });
    EXPECT_EQ(message_, u"Pictures");
    EXPECT_EQ(picture_, fits);
}

// A file that is not a JPEG, PNG or GIF by its first bytes is not attached: chosen, it is
// refused with a message; given by the host, it is dropped with the same message.
TEST_F(FacebookComposeTest, FileThatIsNoPictureIsNotAttached) {
    const std::u16string text = WriteFile("notes.jpg", "not a picture at all");
    input_.message = u"Text";
    Compose([&](DialogUser& user) {
        MessageBoxSeen seen;
        WhenFileDialogChooses(text);
        AnswerNextBox(IDOK, seen);
        user.Click(kPictureButton);
        EXPECT_EQ(seen.textId, 61109u);
        EXPECT_EQ(seen.type, static_cast<UINT>(MB_OK | MB_ICONEXCLAMATION));
        EXPECT_EQ(user.Text(kPictureLabel), "");
        EXPECT_EQ(user.Text(kPictureButton), kAttach);
        user.Click(IDOK);
    });
    EXPECT_EQ(picture_, u"");

    MessageBoxSeen seen;
    AnswerNextBox(IDOK, seen);
    input_.picture = text;
    Compose([](DialogUser& user) {
        EXPECT_EQ(user.Text(kPictureLabel), "");
        user.Click(IDOK);
    });
    EXPECT_EQ(seen.textId, 61109u);
    EXPECT_EQ(picture_, u"");
}

// Half a surrogate pair cannot be sent: OK says which character it is and keeps the dialog
// open, where a post would have failed with a network message.
TEST_F(FacebookComposeTest, UnpairedSurrogateIsNamedAtOk) {
    input_.message = std::u16string(u"ab\xD83D") + u"cd\U0001F600";
    const INT_PTR result = Compose([](DialogUser& user) {
        MessageBoxSeen seen;
        AnswerNextBox(IDOK, seen);
        user.Click(IDOK);
        ASSERT_TRUE(seen.shown);
        EXPECT_NE(seen.text.find(u"character 3 "), std::u16string::npos) << Narrow(seen.text);
        EXPECT_EQ(seen.type, static_cast<UINT>(MB_OK | MB_ICONEXCLAMATION));
        EXPECT_TRUE(user.IsOpen());
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(message_, u"");
}

// After OK the dialog gives what opens it again as the user left it, picture included; so
// opened, it shows the text as it was, beyond the launch message's cut.
TEST_F(FacebookComposeTest, TextAndPictureAsLeftComeBack) {
    const std::u16string picture = WritePicture("p.jpg", 100);
    input_ = {u"Hello\r\nthere ", picture, u"/doc.txt"};
    Compose([](DialogUser& user) { user.Click(IDOK); });
    EXPECT_EQ(left_.message, u"Hello\r\nthere ");
    EXPECT_EQ(left_.picture, picture);
    EXPECT_EQ(left_.document, u"/doc.txt");
    EXPECT_TRUE(left_.messageAsLeft);

    input_ = left_;
    Compose([&](DialogUser& user) {
        EXPECT_EQ(user.Text(kEdit), "Hello\nthere ");
        EXPECT_EQ(user.Text(kPictureLabel), Q(picture));
        user.Click(IDOK);
    });
    EXPECT_EQ(message_, u"Hello\r\nthere ");
    EXPECT_EQ(picture_, picture);
}

} // namespace
