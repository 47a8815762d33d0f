// The Twitter flows of the staged program, started through tav-host and driven like a user
// with xdotool, against the stand-in services. Every wait has a limit, and a test that fails
// midway ends the program it started, so a fault never hangs the run or leaves windows behind.
#include "HostRun.h"
#include "ProgramDriver.h"
#include "ServiceSettingsWriter.h"
#include "StandinServer.h"
#include "TempConfigHome.h"
#include "TestBrowser.h"
#include "TwitterAccountStore.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

struct PostedStatus {
    std::string text;
    std::string screenName;
};

class TwitterProgramTest : public testing::Test {
protected:
    void SetUp() override {
        server_.PointService(u"TwitterWeb");
        server_.PointService(u"TwitterApi");
        server_.SetState(R"({"twitter_access_tokens": {
            "token-1": {"secret": "secret-1", "screen_name": "alice"},
            "token-2": {"secret": "secret-2", "screen_name": "bob"}}})");
    }

    // Account number 1 or 2 of those the stand-in knows.
    static TwitterAccount StoredAccount(int number, bool skipPrompt) {
        TwitterAccount account;
        account.screenName = number == 1 ? u"alice" : u"bob";
        account.password = u"Secret1";
        account.tokenKey = number == 1 ? u"token-1" : u"token-2";
        account.tokenSecret = number == 1 ? u"secret-1" : u"secret-2";
        account.skipPasswordPrompt = skipPrompt;
        return account;
    }

    static std::vector<std::string> PostLaunch(int account) {
        return {"--service", "1", "--action", "2", "--account", std::to_string(account)};
    }

    std::string Statuses() const { return server_.Control("GET", "/standin/twitter/statuses", ""); }

    static std::string StatusesJson(const std::vector<PostedStatus>& statuses) {
        std::string json = "[";
        for (const PostedStatus& status : statuses) {
            json += (json.size() > 1 ? ", " : "") + std::string("{\"text\": \"") + status.text +
                    "\", \"screen_name\": \"" + status.screenName + "\"}";
        }
        return json + "]";
    }

    int PostRequests() const {
        int count = 0;
        for (const JournalEntry& entry : server_.Journal()) {
            count += entry.path == "/statuses/update.xml";
        }
        return count;
    }

    // Types the status into the open compose dialog and sends it with OK (Return from the
    // document list, where Return means the default button).
    static void Compose(const std::string& dialog, const std::string& text) {
        TypeText(dialog, text);
        PressUntilClosed(dialog, "alt+d Return");
    }

    // The compose dialog sent and the post's outcome answered with the key given.
    static void ComposeAndAnswer(const std::string& text, const std::string& answer) {
        const std::string dialog = WaitForWindow("Tweet");
        ASSERT_NE(dialog, "");
        Compose(dialog, text);
        const std::string box = WaitForWindow("Post to Twitter");
        ASSERT_NE(box, "");
        PressKeys(box, answer);
    }

    TempConfigHome home_;
    StandinServer server_;
    TestBrowser browser_;
};

// The keyboard alone: the second account made current in the list (End, Alt+S, Return),
// then a tweet typed and sent with it (Alt+D, Return) and the outcome closed with Alt+N.
TEST_F(TwitterProgramTest, KeyboardAloneMakesAnAccountCurrentAndTweetsWithIt) {
    ASSERT_EQ(
        TwitterAccountStore::SaveAll({{0, StoredAccount(1, true)}, {1, StoredAccount(2, true)}}),
        0);
    TwitterAccountStore::SetCurrent(0);
    {
        HostRun host({"--service", "1", "--action", "1"});
        const std::string list = WaitForWindow("Twitter Accounts");
        ASSERT_NE(list, "");
        PressKeys(list, "End alt+s");
        ASSERT_TRUE(PressUntilClosed(list, "Return"));
        EXPECT_EQ(host.Wait(), 0);
    }
    EXPECT_EQ(TwitterAccountStore::GetCurrent(), 1);

    HostRun host({"--service", "1", "--action", "2"});
    ComposeAndAnswer("Typed and sent by keys", "alt+n");
    EXPECT_EQ(host.Wait(), 0);
    EXPECT_EQ(Statuses(), StatusesJson({{"Typed and sent by keys", "bob"}}));
}

