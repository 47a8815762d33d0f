// The document link piece of both compose dialogs in a small host dialog: the user picks a
// document, inserts its link, and signs in to the publishing service when asked.
#include "DocumentLinkInsertion.h"

#include "DialogDriver.h"
#include "FacebookDialogs.h"
#include "HostileText.h"
#include "PublishServiceFixture.h"
#include "TwitterDialogs.h"

#include <ServiceSettingsWriter.h>
#include <TavBL.h>
#include <TextConversion.h>

#include <gmock/gmock.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QString>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>

namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

constexpr UINT kHostTemplate = 960;
constexpr UINT kSignInTemplate = 10027;
constexpr UINT kFileDialogTemplate = 431;
// Far beyond any real wait: only a dialog or box nobody answers takes this long.
constexpr int kHangMs = 120000;
constexpr char16_t kCurrentDocumentEntry[] = u"<Current document>";
constexpr char kBitlyLogin[] = "linklogin";
constexpr char kBitlyApiKey[] = "R_00112233445566778899aabbccddeeff";

HINSTANCE HostModule() {
    static const HINSTANCE module =
        TavLoadLibrary(QString::fromUtf8(TAV_HOST_MODULE).toStdU16String().c_str());
    return module;
}

// An environment variable set for the object's lifetime.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const QString& value)
        : name_(name), had_(qEnvironmentVariableIsSet(name)), previous_(qgetenv(name)) {
        qputenv(name, value.toUtf8());
    }
    ~ScopedVariable() {
        if (had_) {
            qputenv(name_, previous_);
        } else {
            qunsetenv(name_);
        }
    }

private:
    const char* name_;
    bool had_;
    QByteArray previous_;
};

// A test that waits for a dialog or box nobody answers fails after kHangMs instead of
// hanging: every modal window still open then is closed with Escape.
class GiveUpOnHang {
public:
    GiveUpOnHang() {
        timer_.setInterval(kHangMs);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            if (!gaveUp_) {
                ADD_FAILURE() << "a dialog or message box was left waiting";
                gaveUp_ = true;
                timer_.setInterval(100);
            }
            if (QWidget* modal = QApplication::activeModalWidget()) {
                QTest::keyClick(modal, Qt::Key_Escape);
            }
        });
        timer_.start();
    }

private:
    QTimer timer_;
    bool gaveUp_ = false;
};

// Stands in for a compose dialog: the piece's controls, its combo loaded with the data
// exchange and its buttons handled in the message map.
class ComposeHost : public CTavDialogEx {
public:
    ComposeHost(const DocumentLinkTraits& traits, std::u16string document,
                std::u16string& publishUserId, std::u16string& publishPassword)
        : CTavDialogEx(HostModule(), kHostTemplate),
          link(*this, traits, std::move(document), publishUserId, publishPassword) {}

    BOOL ProcessWindowMessage(HWND, UINT message, WPARAM wParam, LPARAM, LRESULT& result,
                              DWORD alreadyHandled) override {
        if (alreadyHandled == 0 && message == WM_COMMAND && link.OnCommand(wParam)) {
            result = 0;
            return TRUE;
        }
        return FALSE;
    }
    BOOL OnInitDialog() override {
        CTavDialogEx::OnInitDialog();
        link.OnInitDialog();
        return TRUE;
    }
    void DoDataExchange(CDataExchange* exchange) override {
        if (!exchange->m_bSaveAndValidate) {
            link.LoadDocumentCombo();
        }
    }

    DocumentLinkInsertion link;
};

// Types the credentials into the sign-in dialog when it opens and confirms them.
void SignInWhenAsked(const char16_t* userId, const char16_t* password, bool* asked = nullptr) {
    WhenDialogOpens(kSignInTemplate, [=](DialogUser& user) {
        if (asked != nullptr) {
            *asked = true;
        }
        user.Type(10039, Q(userId));
        user.Type(10040, Q(password));
        user.Click(IDOK);
    });
}

