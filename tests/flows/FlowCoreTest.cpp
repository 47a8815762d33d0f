// The steps both services' flows share, run for each service with a recording fake.
#include "FlowCore.h"
#include "RecordingFlowServices.h"

#include <gtest/gtest.h>

namespace {

// What tells the services apart in these steps.
template <typename Flow> struct ServiceFacts;
template <> struct ServiceFacts<TwitterFlow> {
    static constexpr const char* kNoAccountBox = "Message 10012";
    // The first account's dialog opens as a window of its own.
    static constexpr const char* kNewAccountOwner = " (none)";
};
template <> struct ServiceFacts<FacebookFlow> {
    static constexpr const char* kNoAccountBox = "Message 22266";
    static constexpr const char* kNewAccountOwner = " (host)";
};

// Both services' boxes for an index that no longer names one of the stored accounts.
constexpr const char* kAccountGoneBox = "Message 61111";
// Both services' boxes for a stored list that cannot be read.
const std::string kUnreadableBox = "Message 61112 (host)";

// The text of what a compose dialog gives the post, and how the dialog is left with it.
void SetText(std::u16string& status, const std::u16string& text) {
    status = text;
}
void SetText(FacebookPostContent& content, const std::u16string& text) {
    content = {text, u"/p.png"};
}
ComposeInput AsLeft(const std::u16string& status, const ComposeInput& draft) {
    return {status, u"", draft.document, true};
}
ComposeInput AsLeft(const FacebookPostContent& content, const ComposeInput& draft) {
    return {content.message, content.picturePath, draft.document, true};
}

// Compose dialogs that give the scripted texts in turn (cancelled once they run out), and
// record how each opened.
template <typename ServiceFlow> struct ComposingServices {
    using Flow = ServiceFlow;
    using Account = typename Flow::Account;

    bool Compose(HWND, ComposeInput& draft, Account&, typename Flow::PostContent& content) {
        calls.push_back("Compose " + Narrow(draft.message) +
                        (draft.picture.empty() ? "" : " +" + Narrow(draft.picture)) +
                        (draft.messageAsLeft ? " as left" : ""));
        if (texts.empty()) {
            return false;
        }
        SetText(content, texts.front());
        texts.pop_front();
        draft = AsLeft(content, draft);
        return true;
    }

    std::deque<std::u16string> texts;
    Calls calls;
};

template <typename Flow> class FlowCoreTest : public testing::Test {
protected:
    using Facts = ServiceFacts<Flow>;
    using Account = typename Flow::Account;
    using Services = RecordingFlowServices<FlowServices<Flow>>;

    static LaunchCommand Launch(int account, HWND host = kHostWindow) {
        LaunchCommand command;
        command.action = ActionPost;
        command.account = account;
        command.hostWindow = static_cast<int32_t>(host);
        return command;
    }
};

TYPED_TEST_SUITE(FlowCoreTest, BothServices, ServiceNames);

TYPED_TEST(FlowCoreTest, AccountListIsOwnedByTheHostWindowOnlyWhileItLives) {
    struct Case {
        const char* name;
        HWND host;
        bool alive;
        std::string shown;
    };
    const Case cases[] = {
        {"live host", kHostWindow, true, "AccountList (host)"},
        {"closed host", kHostWindow, false, "AccountList (none)"},
        {"no host", HWND{}, true, "AccountList (none)"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        typename TestFixture::Services services;
        services.hostAlive = test.alive;
        EXPECT_TRUE(RunShowAccounts(this->Launch(0, test.host), services));
        EXPECT_EQ(services.calls, Calls{test.shown});
    }
}

TYPED_TEST(FlowCoreTest, StoredAccountIsTheLaunchsOrTheCurrentOneAfterItsPassword) {
    using Account = typename TestFixture::Account;
    struct Case {
        const char* name;
        int launchAccount;
        bool skipPrompt;
        std::deque<std::u16string> typed;
        std::optional<int> index;
        Calls calls;
        std::u16string password = u"Secret";
    };
    const Calls askedAgain{"Load 1", "Password (host)", "Message 10013 (host)", "Password (host)"};
    const Case cases[] = {
        {"current, no prompt", -1, true, {}, 1, {"Load 1"}},
        {"launch's, no prompt", 0, true, {}, 0, {"Load 0"}},
        {"typed right", 1, false, {u"Secret"}, 1, {"Load 1", "Password (host)"}},
        {"typed wrong, then right",
         1,
         false,
         {u"secret", u"Secret"},
         1,
         {"Load 1", "Password (host)", "Message 10013 (host)", "Password (host)"}},
        {"typed wrong, then cancelled",
         1,
         false,
         {u"wrong"},
         std::nullopt,
         {"Load 1", "Password (host)", "Message 10013 (host)", "Password (host)"}},
        {"cancelled at once", 1, false, {}, std::nullopt, {"Load 1", "Password (host)"}},
        // Exact: the password with more after it is wrong, and so is any text for an empty
        // password.
        {"typed with more, then right", 1, false, {u"Secret!", u"Secret"}, 1, askedAgain},
        {"empty password, typed text, then none", 1, false, {u"x", u""}, 1, askedAgain, u""},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        typename TestFixture::Services services;
        services.stored = {
            {0, MakeAccount<Account>("bob", test.password.c_str(), test.skipPrompt)},
            {1, MakeAccount<Account>("alice", test.password.c_str(), test.skipPrompt)}};
        services.current = 1;
        services.typedPasswords = test.typed;
        const auto posting =
            AccountToPostWith(this->Launch(test.launchAccount), kHostWindow, services);
        EXPECT_EQ(services.calls, test.calls);
        ASSERT_EQ(posting.has_value(), test.index.has_value());
        if (posting) {
            EXPECT_EQ(posting->index, *test.index);
            EXPECT_EQ(posting->account, services.stored.at(*test.index));
        }
    }
}

TYPED_TEST(FlowCoreTest, MissingAccountIsCreatedOnYesAndStoredAsANewOne) {
    using Account = typename TestFixture::Account;
    using Facts = typename TestFixture::Facts;
    const std::string noAccount = std::string(Facts::kNoAccountBox) + " (host)";
    // Another account is stored: the index is stale, and the box says so.
    const std::string gone = std::string(kAccountGoneBox) + " (host)";
    const std::string create = std::string("CreateAccount") + Facts::kNewAccountOwner;
    struct Case {
        const char* name;
        bool othersStored;
        int answer;
        bool completed;
        bool stored;
        Calls calls;
        bool listUnreadable = false;
    };
    const Case cases[] = {
        {"declined", true, IDNO, false, false, {"Load 3", gone}},
        {"dialog cancelled", true, IDYES, false, false, {"Load 3", gone, create}},
        {"created",
         true,
         IDYES,
         true,
         true,
         {"Load 3", gone, create, "StoreNew carol", "Password (host)"}},
        {"created for an empty store",
         false,
         IDYES,
         true,
         true,
         {"Load 3", noAccount, create, "StoreNew carol", "Password (host)"}},
        {"created, not storable",
         true,
         IDYES,
         true,
         false,
         {"Load 3", gone, create, "StoreNew carol", "Password (host)"}},
        // The new account posts but is not written over a list that cannot be read.
        {"created for an unreadable list",
         true,
         IDYES,
         true,
         false,
         {"Load 3", kUnreadableBox, create, "StoreNew carol", "Password (host)"},
         true},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        typename TestFixture::Services services;
        if (test.othersStored) {
            services.stored = {{0, MakeAccount<Account>("bob", u"", true)}};
        }
        services.listUnreadable = test.listUnreadable;
        services.answers = {test.answer};
        if (test.completed) {
            services.createdAccount = MakeAccount<Account>("carol", u"pw", false);
        }
        services.newIndex = test.stored ? 1 : -1;
        services.typedPasswords = {u"pw"};
        const auto posting = AccountToPostWith(this->Launch(3), kHostWindow, services);
        EXPECT_EQ(services.calls, test.calls);
        ASSERT_EQ(posting.has_value(), test.completed);
        if (posting) {
            // A new account that could not be stored still posts, with no index to save to.
            EXPECT_EQ(posting->index, services.newIndex);
            EXPECT_EQ(posting->account, *services.createdAccount);
        }
    }
}

// Without a live host the first account's dialog and every box have no owner either.
TYPED_TEST(FlowCoreTest, ClosedHostLeavesEveryWindowWithoutOwner) {
    using Account = typename TestFixture::Account;
    typename TestFixture::Services services;
    services.hostAlive = false;
    services.answers = {IDYES};
    services.createdAccount = MakeAccount<Account>("carol", u"pw", false);
    services.typedPasswords = {u"wrong", u"pw"};
    const LaunchCommand launch = this->Launch(0);
    EXPECT_TRUE(AccountToPostWith(launch, OwnerOf(launch, services), services).has_value());
    EXPECT_EQ(services.calls,
              (Calls{"Load 0", std::string(TestFixture::Facts::kNoAccountBox) + " (none)",
                     "CreateAccount (none)", "StoreNew carol", "Password (none)",
                     "Message 10013 (none)", "Password (none)"}));
}

// A post that did not go out (a failure after its message, or a job the user cancelled,
// which shows nothing) reopens the compose dialog as the user left it, until a post goes out
// or the user cancels the dialog.
TYPED_TEST(FlowCoreTest, PostNotDoneReopensComposeAsLeft) {
    using Flow = TypeParam;
    struct Case {
        const char* name;
        std::deque<int> results;
        std::deque<std::u16string> texts;
        Calls calls;
    };
    const std::string picture = std::is_same_v<Flow, FacebookFlow> ? " +/p.png" : "";
    const Case cases[] = {
        {"posted", {Flow::kPosted}, {u"a"}, {"Compose msg", "Post a"}},
        {"failed, then posted",
         {-1, Flow::kPosted},
         {u"a", u"b"},
         {"Compose msg", "Post a", "Compose a" + picture + " as left", "Post b"}},
        {"cancelled, then the dialog too",
         {kJobCancelled},
         {u"a"},
         {"Compose msg", "Post a", "Compose a" + picture + " as left"}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        ComposingServices<Flow> services;
        services.texts = test.texts;
        std::deque<int> results = test.results;
        LaunchCommand launch = this->Launch(0);
        launch.message = u"msg";
        typename Flow::Account account;
        ComposeUntilPosted(
            kHostWindow, launch, account, services, [&](const typename Flow::PostContent& content) {
                services.calls.push_back("Post " + Narrow(AsLeft(content, {}).message));
                const int result = results.front();
                results.pop_front();
                return result;
            });
        EXPECT_EQ(services.calls, test.calls);
    }
}

// A job the user cancelled in the wait window shows nothing, whatever the step.
TYPED_TEST(FlowCoreTest, CancelledJobShowsNothing) {
    typename TestFixture::Services services;
    services.answers = {IDYES};
    EXPECT_EQ(ShowOutcome(kHostWindow, FlowStep::Post, kJobCancelled, services), 0);
    EXPECT_TRUE(services.calls.empty());
}

// Facebook's outcomes show one box, two in a row, or a string with the reply's text; the
// answer is the last box's.
TEST(FacebookFlowOutcome, BoxesShowInOrderWithTheReplysText) {
    struct Case {
        const char* name;
        FlowStep step;
        int result;
        std::deque<int> answers;
        int answer;
        Calls calls;
    };
    const Case cases[] = {
        {"posted", FlowStep::Post, 0, {IDYES}, IDYES, {"Message 22265 (host)"}},
        {"session mismatch",
         FlowStep::Post,
         4,
         {IDOK, IDCANCEL},
         IDCANCEL,
         {"Message 22274 (host)", "Message 22273 (host)"}},
        {"OAuth error", FlowStep::Post, 2, {IDOK}, IDOK, {"Message 22267+(#200) Refused (host)"}},
        {"unknown code", FlowStep::Post, 12, {IDOK}, IDOK, {"Message 22267+(#200) Refused (host)"}},
        {"cancelled", FlowStep::Post, kJobCancelled, {IDOK}, 0, {}},
        {"account loaded", FlowStep::LoadAccount, 0, {IDOK}, 0, {}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        RecordingFlowServices<FlowServices<FacebookFlow>> services;
        services.answers = test.answers;
        EXPECT_EQ(ShowOutcome(kHostWindow, test.step, test.result, services, u"(#200) Refused"),
                  test.answer);
        EXPECT_EQ(services.calls, test.calls);
    }
}

} // namespace