// The watchdog ends the flow while its first message box waits for an answer.
TEST_F(TwitterProgramTest, ClosedHostWindowEndsThePostFlowWithoutWebEngine) {
    char pattern[] = "/tmp/tav-ld-debug.XXXXXX";
    const std::filesystem::path folder = mkdtemp(pattern);
    setenv("LD_DEBUG", "files", 1);
    setenv("LD_DEBUG_OUTPUT", (folder / "ld").c_str(), 1);
    HostRun host({"--service", "1", "--action", "2", "--close-after", "1"});
    unsetenv("LD_DEBUG");
    unsetenv("LD_DEBUG_OUTPUT");
    EXPECT_EQ(host.Wait(), 0);

    std::string loaded;
    for (const auto& file : std::filesystem::directory_iterator(folder)) {
        std::ifstream log(file.path());
        loaded.append(std::istreambuf_iterator<char>(log), std::istreambuf_iterator<char>());
    }
    std::filesystem::remove_all(folder);
    EXPECT_NE(loaded.find("libTavAtlExt80.so"), std::string::npos);
    EXPECT_EQ(loaded.find("libQt6WebEngine"), std::string::npos);
    EXPECT_EQ(Statuses(), "[]");
}

// The compose dialog opens without the network stack, which loads with the post.
TEST_F(TwitterProgramTest, NetworkLibrariesLoadWithThePostNotBefore) {
    ASSERT_EQ(TwitterAccountStore::SaveAll({{0, StoredAccount(1, true)}}), 0);
    HostRun host(PostLaunch(0));
    const std::string dialog = WaitForWindow("Tweet");
    ASSERT_NE(dialog, "");
    const std::string program = ProcessOf(dialog);
    ASSERT_NE(program, "");
    const char* const network[] = {"libcurl.so", "libssl.so", "libcrypto.so"};
    for (const char* library : network) {
        EXPECT_FALSE(ProcessMaps(program, library)) << library;
    }
    Compose(dialog, "Sent when the dialog closed");
    const std::string box = WaitForWindow("Post to Twitter");
    ASSERT_NE(box, "");
    for (const char* library : network) {
        EXPECT_TRUE(ProcessMaps(program, library)) << library;
    }
    PressKeys(box, "alt+n");
    EXPECT_EQ(host.Wait(), 0);
    EXPECT_EQ(Statuses(), StatusesJson({{"Sent when the dialog closed", "alice"}}));
}

TEST_F(TwitterProgramTest, DecliningToAddAnAccountEndsWithoutStoringOrPosting) {
    const TwitterAccountMap stored = {{0, StoredAccount(1, true)}};
    ASSERT_EQ(TwitterAccountStore::SaveAll(stored), 0);
    // One past the last account: no usable account.
    HostRun host(PostLaunch(1));
    const std::string box = WaitForWindow("Post to Twitter");
    ASSERT_NE(box, "");
    PressKeys(box, "alt+n");
    EXPECT_EQ(host.Wait(), 0);

    TwitterAccountMap after;
    EXPECT_EQ(TwitterAccountStore::LoadAll(after), 0);
    EXPECT_EQ(after, stored);
    EXPECT_EQ(Statuses(), "[]");
}

TEST_F(TwitterProgramTest, SkippedPasswordPromptGoesStraightToComposeAndPostsTheTypedText) {
    ASSERT_EQ(TwitterAccountStore::SaveAll({{0, StoredAccount(1, true)}}), 0);
    HostRun host(PostLaunch(0));
    ComposeAndAnswer("Hello from Quill", "alt+n");
    EXPECT_EQ(host.Wait(), 0);
    EXPECT_EQ(Statuses(), StatusesJson({{"Hello from Quill", "alice"}}));
    EXPECT_TRUE(browser_.Visits().empty());
}

// The launch names no account: the current one posts, after its own password prompt.
TEST_F(TwitterProgramTest, CurrentAccountPostsWhenTheLaunchNamesNone) {
    ASSERT_EQ(
        TwitterAccountStore::SaveAll({{0, StoredAccount(1, true)}, {1, StoredAccount(2, false)}}),
        0);
    ASSERT_EQ(TwitterAccountStore::SetCurrent(1), 0);
    HostRun host(PostLaunch(-1));
    const std::string prompt = WaitForWindow("Twitter Password");
    ASSERT_NE(prompt, "");
    TypeText(prompt, "Secret1");
    PressKeys(prompt, "Return");
    ComposeAndAnswer("Posted as the current account", "alt+n");
    EXPECT_EQ(host.Wait(), 0);
    EXPECT_EQ(Statuses(), StatusesJson({{"Posted as the current account", "bob"}}));
}