class DocumentLinkInsertionTest : public PublishServiceTest {
protected:
    void SetUp() override {
        PublishServiceTest::SetUp();
        Server().PointService(u"Bitly");
        WriteServiceString(u"BitlyLogin", Utf16(kBitlyLogin));
        WriteServiceString(u"BitlyApiKey", Utf16(kBitlyApiKey));
        Server().SetState(std::string(R"({"bitly_login": ")") + kBitlyLogin +
                          R"(", "bitly_api_key": ")" + kBitlyApiKey + R"("})");
        document_ = WriteDocument("Current report.txt", "the current document");
    }

    // Shows the host with `message` typed into the message edit, runs `user`, and gives the
    // message as the user saw it at the end (line breaks as "\n").
    std::u16string RunHost(const DocumentLinkTraits& traits, const QString& message,
                           const std::function<void(DialogUser&)>& user) {
        ComposeHost host(traits, document_, userId_, password_);
        std::u16string result;
        RunModal(host, [&](DialogUser& u) {
            // A final line break is typed with the Return key.
            const bool endsWithBreak = message.endsWith(u'\n');
            const QString text = endsWithBreak ? message.chopped(1) : message;
            if (!text.isEmpty()) {
                u.Type(traits.messageEdit, text);
            }
            if (endsWithBreak) {
                u.Press(traits.messageEdit, Qt::Key_Return);
            }
            user(u);
            result = u.Text(traits.messageEdit).toStdU16String();
        });
        return result;
    }

    std::string PublishedLink() const { return Server().Origin() + "/doc/41"; }
    std::string UploadedBytes() const {
        for (const JournalEntry& entry : Server().Journal()) {
            if (entry.method == "PUT") {
                return entry.body;
            }
        }
        return "(nothing uploaded)";
    }
    void StoreCredentials() {
        userId_ = kPublishUser;
        password_ = kPublishPassword;
    }

    std::u16string document_;
    std::u16string userId_;
    std::u16string password_;
};

TEST_F(DocumentLinkInsertionTest, TheComboOffersTheCurrentDocumentWhenThereIsOne) {
    for (const bool withDocument : {true, false}) {
        ComposeHost host(TwitterDialogs::kCompose.documentLink, withDocument ? document_ : u"",
                         userId_, password_);
        RunModal(host, [&](DialogUser& user) {
            auto* combo = user.ControlAs<QComboBox>(10009);
            ASSERT_NE(combo, nullptr);
            EXPECT_EQ(combo->count(), withDocument ? 1 : 0);
            EXPECT_EQ(user.Text(10009), withDocument ? Q(kCurrentDocumentEntry) : QString());
        });
    }
}

TEST_F(DocumentLinkInsertionTest, LinkGoesOnANewLineOnlyWhenTheMessageNeedsOne) {
    StoreCredentials();
    struct Case {
        const char* message;
        const char* before; // what precedes the link
    } cases[] = {
        {"Read this", "Read this\n"},
        {"Read this\n", "Read this\n"},
        {"", ""},
    };
    for (const Case& c : cases) {
        Server().SetState(R"({"publish_next_file_id": 41})");
        const std::u16string message =
            RunHost(FacebookDialogs::kCompose.documentLink, QString::fromUtf8(c.message),
                    [](DialogUser& user) { user.Click(1041); });
        EXPECT_EQ(Utf8(message), c.before + PublishedLink()) << c.message;
    }
}

TEST_F(DocumentLinkInsertionTest, TweetLinksAreShortenedAndKeptLongWhenThatFails) {
    StoreCredentials();
    std::u16string message = RunHost(TwitterDialogs::kCompose.documentLink, "Hi",
                                     [](DialogUser& user) { user.Click(10011); });
    EXPECT_THAT(Utf8(message), StartsWith("Hi\n" + Server().Origin() + "/short/"));
    EXPECT_EQ(Server().Journal().back().path, "/v3/shorten");
    EXPECT_THAT(Server().Journal().back().query, HasSubstr("doc%2f41"));

    Server().SetState(R"({"publish_next_file_id": 41})");
    Server().Fail(StandinFailure::Status("/v3/shorten", 500, "RATE_LIMIT_EXCEEDED"));
    message = RunHost(TwitterDialogs::kCompose.documentLink, "Hi",
                      [](DialogUser& user) { user.Click(10011); });
    EXPECT_EQ(Utf8(message), "Hi\n" + PublishedLink());
}

TEST_F(DocumentLinkInsertionTest, TheComboTextChoosesTheDocument) {
    StoreCredentials();
    const std::u16string other = WriteDocument("other.txt", "another file");
    struct Case {
        std::u16string typed;
        std::string uploaded;
    } cases[] = {
        {other, "another file"},
        // The entry's text typed by hand still means the current document.
        {kCurrentDocumentEntry, "the current document"},
    };
    for (const Case& c : cases) {
        Server().Reset();
        Server().SetState(R"({"publish_next_file_id": 41})");
        const std::u16string message =
            RunHost(FacebookDialogs::kCompose.documentLink, "", [&](DialogUser& user) {
                user.Retype(1039, Q(c.typed));
                user.Click(1041);
            });
        EXPECT_EQ(UploadedBytes(), c.uploaded);
        EXPECT_EQ(Utf8(message), PublishedLink());
    }
}

