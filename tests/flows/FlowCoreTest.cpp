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
    };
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
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        typename TestFixture::Services services;
        services.stored = {{0, MakeAccount<Account>("bob", u"Secret", test.skipPrompt)},
                           {1, MakeAccount<Account>("alice", u"Secret", test.skipPrompt)}};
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
    const std::string noAccount = Facts::kNoAccountBox;
    const std::string create = std::string("CreateAccount") + Facts::kNewAccountOwner;
    struct Case {
        const char* name;
        int answer;
        bool completed;
        bool stored;
        Calls calls;
    };
    const Case cases[] = {
        {"declined", IDNO, false, false, {"Load 3", noAccount + " (host)"}},
        {"dialog cancelled", IDYES, false, false, {"Load 3", noAccount + " (host)", create}},
        {"created",
         IDYES,
         true,
         true,
         {"Load 3", noAccount + " (host)", create, "StoreNew carol", "Password (host)"}},
        {"created, not storable",
         IDYES,
         true,
         false,
         {"Load 3", noAccount + " (host)", create, "StoreNew carol", "Password (host)"}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        typename TestFixture::Services services;
        services.stored = {{0, MakeAccount<Account>("bob", u"", true)}};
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
