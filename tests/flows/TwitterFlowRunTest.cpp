/*
 * Runs RunPostToTwitter and RunShowAccounts against a recording fake and compares the ordered
 * calls each run makes. The fake answers from scripted values: stored accounts, box answers, typed
 * passwords, composed texts, the post's result and the profile lookup, so each test sets only what
 * its path needs. Numbers in the expected "Message" lines are the text ids of the flow's message
 * table, and "(host)" or "(none)" shows whether the dialog was owned by kHostWindow.
 */
#include "FlowCore.h"
#include "RecordingFlowServices.h"

#include <gtest/gtest.h>

namespace {

// The shared effects as the core's fake records them, and the post's own.
class RecordingTwitterServices : public RecordingFlowServices<TwitterFlowServices> {
public:
    // Records the account and the draft as the dialog opened with it, then takes the next scripted
    // text as the status; an empty queue means the user cancelled.
    bool Compose(HWND owner, ComposeInput& draft, TwitterAccount& account,
                 std::u16string& status) override {
        Record("Compose " + Narrow(account.screenName) + Owner(owner) + " " + Draft(draft));
        if (composed.empty()) {
            return false;
        }
        status = composed.front();
        composed.pop_front();
        // The dialog holds the text, with its picture's link in it.
        draft = {status, u"", draft.document, true};
        return true;
    }
    // Returns the scripted result unchanged: 0 leads to box 10010, -1 to box 10020, kJobCancelled
    // to no box.
    int PostStatus(const TwitterAccount& account, const std::u16string& status) override {
        Record("Post " + Narrow(account.screenName) + " " + Narrow(status));
        return postResult;
    }
    // A nonzero result comes back without touching `url`; -1 makes the flow fall back to
    // HomePageUrl, kJobCancelled makes it open nothing.
    int FetchProfileUrl(const TwitterAccount&, std::u16string& url) override {
        Record("FetchProfile");
        if (profileResult != 0) {
            return profileResult;
        }
        url = profileUrl;
        return 0;
    }
    std::u16string HomePageUrl() override { return u"https://twitter.example/"; }

