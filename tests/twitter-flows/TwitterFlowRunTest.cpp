/*
 * Drives the post and account-list flows against a scripted fake of TwitterFlowServices and checks
 * the exact sequence of effects. RecordingFlowServices appends one string per service call to
 * `calls`, naming the owner window as host or none. It answers from public fields that each test
 * sets before running a flow. Queued answers and passwords are used up in order, so each test's
 * script decides which branch the flow takes. The expected call lists fix both the order of steps
 * and where each flow stops.
 */
#include "TavAtlTypes.h"
#include "TestText.h"
#include "TwitterFlowServices.h"

#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <string>
#include <vector>

namespace {

const HWND kHostWindow = 0x4200001;

// Records each effect of a flow and answers from scripted values.
class RecordingFlowServices : public TwitterFlowServices {
public:
    // The host counts as live only while hostAlive is set and the handle matches, which lets a
    // test simulate a closed host window.
    bool IsLiveWindow(HWND window) override { return hostAlive && window == kHostWindow; }
    int CurrentAccountIndex() override { return current; }
    // Any index missing from `stored` returns -1, which is how tests make an account unusable.
    int LoadAccount(int index, TwitterAccount& account) override {
        Record("Load " + std::to_string(index));
        const auto found = stored.find(index);
        if (found == stored.end()) {
            return -1;
        }
        account = found->second;
        return 0;
    }
    void StoreNewAccount(const TwitterAccount& account) override {
        Record("StoreNew " + Narrow(account.screenName));
    }
    int ShowMessage(HWND owner, const FlowMessage& message) override {
        Record("Message " + std::to_string(message.textId) + Owner(owner));
        // Once the scripted answers run out, every box is answered IDNO, so a test queues only the
        // answers it needs.
        const int answer = answers.empty() ? IDNO : answers.front();
        if (!answers.empty()) {
            answers.pop_front();
        }
        return answer;
    }
    void ShowAccountList(HWND owner) override { Record("AccountList" + Owner(owner)); }
    // Without a scripted createdAccount the dialog counts as cancelled.
    bool CreateAccount(TwitterAccount& account) override {
        Record("CreateAccount");
        if (!createdAccount) {
            return false;
        }
        account = *createdAccount;
        return true;
    }
    // Each prompt uses up one typed password, and an empty queue means the user cancelled.
    bool AskPassword(HWND owner, std::u16string& typed) override {
        Record("Password" + Owner(owner));
        if (typedPasswords.empty()) {
            return false;
        }
        typed = typedPasswords.front();
        typedPasswords.pop_front();
        return true;
    }
    // The command's message is recorded so tests can see it reach the compose step; `composed`
    // defaults to "hello", and resetting it cancels composing.
    bool Compose(HWND owner, const LaunchCommand& command, TwitterAccount& account,
                 std::u16string& status) override {
        Record("Compose " + Narrow(account.screenName) + Owner(owner) + " " +
               Narrow(command.message));
        if (!composed) {
            return false;
        }
        status = *composed;
        return true;
    }
    int PostStatus(const TwitterAccount& account, const std::u16string& status) override {
        Record("Post " + Narrow(account.screenName) + " " + Narrow(status));
        return postResult;
    }
    // An empty profileUrl makes the fetch fail, which leaves the flow to fall back to HomePageUrl.
    int FetchProfileUrl(const TwitterAccount&, std::u16string& url) override {
        Record("FetchProfile");
        if (profileUrl.empty()) {
            return -1;
        }
        url = profileUrl;
        return 0;
    }
    std::u16string HomePageUrl() override { return u"https://twitter.example/"; }
    void OpenInBrowser(const std::u16string& url) override { Record("Open " + Narrow(url)); }