// Stored credentials are used without asking, even when wrong; the failed publish then says
// so instead of showing only as a missing link.
TEST_F(DocumentLinkInsertionTest, StoredCredentialsAreUsedWithoutAskingAndAFailureIsTold) {
    userId_ = kPublishUser;
    password_ = u"outdated";
    bool asked = false;
    SignInWhenAsked(kPublishUser, kPublishPassword, &asked);
    MessageBoxSeen seen;
    AnswerNextBox(IDOK, seen);
    const std::u16string message = RunHost(TwitterDialogs::kCompose.documentLink, "Hi",
                                           [](DialogUser& user) { user.Click(10011); });
    EXPECT_FALSE(asked);
    EXPECT_EQ(seen.textId, 61108u);
    EXPECT_EQ(seen.type, static_cast<UINT>(MB_OK | MB_ICONEXCLAMATION));
    EXPECT_EQ(message, u"Hi");
    ASSERT_EQ(Server().Journal().size(), 1u);
    EXPECT_EQ(Server().Journal().front().path, kSignInPath);
}

// A document that is not there (the host's unsaved one, a typed path) is told before any
// sign-in is asked for or anything is sent.
TEST_F(DocumentLinkInsertionTest, MissingDocumentIsToldBeforeAnythingIsSent) {
    const std::u16string gone = Utf16(Utf8(document_) + ".gone");
    document_ = u"/nowhere/Unsaved.qwd";
    for (const std::u16string& missing : {std::u16string(kCurrentDocumentEntry), gone}) {
        bool asked = false;
        SignInWhenAsked(kPublishUser, kPublishPassword, &asked);
        MessageBoxSeen seen;
        AnswerNextBox(IDOK, seen);
        const std::u16string message =
            RunHost(FacebookDialogs::kCompose.documentLink, "Hi", [&](DialogUser& user) {
                user.Retype(1039, Q(missing));
                user.Click(1041);
            });
        EXPECT_EQ(seen.textId, 61107u);
        EXPECT_FALSE(asked);
        EXPECT_EQ(message, u"Hi");
        EXPECT_TRUE(Server().Journal().empty());
    }
}

// Cancelling the sign-in check or the publish in the wait window inserts nothing and shows
// nothing more.
TEST_F(DocumentLinkInsertionTest, CancelledJobInsertsNothingAndSaysNothing) {
    for (const bool storedCredentials : {false, true}) {
        SCOPED_TRACE(storedCredentials);
        userId_ = storedCredentials ? kPublishUser : u"";
        password_ = storedCredentials ? kPublishPassword : u"";
        if (!storedCredentials) {
            SignInWhenAsked(kPublishUser, kPublishPassword);
        }
        Server().Fail(StandinFailure::Stall(kSignInPath, 5));
        MessageBoxSeen seen;
        AnswerNextBox(IDOK, seen);
        bool cancelled = false;
        CancelNextWait(cancelled);
        const std::u16string message = RunHost(TwitterDialogs::kCompose.documentLink, "Hi",
                                               [](DialogUser& user) { user.Click(10011); });
        EXPECT_TRUE(cancelled);
        EXPECT_FALSE(seen.shown);
        EXPECT_EQ(message, u"Hi");
    }
}

TEST_F(DocumentLinkInsertionTest, TypedCredentialsLastTheRunOnlyOnTheTweetSide) {
    struct Case {
        const DocumentLinkTraits& traits;
        bool askedAgain;
    } cases[] = {{TwitterDialogs::kCompose.documentLink, false},
                 {FacebookDialogs::kCompose.documentLink, true}};
    for (const Case& c : cases) {
        userId_.clear();
        password_.clear();
        bool askedFirst = false;
        bool askedSecond = false;
        SignInWhenAsked(kPublishUser, kPublishPassword, &askedFirst);
        SignInWhenAsked(kPublishUser, kPublishPassword, &askedSecond);
        Server().SetState(R"({"publish_next_file_id": 41})");
        const std::u16string message = RunHost(c.traits, "", [&](DialogUser& user) {
            user.Click(c.traits.insertLinkButton);
            user.Click(c.traits.insertLinkButton);
        });
        EXPECT_TRUE(askedFirst);
        EXPECT_EQ(askedSecond, c.askedAgain);
        // Two links, one per line.
        EXPECT_NE(message.find(u'\n'), std::u16string::npos);
        EXPECT_EQ(userId_, c.askedAgain ? u"" : kPublishUser);
        EXPECT_EQ(password_, c.askedAgain ? u"" : kPublishPassword);
    }
}

