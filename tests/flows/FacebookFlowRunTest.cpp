#include "FlowCore.h"
#include "RecordingFlowServices.h"

#include <gtest/gtest.h>

namespace {

// The shared effects as the core's fake records them, and the post's own. Graph replies
// are taken in order from postResults; once they run out every post succeeds.
class RecordingFacebookServices : public RecordingFlowServices<FacebookFlowServices> {
public:
    bool Compose(HWND owner, ComposeInput& draft, FacebookAccount& account,
                 FacebookPostContent& content) override {
        Record("Compose " + Narrow(account.email) + Owner(owner) + " " + Draft(draft));
        if (composed.empty()) {
            return false;
        }
        content = composed.front();
        composed.pop_front();
        draft = {content.message, content.picturePath, draft.document, true};
        return true;
    }
    GraphResult PostFeed(const std::u16string& accessToken,
                         const std::u16string& message) override {
        Record("Feed " + Narrow(accessToken) + " " + Narrow(message));
        return NextResult();
    }
    GraphResult PostPhoto(const std::u16string& accessToken, const std::u16string& picturePath,
                          const std::u16string& message) override {
        Record("Photo " + Narrow(accessToken) + " " + Narrow(picturePath) + " " + Narrow(message));
        return NextResult();
    }
    GraphResult GetFields(const std::u16string& accessToken,
                          std::map<std::u16string, std::u16string>& fields) override {
        std::string asked;
        for (const auto& [name, value] : fields) {
            asked += " " + Narrow(name);
        }
        Record("Fields " + Narrow(accessToken) + asked);
        if (userId.code == kGraphSuccess) {
            fields[u"id"] = userId.message;
        }
        return userId;
    }
    std::u16string WebRoot() override { return u"https://facebook.example"; }
    bool SignInAgain(HWND owner, std::u16string& accessToken) override {
        Record("SignIn" + Owner(owner));
        if (newTokens.empty()) {
            return false;
        }
        accessToken = newTokens.front();
        newTokens.pop_front();
        return true;
    }
    void SaveAccount(const FacebookAccount& account, int index) override {
        Record("Save " + std::to_string(index) + " " + Narrow(account.email) + " " +
               Narrow(account.accessToken));
    }

