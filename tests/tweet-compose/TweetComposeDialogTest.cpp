// The tweet compose and options dialogs, typed into and clicked like a user would, with
// the link and picture services played by the stand-ins.
#include "TweetComposeDialog.h"
#include "DialogDriver.h"
#include "ScreenReaderChecks.h"
#include "TwitterAccountStore.h"
#include "TwitterServicesFixture.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QRegularExpression>
#include <QTest>
#include <QUrl>

#include <filesystem>

#include <gtest/gtest.h>

namespace {

constexpr int kEdit = 10001;
constexpr int kShorten = 10002;
constexpr int kPicture = 10003;
constexpr int kOptions = 10004;
constexpr int kCounter = 10012;
constexpr int kDocumentCombo = 10009;
constexpr UINT kOptionsTemplate = 430;
constexpr UINT kFileDialogTemplate = 431;
constexpr int kFileNameBox = 20510;
constexpr int kTwitPicRadio = 10040;
constexpr int kTwiplRadio = 10041;
constexpr int kAutoShortenCheck = 4121;

const QString kLongLink = QStringLiteral("http://example.com/a/long/path");
// What pictures start with; the rest of a test picture is filler.
const std::string kPngStart("\x89PNG\r\n\x1A\n", 8);
const std::string kJpegStart = "\xFF\xD8\xFF\xE0";

// Counts the counter updates, so a test can tell one update from several.
class CountingComposeDialog : public TweetComposeDialog {
public:
    using TweetComposeDialog::TweetComposeDialog;
    int counterUpdates = 0;

protected:
    bool HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override {
        if (message == WM_TIMER) {
            ++counterUpdates;
        }
        return TweetComposeDialog::HandleMessage(message, wParam, lParam, result);
    }
};

class TweetComposeTest : public TwitterServicesTest {
protected:
    void SetUp() override {
        TwitterServicesTest::SetUp();
        account_.screenName = Widen(kScreenName);
        account_.tokenKey = Widen(kAccessToken);
        account_.tokenSecret = Widen(kTokenSecret);
    }

    // Shows the dialog for `input_` and runs `user` in it; the dialog's result.
    INT_PTR Compose(const std::function<void(DialogUser&)>& user) {
        CountingComposeDialog dialog(account_, 0, input_);
        const INT_PTR result = RunModal(dialog, [&](DialogUser& dialogUser) {
            current_ = &dialog;
            user(dialogUser);
        });
        current_ = nullptr;
        posted_ = dialog.MessageText();
        return result;
    }

    static bool CounterShows(DialogUser& user, const QString& text) {
        return QTest::qWaitFor([&] { return user.Text(kCounter) == text; }, 5000);
    }

    // What the stand-in shortener was asked to shorten, in order.
    std::vector<std::string> ShortenedLinks() const {
        std::vector<std::string> links;
        for (const JournalEntry& entry : Server().Journal()) {
            if (entry.path == "/v3/shorten") {
                const size_t start = entry.query.find("longUrl=");
                const size_t end = entry.query.find('&', start);
                links.push_back(
                    QUrl::fromPercentEncoding(
                        QByteArray::fromStdString(entry.query.substr(
                            start + 8, end == std::string::npos ? end : end - start - 8)))
                        .toStdString());
            }
        }
        return links;
    }

    // Requests by path; an upload is named after the picture service its headers speak.
    std::vector<std::string> Requests(size_t from = 0) const {
        std::vector<std::string> requests;
        const std::vector<JournalEntry> journal = Server().Journal();
        for (size_t i = from; i < journal.size(); ++i) {
            const JournalEntry& entry = journal[i];
            if (entry.path != "/2/upload.xml") {
                requests.push_back(entry.path);
            } else {
                requests.push_back(entry.HasHeader("X-OAUTH-SP-URL") ? "twipl" : "TwitPic");
            }
        }
        return requests;
    }

    // A short link the stand-in gives out looks like "http://127.0.0.1:<port>/short/<code>".
    static QString ShortLinkPattern() {
        return QStringLiteral("http://127\\.0\\.0\\.1:\\d+/short/\\w+");
    }