TEST_F(DocumentLinkInsertionTest, ACancelledOrRefusedSignInInsertsNothing) {
    WhenDialogOpens(kSignInTemplate, [](DialogUser& user) { user.Click(IDCANCEL); });
    std::u16string message = RunHost(TwitterDialogs::kCompose.documentLink, "Hi",
                                     [](DialogUser& user) { user.Click(10011); });
    EXPECT_EQ(message, u"Hi");
    EXPECT_TRUE(Server().Journal().empty());

    SignInWhenAsked(kPublishUser, u"wrong");
    MessageBoxSeen seen;
    AnswerNextBox(IDOK, seen);
    message = RunHost(TwitterDialogs::kCompose.documentLink, "Hi",
                      [](DialogUser& user) { user.Click(10011); });
    EXPECT_EQ(message, u"Hi");
    EXPECT_TRUE(seen.shown);
    EXPECT_EQ(seen.textId, 10019u);
    EXPECT_EQ(seen.captionId, 0u);
    EXPECT_EQ(seen.type, static_cast<UINT>(MB_OK | MB_ICONEXCLAMATION));
    EXPECT_TRUE(userId_.empty());
    EXPECT_EQ(Server().Journal().size(), 1u);
}

TEST_F(DocumentLinkInsertionTest, BrowseAddsTheChosenDocumentAndCancelLeavesTheComboAlone) {
    // The file dialog's home and data folders, and the machine settings that say whether the
    // full suite is installed.
    QTemporaryDir machine;
    ASSERT_TRUE(QDir(machine.path()).mkpath("home") && QDir(machine.path()).mkpath("data"));
    const ScopedVariable home("HOME", machine.filePath("home"));
    const ScopedVariable data("XDG_DATA_HOME", machine.filePath("data"));
    const ScopedVariable system("TAV_SYSTEM_CONFIG_DIR", machine.filePath("system"));
    StoreCredentials();
    const std::u16string other = WriteDocument("other report.txt", "another file");
    struct Case {
        const DocumentLinkTraits& traits;
        bool suiteInstalled;
        bool suiteTypesOffered; // filter 10014 rather than 10033
        bool chooses;           // else cancels
    } cases[] = {
        {TwitterDialogs::kCompose.documentLink, false, true, true},
        {TwitterDialogs::kCompose.documentLink, true, true, false},
        {FacebookDialogs::kCompose.documentLink, true, true, false},
        {FacebookDialogs::kCompose.documentLink, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "combo " << c.traits.documentCombo << ", suite "
                                        << c.suiteInstalled << ", chooses " << c.chooses);
        CTavRegistry shared(u"Software\\TAV\\Shared\\Common8.0", HKEY_LOCAL_MACHINE, 0);
        ASSERT_TRUE(shared.WriteDwordValue(nullptr, u"TavsuitePackage", c.suiteInstalled ? 1 : 0));
        Server().Reset();
        Server().SetState(R"({"publish_next_file_id": 41})");
        bool opened = false;
        WhenDialogOpens(kFileDialogTemplate, [&](DialogUser& user) {
            opened = true;
            EXPECT_EQ(user.Window()->windowTitle(), "Open Document");
            auto* types = user.ControlAs<QComboBox>(IDC_FD_FILETYPE);
            ASSERT_NE(types, nullptr);
            EXPECT_EQ(types->findText("Quill (*.qwd)") >= 0, c.suiteTypesOffered);
            if (c.chooses) {
                user.Retype(IDC_FD_FILENAME, Q(other));
                user.Click(IDOK);
            } else {
                user.Click(IDCANCEL);
            }
        });
        const GiveUpOnHang guard;
        const std::u16string message = RunHost(c.traits, "", [&](DialogUser& user) {
            user.Click(c.traits.browseButton);
            auto* combo = user.ControlAs<QComboBox>(c.traits.documentCombo);
            ASSERT_NE(combo, nullptr);
            EXPECT_EQ(combo->count(), c.chooses ? 2 : 1);
            EXPECT_EQ(user.Text(c.traits.documentCombo),
                      c.chooses ? Q(other) : Q(kCurrentDocumentEntry));
            // What the combo now shows is what gets published.
            user.Click(c.traits.insertLinkButton);
        });
        EXPECT_TRUE(opened);
        EXPECT_EQ(UploadedBytes(), c.chooses ? "another file" : "the current document");
        EXPECT_EQ(Utf8(message).rfind(Server().Origin(), 0), 0u) << Utf8(message);
    }
}

} // namespace