    // What each compose dialog gives in turn; cancelled once they run out.
    std::deque<FacebookPostContent> composed = {{u"hello", u""}};
    std::deque<GraphResult> postResults;
    // The fields reply: its message is the id it gives.
    GraphResult userId{kGraphSuccess, u"1001"};
    std::deque<std::u16string> newTokens;

private:
    GraphResult NextResult() {
        if (postResults.empty()) {
            return {kGraphSuccess, u"{}"};
        }
        const GraphResult result = postResults.front();
        postResults.pop_front();
        return result;
    }
};

FacebookAccount Account(const char* email, const char16_t* token, bool skipPrompt = true) {
    FacebookAccount account = MakeAccount<FacebookAccount>(email, u"pw", skipPrompt);
    account.accessToken = token;
    return account;
}

LaunchCommand PostCommand(int account) {
    LaunchCommand command;
    command.service = ServiceFacebook;
    command.action = ActionPost;
    command.account = account;
    command.hostWindow = static_cast<int32_t>(kHostWindow);
    command.message = u"msg";
    return command;
}

// Three stored accounts, the second current.
RecordingFacebookServices ThreeAccounts() {
    RecordingFacebookServices services;
    services.stored = {{0, Account("ann@example.com", u"t0")},
                       {1, Account("bob@example.com", u"t1")},
                       {2, Account("cat@example.com", u"t2")}};
    services.current = 1;
    return services;
}

TEST(FacebookPostFlow, PostsAFeedMessageOrAPhotoWithTheChosenAccount) {
    struct Case {
        const char* name;
        int launchAccount;
        FacebookPostContent content;
        Calls calls;
    };
    const Case cases[] = {
        {"launch's account, feed",
         2,
         {u"hello", u""},
         {"Load 2", "Compose cat@example.com (host) msg", "Feed t2 hello", "Message 22265 (host)"}},
        {"current account, photo",
         -1,
         {u"look", u"/pics/cat.png"},
         {"Load 1", "Compose bob@example.com (host) msg", "Photo t1 /pics/cat.png look",
          "Message 22265 (host)"}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        RecordingFacebookServices services = ThreeAccounts();
        services.composed = {test.content};
        EXPECT_TRUE(RunPostToFacebook(PostCommand(test.launchAccount), services));
        EXPECT_EQ(services.calls, test.calls);
    }
}

// Yes to 22265 opens the user's profile page on the web root, or the web root itself when
// the id cannot be read.
TEST(FacebookPostFlow, YesOpensTheProfilePageOrTheWebRoot) {
    struct Case {
        const char* name;
        GraphResult userId;
        std::string opened;
    };
    const Case cases[] = {
        {"id read",
         {kGraphSuccess, u"1001"},
         "Open https://facebook.example/#!/profile.php?id=1001"},
        {"id missing", {kGraphSuccess, kGraphNullData}, "Open https://facebook.example"},
        {"lookup failed", {kGraphNotSent, u""}, "Open https://facebook.example"},
        {"lookup cancelled", {kJobCancelled, u""}, ""},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        RecordingFacebookServices services = ThreeAccounts();
        services.userId = test.userId;
        services.answers = {IDYES};
        RunPostToFacebook(PostCommand(0), services);
        Calls expected{"Load 0", "Compose ann@example.com (host) msg", "Feed t0 hello",
                       "Message 22265 (host)", "Fields t0 id"};
        if (!test.opened.empty()) {
            expected.push_back(test.opened);
        }
        EXPECT_EQ(services.calls, expected);
    }
}

// Every failure shows its boxes and opens the compose dialog again as the user left it;
// nothing is posted twice and nothing offers the profile page. A post the user cancelled
// shows nothing.
TEST(FacebookPostFlow, FailuresShowTheirBoxesAndReturnToCompose) {
    struct Case {
        GraphResult result;
        Calls boxes;
    };
    const Case cases[] = {
        {{kGraphPictureUnreadable, u""}, {"Message 22271 (host)"}},
        {{kGraphOAuthError, u"(#1) Odd"}, {"Message 22267+(#1) Odd (host)"}},
        {{kGraphSessionMismatch, u"x"}, {"Message 22274 (host)", "Message 22273 (host)"}},
        {{kGraphDuplicateStatus, u"x"}, {"Message 22273 (host)"}},
        {{kGraphFeedLimit, u"x"}, {"Message 22275 (host)"}},
        {{kGraphRequestError, u"Bad field"}, {"Message 22267+Bad field (host)"}},
        {{kGraphNotSent, u""}, {"Message 22269 (host)"}},
        {{kGraphUnexpectedStatus, u"<html>"}, {"Message 22270 (host)"}},
        {{42, u"What"}, {"Message 22267+What (host)"}},
        {{kJobCancelled, u""}, {}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.result.code);
        RecordingFacebookServices services = ThreeAccounts();
        services.postResults = {test.result};
        // Yes to every box: only success may lead on to the profile page.
        services.answers = {IDYES, IDYES};
        EXPECT_TRUE(RunPostToFacebook(PostCommand(0), services));
        Calls expected{"Load 0", "Compose ann@example.com (host) msg", "Feed t0 hello"};
        expected.insert(expected.end(), test.boxes.begin(), test.boxes.end());
        expected.push_back("Compose ann@example.com (host) hello as left");
        EXPECT_EQ(services.calls, expected);
    }
}

// A token invalidated by a password change: 22268, the sign-in window, the new token saved
// under the same index and the same content posted again without composing again; each
// further code 3 repeats the cycle. A sign-in given up, like any other post that did not go
// out, returns to the compose dialog with the message and picture.
TEST(FacebookPostFlow, PasswordChangeSignsInAgainAndRepostsTheSameContent) {
    struct Case {
        const char* name;
        int launchAccount;
        std::deque<std::u16string> newTokens;
        std::deque<GraphResult> results;
        Calls calls;
    };
    const GraphResult changed{kGraphPasswordChanged, u"changed"};
    const Case cases[] = {
        {"signed in",
         2,
         {u"n1"},
         {changed},
         {"Load 2", "Compose cat@example.com (host) msg", "Photo t2 /p.png hi",
          "Message 22268 (host)", "SignIn (host)", "Save 2 cat@example.com n1",
          "Photo n1 /p.png hi", "Message 22265 (host)"}},
        {"twice",
         -1,
         {u"n1", u"n2"},
         {changed, changed, {kGraphDuplicateStatus, u"dup"}},
         {"Load 1", "Compose bob@example.com (host) msg", "Photo t1 /p.png hi",
          "Message 22268 (host)", "SignIn (host)", "Save 1 bob@example.com n1",
          "Photo n1 /p.png hi", "Message 22268 (host)", "SignIn (host)",
          "Save 1 bob@example.com n2", "Photo n2 /p.png hi", "Message 22273 (host)",
          "Compose bob@example.com (host) hi +/p.png as left"}},
        {"signed in, first account",
         0,
         {u"n1"},
         {changed},
         {"Load 0", "Compose ann@example.com (host) msg", "Photo t0 /p.png hi",
          "Message 22268 (host)", "SignIn (host)", "Save 0 ann@example.com n1",
          "Photo n1 /p.png hi", "Message 22265 (host)"}},
        {"sign-in given up",
         0,
         {},
         {changed},
         {"Load 0", "Compose ann@example.com (host) msg", "Photo t0 /p.png hi",
          "Message 22268 (host)", "SignIn (host)",
          "Compose ann@example.com (host) hi +/p.png as left"}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        RecordingFacebookServices services = ThreeAccounts();
        services.composed = {{u"hi", u"/p.png"}};
        services.newTokens = test.newTokens;
        services.postResults = test.results;
        EXPECT_TRUE(RunPostToFacebook(PostCommand(test.launchAccount), services));
        EXPECT_EQ(services.calls, test.calls);
    }
}

// An index past the stored accounts: the account created joins them as the current one and
// posts; one that could not be stored still posts but has no index to save a new token to.
TEST(FacebookPostFlow, AccountCreatedForAStaleIndexPostsAndKeepsItsPlace) {
    struct Case {
        const char* name;
        int newIndex;
        Calls tail;
    };
    const Case cases[] = {
        {"stored", 3, {"SignIn (host)", "Save 3 dan@example.com n1", "Feed n1 hello"}},
        {"not storable", -1, {"SignIn (host)", "Feed n1 hello"}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        RecordingFacebookServices services = ThreeAccounts();
        services.current = 7;
        services.answers = {IDYES};
        services.createdAccount = Account("dan@example.com", u"t3");
        services.newIndex = test.newIndex;
        services.newTokens = {u"n1"};
        services.postResults = {{kGraphPasswordChanged, u""}};
        EXPECT_TRUE(RunPostToFacebook(PostCommand(-1), services));
        Calls expected{"Load 7",
                       "Message 61111 (host)",
                       "CreateAccount (host)",
                       "StoreNew dan@example.com",
                       "Compose dan@example.com (host) msg",
                       "Feed t3 hello",
                       "Message 22268 (host)"};
        expected.insert(expected.end(), test.tail.begin(), test.tail.end());
        expected.push_back("Message 22265 (host)");
        EXPECT_EQ(services.calls, expected);
    }
}

// The flow ends before composing (false) when the user declines, cancels the account
// dialog or the password prompt; a cancelled compose dialog posts nothing (true).
TEST(FacebookPostFlow, EndsWithoutPostingWhenTheUserStops) {
    struct Case {
        const char* name;
        bool noAccounts;
        std::deque<int> answers;
        bool skipPrompt;
        bool composed;
        bool result;
        Calls calls;
    };
    const Case cases[] = {
        {"No to 22266", true, {IDNO}, true, true, false, {"Load 0", "Message 22266 (host)"}},
        {"account dialog cancelled",
         true,
         {IDYES},
         true,
         true,
         false,
         {"Load 0", "Message 22266 (host)", "CreateAccount (host)"}},
        {"password cancelled", false, {}, false, true, false, {"Load 0", "Password (host)"}},
        {"compose cancelled",
         false,
         {},
         true,
         false,
         true,
         {"Load 0", "Compose ann@example.com (host) msg"}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        RecordingFacebookServices services;
        if (!test.noAccounts) {
            services.stored = {{0, Account("ann@example.com", u"t0", test.skipPrompt)}};
        }
        services.answers = test.answers;
        if (!test.composed) {
            services.composed.clear();
        }
        EXPECT_EQ(RunPostToFacebook(PostCommand(0), services), test.result);
        EXPECT_EQ(services.calls, test.calls);
    }
}

} // namespace
