// Adding an account the user just created, for each service's store.
#include "AccountAdd.h"
#include "FacebookFlow.h"
#include "RecordingFlowServices.h"
#include "TempConfigHome.h"
#include "TwitterFlow.h"

#include <gtest/gtest.h>

namespace {

template <typename Flow> class AccountAddTest : public testing::Test {
protected:
    using Account = typename Flow::Account;
    using AccountMap = typename Flow::AccountMap;
    using Store = typename Flow::Store;

    static Account Named(const char* name) { return MakeAccount<Account>(name, u"secret", false); }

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
    unstorable.password = u"ends;";
    EXPECT_EQ(AddAccountAsCurrent<TypeParam>(unstorable), -1);
    EXPECT_EQ(this->Stored(), (typename TestFixture::AccountMap{{0, this->Named("alice")},
                                                                {1, this->Named("bob")}}));
    EXPECT_EQ(Store::GetCurrent(), 1);
}

} // namespace