namespace {

// What the stand-in's journal shows of a header value: each byte as the character of that
// code (it reads header lines as Latin-1), in UTF-8.
std::string AsJournalText(const std::string& bytes) {
    return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size())).toStdString();
}

// The header line of that name a request carried, without the name; false when it carried
// none or more than one.
bool OnlyHeaderLine(const JournalEntry& entry, const std::string& name, std::string& value) {
    int found = 0;
    for (const std::string& line : entry.rawHeaders) {
        if (line.rfind(name + ":", 0) == 0) {
            value = line.substr(name.size() + 1);
            ++found;
        }
    }
    return found == 1;
}

} // namespace

// Credentials a user may type or paste into the sign-in dialog, by field: either nothing
// reaches the service, or the sign-in carries exactly what the edit showed, in its own
// header line. The service knows neither, so the refusal is told and nothing inserted.
TEST_F(DocumentLinkInsertionTest, HostileCredentialsAreSentAsShownOrNotAtAll) {
    for (const bool inUserId : {true, false}) {
        for (const HostileText& input : HostileTexts()) {
            SCOPED_TRACE(std::string(inUserId ? "user id: " : "password: ") + input.what);
            Server().Reset();
            std::u16string shown;
            WhenDialogOpens(kSignInTemplate, [&](DialogUser& user) {
                const int hostileEdit = inUserId ? 10039 : 10040;
                user.Type(inUserId ? 10040 : 10039, Q(inUserId ? kPublishPassword : kPublishUser));
                user.Paste(hostileEdit, Q(input.text));
                shown = U16(user.Text(hostileEdit));
                user.Click(IDOK);
            });
            MessageBoxSeen seen;
            AnswerNextBox(IDOK, seen);
            const std::u16string message = RunHost(TwitterDialogs::kCompose.documentLink, "Hi",
                                                   [](DialogUser& user) { user.Click(10011); });
            EXPECT_EQ(message, u"Hi");
            EXPECT_TRUE(seen.shown);
            EXPECT_TRUE(userId_.empty() && password_.empty());
            std::string bytes;
            const std::vector<JournalEntry> journal = Server().Journal();
            if (WideToUtf8(shown, bytes) != 0 ||
                shown.find_first_of(u"\r\n") != std::u16string::npos) {
                EXPECT_TRUE(journal.empty());
                continue;
            }
            ASSERT_EQ(journal.size(), 1u);
            std::string sent;
            EXPECT_TRUE(OnlyHeaderLine(journal.front(), inUserId ? "userid" : "userpw", sent));
            EXPECT_EQ(sent, AsJournalText(bytes));
        }
    }
}

// Document names a user may have go out whole in the upload's name line, encoded, so no
// line break or blank in them can end or split that line; the upload is the file.
TEST_F(DocumentLinkInsertionTest, DocumentNameArrivesWholeWhateverItHolds) {
    StoreCredentials();
    const std::string names[] = {
        "two\nlines.txt",
        "cr\r\nuid:1002.txt",
        "a;;b;.txt",
        "\xF0\x9F\x98\x80 smile.txt",
        "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D.txt",
        "\xE2\x80\xAEtxt.exe",
    };
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        Server().Reset();
        Server().SetState(R"({"publish_next_file_id": 41})");
        const std::u16string path = WriteDocument(name, "document " + name);
        const std::u16string message =
            RunHost(FacebookDialogs::kCompose.documentLink, "", [&](DialogUser& user) {
                user.Paste(1039, Q(path));
                user.Click(1041);
            });
        EXPECT_EQ(Utf8(message), PublishedLink());
        EXPECT_EQ(UploadedBytes(), "document " + name);
        for (const JournalEntry& entry : Server().Journal()) {
            std::string sent;
            if (entry.method != "PUT" || !OnlyHeaderLine(entry, "name", sent)) {
                EXPECT_NE(entry.method, "PUT") << "no single name line";
                continue;
            }
            EXPECT_EQ(sent.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"
                                             "0123456789%+-._~*"),
                      std::string::npos)
                << sent;
            std::replace(sent.begin(), sent.end(), '+', ' ');
            EXPECT_EQ(
                QByteArray::fromPercentEncoding(QByteArray::fromStdString(sent)).toStdString(),
                name);
        }
    }
}