    // What each compose dialog gives in turn; cancelled once they run out.
    std::deque<std::u16string> composed = {u"hello"};
    int postResult = 0;
    std::u16string profileUrl = u"https://twitter.example/alice";
    int profileResult = 0;
};

// Builds a Twitter account from its screen name, password and whether the password prompt is
// skipped.
constexpr auto Account = MakeAccount<TwitterAccount>;

// An account of -1 asks the flow for the current account, and "msg" is the draft text the first
// compose dialog records.
LaunchCommand PostCommand(int account) {
    LaunchCommand command;
    command.action = ActionPost;
    command.account = account;
    command.hostWindow = static_cast<int32_t>(kHostWindow);
    command.message = u"msg";
    return command;
}

// With current set to 1 and account -1, the flow loads index 1; IDYES answers box 10010 and leads
// to the profile fetch and open.
TEST(TwitterPostFlow, CurrentAccountPostsAndOpensTheUsersPage) {
    RecordingTwitterServices services;
    services.stored = {{0, Account("bob", u"pw", true)}, {1, Account("alice", u"pw", true)}};
    services.current = 1;
    services.answers = {IDYES};
    EXPECT_TRUE(RunPostToTwitter(PostCommand(-1), services));
    EXPECT_EQ(services.calls, (Calls{"Load 1", "Compose alice (host) msg", "Post alice hello",
                                     "Message 10010 (host)", "FetchProfile",
                                     "Open https://twitter.example/alice"}));
}

// With no answers scripted the fake returns IDNO, so the declined run ends at box 10010 without
// fetching.
TEST(TwitterPostFlow, ProfilePageFallsBackToTheHomePageAndNoEndsQuietly) {
    RecordingTwitterServices services;
    services.stored = {{0, Account("bob", u"", true)}};
    services.profileResult = -1;
    services.answers = {IDYES};
    RunPostToTwitter(PostCommand(0), services);
    EXPECT_EQ(services.calls.back(), "Open https://twitter.example/");

    RecordingTwitterServices declined;
    declined.stored = services.stored;
    declined.answers = {IDNO};
    RunPostToTwitter(PostCommand(0), declined);
    EXPECT_EQ(declined.calls.back(), "Message 10010 (host)");
}

// "secret" differs from "Secret" only in case and still shows 10013; in the cancelled run the
// second prompt finds no typed password, returns false and the flow fails.
TEST(TwitterPostFlow, WrongPasswordAsksAgainUntilRightOrCancelled) {
    RecordingTwitterServices services;
    services.stored = {{0, Account("bob", u"Secret", false)}};
    services.typedPasswords = {u"secret", u"Secret"};
    EXPECT_TRUE(RunPostToTwitter(PostCommand(0), services));
    EXPECT_EQ(services.calls,
              (Calls{"Load 0", "Password (host)", "Message 10013 (host)", "Password (host)",
                     "Compose bob (host) msg", "Post bob hello", "Message 10010 (host)"}));

    RecordingTwitterServices cancelled;
    cancelled.stored = services.stored;
    cancelled.typedPasswords = {u"wrong"};
    EXPECT_FALSE(RunPostToTwitter(PostCommand(0), cancelled));
    EXPECT_EQ(cancelled.calls,
              (Calls{"Load 0", "Password (host)", "Message 10013 (host)", "Password (host)"}));
}

// An empty typed password matches the empty stored one, so after "Load 0" and "Password" the third
// call is already the compose dialog.
TEST(TwitterPostFlow, EmptyStoredPasswordIsThePasswordToType) {
    RecordingTwitterServices services;
    services.stored = {{0, Account("bob", u"", false)}};
    services.typedPasswords = {u""};
    RunPostToTwitter(PostCommand(0), services);
    EXPECT_EQ(services.calls[2], "Compose bob (host) msg");
}

// Cancelling compose still counts as success and posts nothing.
TEST(TwitterPostFlow, ComposeCancelledEndsWithoutMore) {
    RecordingTwitterServices cancelled;
    cancelled.stored = {{0, Account("bob", u"", true)}};
    cancelled.composed.clear();
    EXPECT_TRUE(RunPostToTwitter(PostCommand(0), cancelled));
    EXPECT_EQ(cancelled.calls, (Calls{"Load 0", "Compose bob (host) msg"}));
}

// A post that did not go out opens the compose dialog again with the text as the user left
// it, after the failure's message; a post the user cancelled shows nothing.
TEST(TwitterPostFlow, PostNotDoneReturnsToComposeWithTheText) {
    // After the retry the queue is empty, so the reopened dialog cancels and the run ends true.
    const struct {
        const char* name;
        int result;
        Calls shown;
    } cases[] = {
        {"failed", -1, {"Message 10020 (host)"}},
        {"cancelled in the wait window", kJobCancelled, {}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        RecordingTwitterServices services;
        services.stored = {{0, Account("bob", u"", true)}};
        services.postResult = test.result;
        services.composed = {u"hello"};
        EXPECT_TRUE(RunPostToTwitter(PostCommand(0), services));
        Calls expected{"Load 0", "Compose bob (host) msg", "Post bob hello"};
        expected.insert(expected.end(), test.shown.begin(), test.shown.end());
        expected.push_back("Compose bob (host) hello as left");
        EXPECT_EQ(services.calls, expected);
    }
}

TEST(TwitterPostFlow, ProfileSearchCancelledOpensNothing) {
    RecordingTwitterServices services;
    services.stored = {{0, Account("bob", u"", true)}};
    services.profileResult = kJobCancelled;
    services.answers = {IDYES};
    RunPostToTwitter(PostCommand(0), services);
    EXPECT_EQ(services.calls, (Calls{"Load 0", "Compose bob (host) msg", "Post bob hello",
                                     "Message 10010 (host)", "FetchProfile"}));
}

// Index 3 is not stored and the store is empty, so loading fails and box 10012 offers creation;
// the new account does not skip the prompt, so the password is asked before composing, and IDNO
// declines the final box.
TEST(TwitterPostFlow, NoUsableAccountOffersToCreateOneWithoutOwner) {
    RecordingTwitterServices services;
    services.createdAccount = Account("carol", u"pw", false);
    services.answers = {IDYES, IDNO};
    services.typedPasswords = {u"pw"};
    EXPECT_TRUE(RunPostToTwitter(PostCommand(3), services));
    EXPECT_EQ(services.calls,
              (Calls{"Load 3", "Message 10012 (host)", "CreateAccount (none)", "StoreNew carol",
                     "Password (host)", "Compose carol (host) msg", "Post carol hello",
                     "Message 10010 (host)"}));
}

// No account is created when the user answers no or when the create dialog returns false, and both
// runs fail.
TEST(TwitterPostFlow, DecliningOrCancellingAccountCreationStoresNothing) {
    RecordingTwitterServices declined;
    declined.answers = {IDNO};
    EXPECT_FALSE(RunPostToTwitter(PostCommand(0), declined));
    EXPECT_EQ(declined.calls, (Calls{"Load 0", "Message 10012 (host)"}));

    RecordingTwitterServices cancelled;
    cancelled.answers = {IDYES};
    EXPECT_FALSE(RunPostToTwitter(PostCommand(0), cancelled));
    EXPECT_EQ(cancelled.calls, (Calls{"Load 0", "Message 10012 (host)", "CreateAccount (none)"}));
}

// With hostAlive false, both the account list and box 10012 get no owner; with nothing stored, the
// post flow stops at that box.
TEST(TwitterFlows, OwnerIsTheHostWindowOnlyWhileItLives) {
    RecordingTwitterServices gone;
    gone.hostAlive = false;
    RunShowAccounts(PostCommand(0), gone);
    gone.answers = {IDNO};
    RunPostToTwitter(PostCommand(0), gone);
    EXPECT_EQ(gone.calls, (Calls{"AccountList (none)", "Load 0", "Message 10012 (none)"}));

    RecordingTwitterServices alive;
    EXPECT_TRUE(RunShowAccounts(PostCommand(0), alive));
    EXPECT_EQ(alive.calls, (Calls{"AccountList (host)"}));
}

} // namespace
