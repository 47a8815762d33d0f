// Loading the account to post with and adding an account the user just created, for each
// service's store.
#include "AccountAdd.h"
#include "AccountLoad.h"
#include "FacebookFlow.h"
#include "RecordingFlowServices.h"
#include "TempConfigHome.h"
#include "TwitterFlow.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// Reads every byte of the file, zeros included; a file that cannot be opened gives an empty
// string.
std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

// The fixture is typed on each service's flow; home_ is made anew for each test, and the first
// test relies on it to find an empty store.
template <typename Flow> class AccountAddTest : public testing::Test {
protected:
    using Account = typename Flow::Account;
    using AccountMap = typename Flow::AccountMap;
    using Store = typename Flow::Store;

    // Every account made here has the password secret, which the concurrency test's check depends
    // on.
    static Account Named(const char* name) { return MakeAccount<Account>(name, u"secret", false); }

    // The registry path of this service's account list, used to find the file behind it.
    static constexpr int kKey = std::is_same_v<Flow, TwitterFlow> ? TAV_REGPATH_TWITTER_ACCOUNTS
                                                                  : TAV_REGPATH_FACEBOOK_ACCOUNTS;

    // Records a failed load without stopping the test and returns whatever was read.
    static AccountMap Stored() {
        AccountMap stored;
        EXPECT_TRUE(Flow::LoadWholeList(stored));
        return stored;
    }

    TempConfigHome home_;
};

TYPED_TEST_SUITE(AccountAddTest, BothServices, ServiceNames);

TYPED_TEST(AccountAddTest, FirstAccountOfAnEmptyStoreIsTheOnlyOneAndCurrent) {
    using Store = typename TestFixture::Store;
    EXPECT_EQ(AddAccountAsCurrent<TypeParam>(this->Named("carol")), 0);
    EXPECT_EQ(this->Stored(), (typename TestFixture::AccountMap{{0, this->Named("carol")}}));
    EXPECT_EQ(Store::GetCurrent(), 0);
}

TYPED_TEST(AccountAddTest, StoredAccountsStayAndTheNewOneFollowsThemAsCurrent) {
    using Store = typename TestFixture::Store;
    const typename TestFixture::AccountMap before = {{0, this->Named("alice")},
                                                     {1, this->Named("bob")}};
    ASSERT_EQ(Store::SaveAll(before), 0);
    Store::SetCurrent(0);

    // The new account takes key 2, one past the highest stored key, and becomes current.
    EXPECT_EQ(AddAccountAsCurrent<TypeParam>(this->Named("carol")), 2);
    EXPECT_EQ(this->Stored(),
              (typename TestFixture::AccountMap{
                  {0, this->Named("alice")}, {1, this->Named("bob")}, {2, this->Named("carol")}}));
    EXPECT_EQ(Store::GetCurrent(), 2);
}

TYPED_TEST(AccountAddTest, AccountTheStoreCannotHoldChangesNothing) {
    using Store = typename TestFixture::Store;
    ASSERT_EQ(Store::SaveAll({{0, this->Named("alice")}, {1, this->Named("bob")}}), 0);
    Store::SetCurrent(1);
    auto unstorable = this->Named("carol");
    // With a password the store cannot hold, the addition returns -1 and leaves the list and the
    // current index 1 as they were.
    unstorable.password = u"ends;";
    EXPECT_EQ(AddAccountAsCurrent<TypeParam>(unstorable), -1);
    EXPECT_EQ(this->Stored(), (typename TestFixture::AccountMap{{0, this->Named("alice")},
                                                                {1, this->Named("bob")}}));
    EXPECT_EQ(Store::GetCurrent(), 1);
}

