// Instances of the program writing one service's accounts at once, each a process of its
// own: two list dialogs saving what their users edited while a post flow adds the first
// account. Whatever order the saves take, a reader sees only whole lists, the list and the
// current mark stored last come from one save, and values beside the list survive.
#include "AccountAdd.h"
#include "ConcurrentListChecks.h"
#include "FacebookDialogs.h"
#include "FacebookFlow.h"
#include "RecordingFlowServices.h"
#include "TempConfigHome.h"
#include "TwitterDialogs.h"
#include "TwitterFlow.h"

#include "TavBL.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <signal.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kRepeats = 50;
constexpr int kSavesPerListDialog = 8;
constexpr int kAdditions = 3;
constexpr char16_t kAddedPassword[] = u"added";

template <typename Flow> struct Service;
template <> struct Service<TwitterFlow> {
    using Dialogs = TwitterDialogs;
    static constexpr int kPath = TAV_REGPATH_TWITTER_ACCOUNTS;
    static constexpr int kOtherPath = TAV_REGPATH_FACEBOOK_ACCOUNTS;
};
template <> struct Service<FacebookFlow> {
    using Dialogs = FacebookDialogs;
    static constexpr int kPath = TAV_REGPATH_FACEBOOK_ACCOUNTS;
    static constexpr int kOtherPath = TAV_REGPATH_TWITTER_ACCOUNTS;
};

template <typename Flow> class TwoInstancesTest : public testing::Test {
protected:
    using Account = typename Flow::Account;
    using AccountMap = typename Flow::AccountMap;
    using Store = typename Flow::Store;

    // A list dialog's user: opens the list, renames the accounts of earlier list saves
    // (accounts the post flow added stay as they are), adds one or removes the first every
    // other time, and presses OK.
    static bool EditLikeAListDialog(char16_t instance) {
        for (int save = 0; save < kSavesPerListDialog; ++save) {
            AccountMap accounts;
            Service<Flow>::Dialogs::LoadAccounts(accounts);
            const std::u16string stamp =
                std::u16string(1, instance) + std::u16string(AccountValueName(save));
            AccountMap edited;
            for (const auto& [index, account] : accounts) {
                if (save % 2 == 1 && index == 0 && accounts.size() > 1) {
                    continue;
                }
                edited[static_cast<int>(edited.size())] = account;
            }
            edited[static_cast<int>(edited.size())] = Account{};
            for (auto& [index, account] : edited) {
                if (account.password != kAddedPassword) {
                    NameField(account) = stamp + u"-" + AccountValueName(index);
                    account.password = stamp;
                }
            }
            if (!Service<Flow>::Dialogs::SaveAccounts(edited,
                                                      static_cast<int>(edited.size()) - 1)) {
                return false;
            }
        }
        return true;
    }

    // The post flow adding accounts, the first of them to an empty list.
    static bool AddLikeThePostFlow(int repeat) {
        for (int addition = 0; addition < kAdditions; ++addition) {
            Account account;
            NameField(account) =
                u"added-" + AccountValueName(repeat) + u"-" + AccountValueName(addition);
            account.password = kAddedPassword;
            if (AddAccountAsCurrent<Flow>(account) < 0) {
                return false;
            }
        }
        return true;
    }

    // A whole list: no gap, the accounts of list saves all carry that save's stamp, and
    // every added account appears once.
    static std::string Damage(const AccountMap& accounts) {
        return ListDamage(
            accounts,
            [](const Account& account) {
                return account.password == kAddedPassword ? account.*Service<Flow>::Dialogs::kName
                                                          : std::u16string();
            },
            [](const Account& account) { return account.password; });
    }

    static AccountMap Stored() {
        AccountMap accounts;
        EXPECT_TRUE(Flow::LoadWholeList(accounts));
        return accounts;
    }

    // The instance has not ended yet (it stays waitable).
    static bool Running(pid_t instance) {
        siginfo_t info{};
        return waitid(P_PID, static_cast<id_t>(instance), &info, WEXITED | WNOHANG | WNOWAIT) ==
                   0 &&
               info.si_pid == 0;
    }

    TempConfigHome home_;
};

TYPED_TEST_SUITE(TwoInstancesTest, BothServices, ServiceNames);

TYPED_TEST(TwoInstancesTest, ListDialogsAndAPostFlowSavingAtOnceKeepEveryListWhole) {
    using Store = typename TestFixture::Store;
    using AccountMap = typename TestFixture::AccountMap;
    int reads = 0;
    for (int repeat = 0; repeat < kRepeats; ++repeat) {
        SCOPED_TRACE("repeat " + std::to_string(repeat));
        ASSERT_EQ(Store::SaveAll({}), 0);
        ASSERT_TRUE(TypeParam::MakeCurrent(0));
        WriteKept(Service<TypeParam>::kPath);
        WriteKept(Service<TypeParam>::kOtherPath);

        std::vector<pid_t> instances;
        const auto start = [&instances](auto work) {
            const pid_t child = fork();
            if (child == 0) {
                _exit(work() ? 0 : 1);
            }
            instances.push_back(child);
        };
        start([] { return TestFixture::EditLikeAListDialog(u'A'); });
        start([repeat] { return TestFixture::AddLikeThePostFlow(repeat); });
        start([] { return TestFixture::EditLikeAListDialog(u'B'); });
        ASSERT_EQ(std::count(instances.begin(), instances.end(), -1), 0);

        // Read while they write; the current index is read apart from the list, so it is
        // judged once all have ended.
        bool running = true;
        while (running) {
            running = std::any_of(instances.begin(), instances.end(), TestFixture::Running);
            ASSERT_EQ(TestFixture::Damage(TestFixture::Stored()), "");
            ++reads;
        }
        for (const pid_t instance : instances) {
            int status = 0;
            ASSERT_EQ(waitpid(instance, &status, 0), instance);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        }

        const AccountMap accounts = TestFixture::Stored();
        EXPECT_EQ(TestFixture::Damage(accounts), "");
        EXPECT_FALSE(accounts.empty());
        // Every instance makes its last account current: the mark of the last save.
        EXPECT_EQ(Store::GetCurrent(), static_cast<int>(accounts.size()) - 1);
        EXPECT_EQ(ReadKept(Service<TypeParam>::kPath), kKept);
        EXPECT_EQ(ReadKept(Service<TypeParam>::kOtherPath), kKept);
    }
    this->RecordProperty("reads", reads);
}

} // namespace