    TwitterAccount account_;
    ComposeInput input_;
    CountingComposeDialog* current_ = nullptr;
    std::u16string posted_;
};

TEST_F(TweetComposeTest, LaunchMessageIsCutTo140UnitsAndThenTrimmed) {
    input_.message = std::u16string(130, u'a') + std::u16string(20, u' ') + u"tail";
    input_.document = u"/home/user/report.qwd";
    const INT_PTR result = Compose([](DialogUser& user) {
        EXPECT_EQ(user.Text(kEdit), QString(130, u'a'));
        // The host's document is offered for a link, already chosen.
        const auto* documents = user.ControlAs<QComboBox>(kDocumentCombo);
        ASSERT_NE(documents, nullptr);
        EXPECT_EQ(documents->count(), 1);
        EXPECT_EQ(documents->currentIndex(), 0);
        EXPECT_TRUE(user.HasFocus(kEdit));
        EXPECT_TRUE(CounterShows(user, "130/140"));
        EXPECT_TRUE(user.IsEnabled(IDOK));
        // The caret is after the last unit: typing appends.
        QTest::keyClicks(user.Control(kEdit), "!");
        EXPECT_TRUE(CounterShows(user, "131/140"));
        user.Click(IDOK);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(posted_, std::u16string(130, u'a') + u"!");
}

TEST_F(TweetComposeTest, CounterIgnoresTrailingSpacesButOkRefusesThem) {
    input_.message = std::u16string(140, u'x');
    const INT_PTR result = Compose([](DialogUser& user) {
        user.Type(kEdit, "   ");
        EXPECT_TRUE(CounterShows(user, "140/140"));
        MessageBoxSeen seen;
        AnswerNextBox(IDOK, seen);
        user.Click(IDOK);
        ASSERT_TRUE(seen.shown);
        EXPECT_EQ(seen.text, u"A message can have at most 140 characters. Shorten the message to "
                             u"140 characters or fewer.");
        EXPECT_EQ(seen.caption, u"Post to Twitter");
        EXPECT_EQ(seen.type, MB_OK | MB_ICONEXCLAMATION);
        EXPECT_TRUE(user.IsOpen());

        user.Press(kEdit, Qt::Key_Backspace);
        user.Press(kEdit, Qt::Key_Backspace);
        user.Press(kEdit, Qt::Key_Backspace);
        user.Click(IDOK);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(posted_, std::u16string(140, u'x'));
}

TEST_F(TweetComposeTest, LineBreaksCountOneUnitAndAloneKeepOkDisabled) {
    const INT_PTR result = Compose([this](DialogUser& user) {
        ASSERT_TRUE(QTest::qWaitFor([&] { return current_->counterUpdates == 1; }, 5000));
        EXPECT_EQ(user.Text(kCounter), "0/140");
        EXPECT_FALSE(user.IsEnabled(IDOK));
        user.Press(kEdit, Qt::Key_Return);
        user.Press(kEdit, Qt::Key_Return);
        ASSERT_TRUE(QTest::qWaitFor([&] { return current_->counterUpdates == 2; }, 5000));
        EXPECT_EQ(user.Text(kCounter), "0/140");
        EXPECT_FALSE(user.IsEnabled(IDOK));

        // An emoji counts two units, a Korean syllable one; both come from the input method.
        user.Type(kEdit, "");
        QInputMethodEvent composed;
        composed.setCommitString(QString::fromUtf16(u"\U0001F600\uAC00"));
        QCoreApplication::sendEvent(user.Control(kEdit), &composed);
        EXPECT_TRUE(CounterShows(user, "5/140"));
        EXPECT_TRUE(user.IsEnabled(IDOK));
        user.Click(IDOK);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(posted_, u"  \U0001F600\uAC00");
}

TEST_F(TweetComposeTest, CounterUpdatesOnceAfterABurstOfTyping) {
    Compose([this](DialogUser& user) {
        // The start shows the counter once.
        ASSERT_TRUE(CounterShows(user, "0/140"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return current_->counterUpdates == 1; }, 5000));
        user.Type(kEdit, "twelve units");
        EXPECT_TRUE(CounterShows(user, "12/140"));
        // "12/140" alone is a bare number to a screen reader.
        EXPECT_EQ(AccessibleText(user.Control(kCounter), QAccessible::Name),
                  "Characters: 12 of 140");
        // The timer was killed by the update: nothing more comes.
        QTest::qWait(400);
        EXPECT_EQ(current_->counterUpdates, 2);
    });
}

TEST_F(TweetComposeTest, ShortenAllPrefixesWwwAndShortensOnlyLinksOver20Units) {
    input_.message = u"WWW.abcdefg.hi ftp://example.com/abc http://example.com/a www.x.y";
    Compose([](DialogUser& user) {
        user.Click(kShorten);
        const QStringList words = user.Text(kEdit).split(' ');
        ASSERT_EQ(words.size(), 4);
        EXPECT_TRUE(QRegularExpression("^" + ShortLinkPattern() + "$").match(words[0]).hasMatch());
        EXPECT_TRUE(QRegularExpression("^" + ShortLinkPattern() + "$").match(words[1]).hasMatch());
        EXPECT_EQ(words[2], "http://example.com/a");
        EXPECT_EQ(words[3], "http://www.x.y");
    });
    EXPECT_EQ(ShortenedLinks(),
              (std::vector<std::string>{"http://WWW.abcdefg.hi", "ftp://example.com/abc"}));
}

TEST_F(TweetComposeTest, FailedShorteningLeavesTheWholeTextAsItWas) {
    const std::u16string text = u"www.first-link.example http://example.com/second/link";
    input_.message = text;
    Server().Fail(Answer("/v3/shorten", 500, "RATE_LIMIT_EXCEEDED", 2));
    Compose([&](DialogUser& user) {
        user.Click(kShorten);
        EXPECT_EQ(user.Text(kEdit), Q(text));
        // Automatic shortening fails the same way: the line stays as typed.
        user.Type(kEdit, "");
        user.Press(kEdit, Qt::Key_Return);
        user.Type(kEdit, kLongLink + " ");
        EXPECT_EQ(user.Text(kEdit), Q(text) + "\n" + kLongLink + " ");
    });
}

TEST_F(TweetComposeTest, AutomaticShorteningLooksAtTheFirstWordOfTheCaretLine) {
    Compose([](DialogUser& user) {
        user.Type(kEdit, "look " + kLongLink + " ");
        EXPECT_EQ(user.Text(kEdit), "look " + kLongLink + " ");
        user.Press(kEdit, Qt::Key_Return);
        user.Type(kEdit, kLongLink + " ");
        const QStringList lines = user.Text(kEdit).split('\n');
        ASSERT_EQ(lines.size(), 2);
        EXPECT_EQ(lines[0], "look " + kLongLink + " ");
        EXPECT_TRUE(QRegularExpression("^" + ShortLinkPattern() + " $").match(lines[1]).hasMatch())
            << lines[1].toStdString();
        // The caret stays behind the shortened link: typing goes on there.
        QTest::keyClicks(user.Control(kEdit), "more");
        EXPECT_TRUE(user.Text(kEdit).endsWith(" more"));
    });
    EXPECT_EQ(ShortenedLinks(), std::vector<std::string>{kLongLink.toStdString()});
}

TEST_F(TweetComposeTest, OptionsAreStoredOnTheirOkEvenWhenTheTweetIsCancelled) {
    TwitterAccountStore::WriteOptions(0, 1);
    const INT_PTR result = Compose([](DialogUser& user) {
        WhenDialogOpens(kOptionsTemplate, [](DialogUser& options) {
            EXPECT_TRUE(options.IsChecked(kTwitPicRadio));
            EXPECT_TRUE(options.IsChecked(kAutoShortenCheck));
            options.Click(kTwiplRadio);
            options.Click(kAutoShortenCheck);
            options.Click(IDOK);
        });
        user.Click(kOptions);
        // Automatic shortening is off at once.
        user.Type(kEdit, kLongLink + " ");
        EXPECT_EQ(user.Text(kEdit), kLongLink + " ");
        user.Click(IDCANCEL);
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(posted_, u"");
    DWORD service = 7;
    DWORD autoShorten = 7;
    TwitterAccountStore::ReadOptions(service, autoShorten);
    EXPECT_EQ(service, 1u);
    EXPECT_EQ(autoShorten, 0u);

    // The next dialog shows what was stored; Cancel there keeps it.
    Compose([](DialogUser& user) {
        WhenDialogOpens(kOptionsTemplate, [](DialogUser& options) {
            EXPECT_TRUE(options.IsChecked(kTwiplRadio));
            EXPECT_FALSE(options.IsChecked(kAutoShortenCheck));
            options.Click(kTwitPicRadio);
            options.Click(IDCANCEL);
        });
        user.Click(kOptions);
    });
    TwitterAccountStore::ReadOptions(service, autoShorten);
    EXPECT_EQ(service, 1u);
    EXPECT_EQ(autoShorten, 0u);
}

TEST_F(TweetComposeTest, LaunchImageLinkIsThereWhenTheDialogOpens) {
    struct Case {
        DWORD storedService;
        const char* uploadedTo;
    };
    // A stored service other than 0 or 1 means TwitPic.
    const Case cases[] = {{1, "twipl"}, {7, "TwitPic"}, {0, "TwitPic"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.storedService);
        const size_t before = Server().Journal().size();
        TwitterAccountStore::WriteOptions(c.storedService, 1);
        input_.message = u"Look\r\n";
        input_.picture = WritePicture("launch.png", kPngStart + "picture");
        Compose([](DialogUser& user) {
            EXPECT_TRUE(QRegularExpression("^Look\\n" + ShortLinkPattern() + "$")
                            .match(user.Text(kEdit))
                            .hasMatch())
                << user.Text(kEdit).toStdString();
        });
        EXPECT_EQ(Requests(before), (std::vector<std::string>{c.uploadedTo, "/v3/shorten"}));
    }
}

TEST_F(TweetComposeTest, PictureOfAtMostTenMillionBytesIsUploadedAndLinked) {
    const std::u16string fits =
        WritePicture("fits.jpg", kJpegStart + std::string(10'000'000 - kJpegStart.size(), 'p'));
    const std::u16string tooLarge = WritePicture("large.jpg", std::string(10'000'001, 'p'));
    // Over 4 GiB: its size must not be taken modulo 2^32 (that would be 5 bytes).
    const std::u16string huge = WritePicture("huge.jpg", "");
    std::filesystem::resize_file(std::filesystem::path(huge), (uint64_t{1} << 32) + 5);
    input_.message = u"Pictures";
    Compose([&](DialogUser& user) {
        const auto choose = [](const std::u16string& path) {
            WhenDialogOpens(kFileDialogTemplate, [path](DialogUser& files) {
                files.Retype(kFileNameBox, Q(path));
                files.Click(IDOK);
            });
        };
        for (const std::u16string& refused : {tooLarge, huge}) {
            MessageBoxSeen seen;
            choose(refused);
            AnswerNextBox(IDOK, seen);
            user.Click(kPicture);
            ASSERT_TRUE(seen.shown);
            EXPECT_EQ(seen.textId, 10000u);
            EXPECT_EQ(seen.captionId, 0u);
            EXPECT_EQ(seen.type, MB_OK | MB_ICONINFORMATION);
            EXPECT_EQ(user.Text(kEdit), "Pictures");
        }
        EXPECT_TRUE(Server().Journal().empty());

        choose(fits);
        user.Click(kPicture);
        EXPECT_TRUE(QRegularExpression("^Pictures\\n" + ShortLinkPattern() + "$")
                        .match(user.Text(kEdit))
                        .hasMatch())
            << user.Text(kEdit).toStdString();
    });
    EXPECT_EQ(Requests(), (std::vector<std::string>{"TwitPic", "/v3/shorten"}));
}

// An upload or a shortening that fails inserts nothing and says which failed; one the user
// cancels in the wait window inserts nothing and says nothing.
TEST_F(TweetComposeTest, PictureThatCannotBeLinkedIsToldUnlessCancelled) {
    const std::u16string picture = WritePicture("pic.png", kPngStart);
    const struct {
        const char* name;
        StandinFailure failure;
        bool cancel;
        UINT told;
    } cases[] = {
        {"upload failed", Answer("/2/upload.xml", 500, "<errors/>"), false, 61105},
        {"shortening failed", Answer("/v3/shorten", 500, "RATE_LIMIT_EXCEEDED"), false, 61106},
        {"upload cancelled", StandinFailure::Stall("/2/upload.xml", 5), true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        input_.message = u"Text";
        Server().Fail(c.failure);
        Compose([&](DialogUser& user) {
            WhenDialogOpens(kFileDialogTemplate, [&](DialogUser& files) {
                files.Retype(kFileNameBox, Q(picture));
                files.Click(IDOK);
            });
            MessageBoxSeen seen;
            AnswerNextBox(IDOK, seen);
            bool cancelled = false;
            if (c.cancel) {
                CancelNextWait(cancelled);
            }
            user.Click(kPicture);
            EXPECT_EQ(cancelled, c.cancel);
            EXPECT_EQ(seen.shown, c.told != 0);
            EXPECT_EQ(seen.textId, c.told);
            EXPECT_EQ(user.Text(kEdit), "Text");
        });
    }
}

// A file that is not a JPEG, PNG or GIF by its first bytes is refused with a message before
// anything is sent, whether chosen or given by the host.
TEST_F(TweetComposeTest, FileThatIsNoPictureIsRefusedBeforeAnythingIsSent) {
    const std::u16string text = WritePicture("notes.png", "just some text");
    const std::u16string bitmap = WritePicture("photo.jpg", "BM6\0\0\0");
    for (const std::u16string& path : {text, bitmap}) {
        input_ = {u"Text", u"", u""};
        Compose([&](DialogUser& user) {
            WhenDialogOpens(kFileDialogTemplate, [&](DialogUser& files) {
                files.Retype(kFileNameBox, Q(path));
                files.Click(IDOK);
            });
            MessageBoxSeen seen;
            AnswerNextBox(IDOK, seen);
            user.Click(kPicture);
            EXPECT_EQ(seen.textId, 61109u);
            EXPECT_EQ(seen.type, static_cast<UINT>(MB_OK | MB_ICONEXCLAMATION));
            EXPECT_EQ(user.Text(kEdit), "Text");
        });

        MessageBoxSeen seen;
        AnswerNextBox(IDOK, seen);
        input_ = {u"Launch", path, u""};
        Compose([&](DialogUser& user) { EXPECT_EQ(user.Text(kEdit), "Launch"); });
        EXPECT_EQ(seen.textId, 61109u);
    }
    EXPECT_TRUE(Server().Journal().empty());
}

// Opened again after a post that did not go out, the dialog shows the text exactly as the
// user left it, not cut or trimmed like the host's message, and links nothing again.
TEST_F(TweetComposeTest, TextAsLeftComesBackAsItWas) {
    ComposeInput left;
    {
        CountingComposeDialog dialog(account_, 0, {u"  spaced\r\nout  ", u"", u"/doc.txt", true});
        EXPECT_EQ(RunModal(dialog,
                           [](DialogUser& user) {
                               EXPECT_EQ(user.Text(kEdit), "  spaced\nout  ");
                               user.Click(IDOK);
                           }),
                  IDOK);
        left = dialog.AsLeft();
    }
    EXPECT_EQ(left.message, u"  spaced\r\nout  ");
    EXPECT_EQ(left.picture, u"");
    EXPECT_EQ(left.document, u"/doc.txt");
    EXPECT_TRUE(left.messageAsLeft);
    EXPECT_TRUE(Server().Journal().empty());
}

} // namespace

namespace {

// The file name the picture's part of an upload carried, its bytes as sent; "" when no
// upload came.
std::string UploadedFileName(const std::vector<JournalEntry>& journal) {
    for (const JournalEntry& entry : journal) {
        if (entry.path != "/2/upload.xml") {
            continue;
        }
        const std::string mark = "name=\"media\"; filename=\"";
        const size_t start = entry.body.find(mark);
        const size_t end = entry.body.find("\";\r\n", start);
        return start == std::string::npos || end == std::string::npos
                   ? "(no picture part)"
                   : entry.body.substr(start + mark.size(), end - start - mark.size());
    }
    return "";
}

} // namespace

// The host's picture goes out under exactly its own name; a name a quoted part header cannot
// carry (a line break, a quote) is not sent at all and the failed upload is told.
TEST_F(TweetComposeTest, PictureNameIsUploadedAsItIsOrNothingIsSent) {
    const std::string names[] = {
        "two\nlines.png",       "quote\".png",         "a;;b;.png", "\xF0\x9F\x98\x80 smile.png",
        "\xD7\xA9\xD7\x9C.png", "\xE2\x80\xAEgnp.png",
    };
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        Server().Reset();
        const bool sendable = name.find_first_of("\n\"") == std::string::npos;
        input_.message = u"Look";
        input_.picture = QString::fromStdString(WriteFile(name, kPngStart)).toStdU16String();
        MessageBoxSeen seen;
        if (!sendable) {
            AnswerNextBox(IDOK, seen);
        }
        Compose([](DialogUser&) {});
        const std::string sent = UploadedFileName(Server().Journal());
        if (!sendable) {
            EXPECT_EQ(seen.textId, 61105u);
            EXPECT_EQ(sent, "");
            continue;
        }
        EXPECT_EQ(sent, name);
    }
}