TEST_F(TwitterProgramTest, WrongPasswordAsksAgainAndCancelPostsNothing) {
    ASSERT_EQ(TwitterAccountStore::SaveAll({{0, StoredAccount(1, false)}}), 0);
    HostRun host(PostLaunch(0));
    const std::string prompt = WaitForWindow("Twitter Password");
    ASSERT_NE(prompt, "");
    TypeText(prompt, "Wrong1");
    PressKeys(prompt, "Return");
    const std::string box = WaitForWindow("Post to Twitter");
    ASSERT_NE(box, "");
    PressKeys(box, "Return");
    const std::string again = WaitForWindow("Twitter Password", prompt);
    ASSERT_NE(again, "");
    PressKeys(again, "Escape");
    EXPECT_EQ(host.Wait(), 0);
    EXPECT_EQ(PostRequests(), 0);
}

// Cancel ends the run at once: any further box would keep the program from ending.
TEST_F(TwitterProgramTest, CancelledComposePostsNothingAndShowsNothingMore) {
    ASSERT_EQ(TwitterAccountStore::SaveAll({{0, StoredAccount(1, true)}}), 0);
    HostRun host(PostLaunch(0));
    const std::string dialog = WaitForWindow("Tweet");
    ASSERT_NE(dialog, "");
    TypeText(dialog, "Never sent");
    PressKeys(dialog, "Escape");
    EXPECT_EQ(host.Wait(), 0);
    EXPECT_EQ(PostRequests(), 0);
}

// A post the service refuses, or whose reply breaks off or never comes (within the receive
// time-out): the failure box, which has only OK: Return closes it, nothing is opened, the
// stored account stays as it was and the compose dialog opens again.
TEST_F(TwitterProgramTest, FailedPostShowsTheFailureAndReturnsToCompose) {
    const TwitterAccountMap stored = {{0, StoredAccount(1, true)}};
    ASSERT_EQ(TwitterAccountStore::SaveAll(stored), 0);
    WriteServiceDword(u"ReceiveTimeoutSeconds", 2);
    const struct {
        const char* fault;
        StandinFailure failure;
    } cases[] = {
        {"refused", StandinFailure::Status("/statuses/update.xml", 500, "")},
        {"reset mid-body", StandinFailure::Reset("/statuses/update.xml")},
        {"stalled", StandinFailure::Stall("/statuses/update.xml", 30)},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.fault);
        server_.Reset();
        server_.Fail(test.failure);
        HostRun host(PostLaunch(0));
        ComposeAndAnswer(std::string("Post that meets a fault: ") + test.fault, "Return");
        // The compose dialog opens again with the text; Escape gives up.
        const std::string again = WaitForWindow("Tweet");
        ASSERT_NE(again, "");
        PressKeys(again, "Escape");
        EXPECT_EQ(host.Wait(), 0);
        EXPECT_EQ(PostRequests(), 1);
        TwitterAccountMap after;
        ASSERT_EQ(TwitterAccountStore::LoadAll(after), 0);
        EXPECT_EQ(after, stored);
    }
    EXPECT_TRUE(browser_.Visits().empty());
}

// Escape in the wait window of a post whose answer does not come gives it up at once: no
// failure box, the compose dialog again, and the run ends when the user leaves that. The
// answer and the receive time-out both lie beyond the test's waits: only Cancel ends it.
TEST_F(TwitterProgramTest, EscapeInTheWaitWindowGivesUpAStalledPostAtOnce) {
    ASSERT_EQ(TwitterAccountStore::SaveAll({{0, StoredAccount(1, true)}}), 0);
    WriteServiceDword(u"ReceiveTimeoutSeconds", 300);
    server_.Fail(StandinFailure::Stall("/statuses/update.xml", 120));
    HostRun host(PostLaunch(0));
    const std::string dialog = WaitForWindow("Tweet");
    ASSERT_NE(dialog, "");
    Compose(dialog, "Given up while waiting");
    const std::string wait = WaitForWindow("TavSNS");
    ASSERT_NE(wait, "");
    PressKeys(wait, "Escape");
    const std::string again = WaitForWindow("Tweet");
    ASSERT_NE(again, "");
    PressKeys(again, "Escape");
    EXPECT_EQ(host.Wait(), 0);
    EXPECT_EQ(PostRequests(), 1);
    EXPECT_EQ(Statuses(), "[]");
}