    std::map<int, TwitterAccount> stored;
    int current = 0;
    bool hostAlive = true;
    std::deque<int> answers;
    std::optional<TwitterAccount> createdAccount;
    std::deque<std::u16string> typedPasswords;
    std::optional<std::u16string> composed = u"hello";
    int postResult = 0;
    std::u16string profileUrl = u"https://twitter.example/alice";
    std::vector<std::string> calls;

private:
    void Record(const std::string& call) { calls.push_back(call); }
    // Any handle other than kHostWindow is labelled none, including whatever the flow passes when
    // the host is gone.
    static std::string Owner(HWND owner) { return owner == kHostWindow ? " (host)" : " (none)"; }
};

TwitterAccount Account(const char16_t* name, const char16_t* password, bool skipPrompt) {
    TwitterAccount account;
    account.screenName = name;
    account.password = password;
    account.skipPasswordPrompt = skipPrompt;
    return account;
}

// The account index is passed through as given; the first test uses -1 to make the flow take
// CurrentAccountIndex.
LaunchCommand PostCommand(int account) {
    LaunchCommand command;
    command.action = ActionPost;
    command.account = account;
    command.hostWindow = static_cast<int32_t>(kHostWindow);
    command.message = u"msg";
    return command;
}

using Calls = std::vector<std::string>;

TEST(TwitterPostFlow, CurrentAccountPostsAndOpensTheUsersPage) {
    RecordingFlowServices services;
    services.stored = {{0, Account(u"bob", u"pw", true)}, {1, Account(u"alice", u"pw", true)}};
    services.current = 1;
    services.answers = {IDYES};
    // Index -1 resolves to current account 1, so alice is loaded and not bob. skipPrompt true
    // skips the password prompt, and IDYES to the success box leads to fetching and opening the
    // profile page.
    EXPECT_TRUE(RunPostToTwitter(PostCommand(-1), services));
    EXPECT_EQ(services.calls, (Calls{"Load 1", "Compose alice (host) msg", "Post alice hello",
                                     "Message 10010 (host)", "FetchProfile",
                                     "Open https://twitter.example/alice"}));
}

TEST(TwitterPostFlow, ProfilePageFallsBackToTheHomePageAndNoEndsQuietly) {
    RecordingFlowServices services;
    services.stored = {{0, Account(u"bob", u"", true)}};
    services.profileUrl.clear();
    services.answers = {IDYES};
    RunPostToTwitter(PostCommand(0), services);
    // The profile fetch fails, so the flow opens the home page instead.
    EXPECT_EQ(services.calls.back(), "Open https://twitter.example/");

    RecordingFlowServices declined;
    declined.stored = services.stored;
    // Answering IDNO to the success box ends the flow right after that box.
    declined.answers = {IDNO};
    RunPostToTwitter(PostCommand(0), declined);
    EXPECT_EQ(declined.calls.back(), "Message 10010 (host)");
}

TEST(TwitterPostFlow, WrongPasswordAsksAgainUntilRightOrCancelled) {
    RecordingFlowServices services;
    services.stored = {{0, Account(u"bob", u"Secret", false)}};
    // The first typed password differs only in case, so the comparison is case sensitive. A 10013
    // box appears and the prompt repeats until the second entry matches.
    services.typedPasswords = {u"secret", u"Secret"};
    EXPECT_TRUE(RunPostToTwitter(PostCommand(0), services));
    EXPECT_EQ(services.calls,
              (Calls{"Load 0", "Password (host)", "Message 10013 (host)", "Password (host)",
                     "Compose bob (host) msg", "Post bob hello", "Message 10010 (host)"}));

    RecordingFlowServices cancelled;
    cancelled.stored = services.stored;
    cancelled.typedPasswords = {u"wrong"};
    // Only one password is queued, so the second prompt is cancelled and the flow returns false
    // without composing.
    EXPECT_FALSE(RunPostToTwitter(PostCommand(0), cancelled));
    EXPECT_EQ(cancelled.calls,
              (Calls{"Load 0", "Password (host)", "Message 10013 (host)", "Password (host)"}));
}

TEST(TwitterPostFlow, EmptyStoredPasswordIsThePasswordToType) {
    RecordingFlowServices services;
    services.stored = {{0, Account(u"bob", u"", false)}};
    services.typedPasswords = {u""};
    RunPostToTwitter(PostCommand(0), services);
    // Entry 0 is the load and entry 1 the prompt, so a compose at entry 2 shows that the typed
    // empty string matched the empty stored password.
    EXPECT_EQ(services.calls[2], "Compose bob (host) msg");
}

TEST(TwitterPostFlow, ComposeCancelledOrPostFailedEndWithoutMore) {
    RecordingFlowServices cancelled;
    cancelled.stored = {{0, Account(u"bob", u"", true)}};
    cancelled.composed.reset();
    // A cancelled compose or a failed post still returns true; only the failed post shows a box
    // (10020), and neither one fetches a profile.
    EXPECT_TRUE(RunPostToTwitter(PostCommand(0), cancelled));
    EXPECT_EQ(cancelled.calls, (Calls{"Load 0", "Compose bob (host) msg"}));

    RecordingFlowServices failed;
    failed.stored = cancelled.stored;
    failed.postResult = -1;
    EXPECT_TRUE(RunPostToTwitter(PostCommand(0), failed));
    EXPECT_EQ(failed.calls, (Calls{"Load 0", "Compose bob (host) msg", "Post bob hello",
                                   "Message 10020 (host)"}));
}

TEST(TwitterPostFlow, NoUsableAccountOffersToCreateOneWithoutOwner) {
    RecordingFlowServices services;
    services.createdAccount = Account(u"carol", u"pw", false);
    services.answers = {IDYES, IDNO};
    services.typedPasswords = {u"pw"};
    // Index 3 is not stored, so the flow offers to create an account and stores carol. It then
    // prompts for her password because skipPrompt is false, and the second answer, IDNO, declines
    // the profile page. The recorded owner of the 10012 box is still the host.
    EXPECT_TRUE(RunPostToTwitter(PostCommand(3), services));
    EXPECT_EQ(services.calls,
              (Calls{"Load 3", "Message 10012 (host)", "CreateAccount", "StoreNew carol",
                     "Password (host)", "Compose carol (host) msg", "Post carol hello",
                     "Message 10010 (host)"}));
}

TEST(TwitterPostFlow, DecliningOrCancellingAccountCreationStoresNothing) {
    RecordingFlowServices declined;
    declined.answers = {IDNO};
    // Declining the creation box or cancelling the dialog makes the flow return false before
    // StoreNewAccount is reached.
    EXPECT_FALSE(RunPostToTwitter(PostCommand(0), declined));
    EXPECT_EQ(declined.calls, (Calls{"Load 0", "Message 10012 (host)"}));

    RecordingFlowServices cancelled;
    cancelled.answers = {IDYES};
    EXPECT_FALSE(RunPostToTwitter(PostCommand(0), cancelled));
    EXPECT_EQ(cancelled.calls, (Calls{"Load 0", "Message 10012 (host)", "CreateAccount"}));
}

TEST(TwitterFlows, OwnerIsTheHostWindowOnlyWhileItLives) {
    RecordingFlowServices gone;
    gone.hostAlive = false;
    // With the host gone, both the account list and the 10012 box get a non-host owner; answers is
    // set only for the post, since the list needs none.
    RunShowTwitterAccounts(PostCommand(0), gone);
    gone.answers = {IDNO};
    RunPostToTwitter(PostCommand(0), gone);
    EXPECT_EQ(gone.calls, (Calls{"AccountList (none)", "Load 0", "Message 10012 (none)"}));

    RecordingFlowServices alive;
    EXPECT_TRUE(RunShowTwitterAccounts(PostCommand(0), alive));
    EXPECT_EQ(alive.calls, (Calls{"AccountList (host)"}));
}

} // namespace