// The account at an index, or why there is none. A list that cannot be read (a folder in
// the key file's place) must not pass for an empty store, and an account added then is
// not saved over it.
TYPED_TEST(AccountAddTest, AccountToPostWithOrWhyThereIsNone) {
    using Store = typename TestFixture::Store;
    typename TestFixture::Account account;
    // Before anything is saved, index 0 gives kFlowStepFailed; with two accounts stored, index 2
    // gives kFlowAccountGone instead.
    EXPECT_EQ(LoadAccountToPostWith<TypeParam>(0, account), kFlowStepFailed);
    const typename TestFixture::AccountMap stored = {{0, this->Named("alice")},
                                                     {1, this->Named("bob")}};
    ASSERT_EQ(Store::SaveAll(stored), 0);
    EXPECT_EQ(LoadAccountToPostWith<TypeParam>(1, account), 0);
    EXPECT_EQ(account, this->Named("bob"));
    EXPECT_EQ(LoadAccountToPostWith<TypeParam>(2, account), kFlowAccountGone);

    // Damage took the count (the last value by name: one bit of it flipped); the records
    // are still there.
    const std::filesystem::path file = RegistryKeyFile(TestFixture::kKey);
    std::string bytes = ReadBytes(file);
    // The 4-byte marker is searched from the end, and one bit at a fixed offset past it is
    // flipped. Index 1 must still load bob, and SaveAll then rewrites the file whole.
    const size_t count = bytes.rfind(std::string("\x1ETVR", 4));
    ASSERT_NE(count, std::string::npos);
    bytes[count + 17] ^= 0x01;
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
    account = {};
    EXPECT_EQ(LoadAccountToPostWith<TypeParam>(1, account), 0);
    EXPECT_EQ(account, this->Named("bob"));
    ASSERT_EQ(Store::SaveAll(stored), 0);

    // Moving the file aside and putting a directory in its place makes the list unreadable; an
    // index inside the old range and one past it both report that.
    const std::filesystem::path aside = file.string() + ".aside";
    std::filesystem::rename(file, aside);
    std::filesystem::create_directory(file);
    for (const int index : {0, 2}) {
        EXPECT_EQ(LoadAccountToPostWith<TypeParam>(index, account), kFlowAccountsUnreadable);
    }
    // The addition fails rather than save carol over the unreadable list; once the file is back,
    // the stored list is the original two.
    EXPECT_EQ(AddAccountAsCurrent<TypeParam>(this->Named("carol")), -1);
    std::filesystem::remove(file);
    std::filesystem::rename(aside, file);
    EXPECT_EQ(this->Stored(), stored);
}

// Two instances each add accounts one after another, as the post flow adds a first
// account while another instance saves: no addition is lost, and every list read
// meanwhile is whole (keys 0..n-1, each a different named account).
TYPED_TEST(AccountAddTest, AdditionsByTwoInstancesAreNeverLostNorReadCut) {
    using AccountMap = typename TestFixture::AccountMap;
    constexpr int kRounds = 100;
    std::vector<pid_t> children;
    for (const char writer : {'A', 'B'}) {
        // Each writer is a forked process with a copy of this one's state, so both children write
        // the same store.
        const pid_t child = fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            bool added = true;
            for (int round = 0; round < kRounds; ++round) {
                const std::string name = writer + std::to_string(round);
                // Names A0 to A99 and B0 to B99 differ across the writers, so 200 distinct
                // accounts are expected.
                added &= AddAccountAsCurrent<TypeParam>(this->Named(name.c_str())) >= 0;
            }
            // _exit ends the child without running the test framework's shutdown or any
            // destructors; the exit status tells the parent whether any addition failed.
            _exit(added ? 0 : 1);
        }
        children.push_back(child);
    }
    // A list is whole when keys run 0, 1, 2 with no gap, every password is secret and the names
    // are distinct and non-empty; keys 0 and 2 fail at 2, where 1 is expected.
    const auto whole = [](const AccountMap& accounts) {
        std::set<std::u16string> names;
        int expectedKey = 0;
        for (auto [key, account] : accounts) {
            if (key != expectedKey++ || account.password != u"secret") {
                return false;
            }
            names.insert(NameField(account));
        }
        return names.size() == accounts.size() && !names.contains(u"");
    };
    // These 200 reads race with the children's writes, and each must see a whole list.
    int cutReads = 0;
    for (int read = 0; read < 200; ++read) {
        AccountMap accounts;
        ASSERT_TRUE(TypeParam::LoadWholeList(accounts));
        cutReads += !whole(accounts);
    }
    for (const pid_t child : children) {
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    EXPECT_EQ(cutReads, 0);
    const AccountMap stored = this->Stored();
    EXPECT_TRUE(whole(stored));
    // Two writers of 100 rounds each leave 200 accounts.
    EXPECT_EQ(stored.size(), 2u * kRounds);
}

} // namespace