// After the failure box the compose dialog opens again with the text as it was: OK sends it.
TEST_F(TwitterProgramTest, RefusedPostCanBeSentAgainFromTheReopenedCompose) {
    ASSERT_EQ(TwitterAccountStore::SaveAll({{0, StoredAccount(1, true)}}), 0);
    server_.Fail(StandinFailure::Status("/statuses/update.xml", 500, ""));
    HostRun host(PostLaunch(0));
    ComposeAndAnswer("Refused by the service", "Return");
    const std::string again = WaitForWindow("Tweet");
    ASSERT_NE(again, "");
    ASSERT_TRUE(PressUntilClosed(again, "alt+d Return"));
    const std::string box = WaitForWindow("Post to Twitter");
    ASSERT_NE(box, "");
    PressKeys(box, "alt+n");
    EXPECT_EQ(host.Wait(), 0);
    EXPECT_EQ(PostRequests(), 2);
    EXPECT_EQ(Statuses(), StatusesJson({{"Refused by the service", "alice"}}));
}

// Yes on "posted" opens the user's own page, or the home page when it cannot be found.
TEST_F(TwitterProgramTest, AnsweringYesOpensTheUsersPageOrTheHomePage) {
    ASSERT_EQ(TwitterAccountStore::SaveAll({{0, StoredAccount(1, true)}}), 0);
    WriteServiceString(u"TwitterHomePage", u"http://127.0.0.1:1/home");
    struct Case {
        const char* name;
        bool profileFound;
        std::string opened;
    };
    const Case cases[] = {
        {"own page", true, server_.Origin() + "/@alice"},
        {"home page", false, "http://127.0.0.1:1/home"},
    };
    size_t visits = 0;
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        if (!test.profileFound) {
            server_.Fail(StandinFailure::Status("/1/account/verify_credentials.xml", 500, ""));
        }
        HostRun host(PostLaunch(0));
        ComposeAndAnswer(std::string("Then open the ") + test.name, "alt+y");
        EXPECT_EQ(host.Wait(), 0);
        const std::optional<BrowserVisit> visit = browser_.WaitForVisit(visits++);
        ASSERT_TRUE(visit.has_value());
        EXPECT_EQ(visit->url, test.opened);
    }
}

// A launch whose index is past the stored accounts: the account the user adds through the
// whole authorisation joins them, becomes current and posts.
TEST_F(TwitterProgramTest, StaleIndexKeepsTheStoredAccountsAndAddsTheNewOne) {
    const TwitterAccountMap stored = {{0, StoredAccount(1, false)}, {1, StoredAccount(2, false)}};
    ASSERT_EQ(TwitterAccountStore::SaveAll(stored), 0);
    HostRun host(PostLaunch(2));
    const std::string box = WaitForWindow("Post to Twitter");
    ASSERT_NE(box, "");
    PressKeys(box, "alt+y");

    const std::string dialog = WaitForWindow("Add Twitter Account");
    ASSERT_NE(dialog, "");
    // The two check boxes keep their defaults: no password prompt, no publishing account.
    PressKeys(dialog, "alt+w");
    TypeText(dialog, "Secret9");
    PressKeys(dialog, "alt+r");
    TypeText(dialog, "Secret9");
    PressKeys(dialog, "alt+o");
    const std::optional<BrowserVisit> page = browser_.WaitForVisit(0);
    ASSERT_TRUE(page.has_value());
    ASSERT_EQ(page->pin.size(), 7u) << page->url << " " << page->error;
    PressKeys(dialog, "alt+p");
    TypeText(dialog, page->pin);
    // Confirming moves the focus to the password, where Return means OK.
    PressKeys(dialog, "alt+c");
    ASSERT_TRUE(PressUntilClosed(dialog, "Return"));
    ComposeAndAnswer("First post of a new account", "alt+n");
    EXPECT_EQ(host.Wait(), 0);

    TwitterAccountMap after;
    ASSERT_EQ(TwitterAccountStore::LoadAll(after), 0);
    ASSERT_EQ(after.size(), 3u);
    EXPECT_EQ(after[0], stored.at(0));
    EXPECT_EQ(after[1], stored.at(1));
    EXPECT_EQ(after[2].screenName, u"tavtester");
    EXPECT_EQ(after[2].password, u"Secret9");
    EXPECT_TRUE(after[2].skipPasswordPrompt);
    EXPECT_EQ(TwitterAccountStore::GetCurrent(), 2);
    EXPECT_EQ(Statuses(), StatusesJson({{"First post of a new account", "tavtester"}}));
}

// The post's outcome, asked after the compose dialog closed, opens over the host's window
// (its owner), not in the screen's corner.
TEST_F(TwitterProgramTest, MessageAfterComposeOpensCentredOverTheHostWindow) {
    ASSERT_EQ(TwitterAccountStore::SaveAll({{0, StoredAccount(1, true)}}), 0);
    HostRun host(PostLaunch(0));
    const std::string dialog = WaitForWindow("Tweet");
    ASSERT_NE(dialog, "");
    Compose(dialog, "Asked over the host");
    const std::string box = WaitForWindow("Post to Twitter");
    ASSERT_NE(box, "");
    const std::string owner = OwnerWindowOf(box);
    ASSERT_EQ(owner, WaitForWindow("TavHost"));
    const WindowPlace hostPlace = PlaceOf(owner);
    const WindowPlace boxPlace = PlaceOf(box);
    ASSERT_GT(hostPlace.width, 0);
    EXPECT_NEAR(boxPlace.x + boxPlace.width / 2, hostPlace.x + hostPlace.width / 2, 10);
    EXPECT_NEAR(boxPlace.y + boxPlace.height / 2, hostPlace.y + hostPlace.height / 2, 10);
    PressKeys(box, "alt+n");
    EXPECT_EQ(host.Wait(), 0);
}

// A second launch while the first one's list is open: its list opens a cascade step down and
// right of the first, not exactly on top of it. Each closes with its own Escape.
TEST_F(TwitterProgramTest, SecondLaunchWhileOneIsOpenOpensOffsetFromIt) {
    ASSERT_EQ(TwitterAccountStore::SaveAll({{0, StoredAccount(1, true)}}), 0);
    HostRun first({"--service", "1", "--action", "1"});
    const std::string firstList = WaitForWindow("Twitter Accounts");
    ASSERT_NE(firstList, "");
    HostRun second({"--service", "1", "--action", "1"});
    const std::string secondList = WaitForWindow("Twitter Accounts", firstList);
    ASSERT_NE(secondList, "");
    const WindowPlace firstPlace = PlaceOf(firstList);
    const WindowPlace secondPlace = PlaceOf(secondList);
    EXPECT_EQ(secondPlace.x - firstPlace.x, 32);
    EXPECT_EQ(secondPlace.y - firstPlace.y, 32);
    PressKeys(secondList, "Escape");
    EXPECT_EQ(second.Wait(), 0);
    PressKeys(firstList, "Escape");
    EXPECT_EQ(first.Wait(), 0);
}

// By keys as a user: Set as Current is off on the current account (pressing it does
// nothing) and on once another row is selected.
TEST_F(TwitterProgramTest, SetAsCurrentByKeysMarksAnotherAccount) {
    ASSERT_EQ(
        TwitterAccountStore::SaveAll({{0, StoredAccount(1, true)}, {1, StoredAccount(2, true)}}),
        0);
    ASSERT_EQ(TwitterAccountStore::SetCurrent(0), 0);
    HostRun host({"--service", "1", "--action", "1"});
    const std::string list = WaitForWindow("Twitter Accounts");
    ASSERT_NE(list, "");
    // The access key clicks after a delay, which a following Return could beat: the second
    // press goes by Tab (list, Add, Edit, Delete, Set as Current) and Space.
    PressKeys(list, "alt+s Down Tab Tab Tab Tab space Return");
    EXPECT_EQ(host.Wait(), 0);
    EXPECT_EQ(TwitterAccountStore::GetCurrent(), 1);
}

TEST_F(TwitterProgramTest, ShowTwitterAccountsOpensTheAccountList) {
    ASSERT_EQ(TwitterAccountStore::SaveAll({{0, StoredAccount(1, true)}}), 0);
    HostRun host({"--service", "1", "--action", "1"});
    const std::string list = WaitForWindow("Twitter Accounts");
    ASSERT_NE(list, "");
    PressKeys(list, "Escape");
    EXPECT_EQ(host.Wait(), 0);
    EXPECT_EQ(server_.Journal().size(), 0u);
}

} // namespace
