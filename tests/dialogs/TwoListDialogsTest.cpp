// Instances of the program editing one service's accounts through their list dialogs at
// once, each a process of its own driven like a user (edit, delete, set current, OK),
// while a third adds accounts as the post flow does, the first of them to an empty list.
// Whatever order the saves take, a reader sees only whole lists, the current mark stored
// last comes from the same save as the list, and values beside the list survive.
#include "AccountAdd.h"
#include "AccountDialogTestSupport.h"
#include "AccountListDialog.h"
#include "ConcurrentListChecks.h"
#include "FacebookFlow.h"
#include "TwitterFlow.h"

#include "AccountRegistryValues.h"
#include "TavBL.h"

#include <QCoreApplication>
#include <QProcess>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kRounds = 50;
constexpr int kSavesPerListDialog = 2;
constexpr int kAdditions = 3;
constexpr int kSeeded = 3;
constexpr char kRoleVariable[] = "TAV_TWO_LISTS_ROLE";
constexpr char kRoundVariable[] = "TAV_TWO_LISTS_ROUND";
constexpr char16_t kAddedPassword[] = u"added";
constexpr char16_t kAddedPrefix[] = u"added-";
constexpr int kName = 10028;
constexpr int kCurrentPassword = 10029;

struct TwitterLists {
    using Service = TwitterDialogs;
    using Flow = TwitterFlow;
    static constexpr int kPath = TAV_REGPATH_TWITTER_ACCOUNTS;
    static constexpr int kOtherPath = TAV_REGPATH_FACEBOOK_ACCOUNTS;
    static constexpr int kList = 10013;
    static constexpr int kEdit = 10015;
    static constexpr int kDelete = 10016;
    static constexpr int kSetCurrent = 10017;
    static constexpr UINT kEditTemplate = 427;
};

struct FacebookLists {
    using Service = FacebookDialogs;
    using Flow = FacebookFlow;
    static constexpr int kPath = TAV_REGPATH_FACEBOOK_ACCOUNTS;
    static constexpr int kOtherPath = TAV_REGPATH_TWITTER_ACCOUNTS;
    static constexpr int kList = 1025;
    static constexpr int kEdit = 1027;
    static constexpr int kDelete = 1028;
    static constexpr int kSetCurrent = 1029;
    static constexpr UINT kEditTemplate = 10025;
};

struct ListNames {
    template <typename Lists> static std::string GetName(int) {
        return std::is_same_v<Lists, TwitterLists> ? "Twitter" : "Facebook";
    }
};

using BothLists = testing::Types<TwitterLists, FacebookLists>;

bool IsAdded(const std::u16string& name) {
    return name.rfind(kAddedPrefix, 0) == 0;
}

// One instance's part, in a process of its own that the check below starts: a list
// dialog's user (role "A" or "B") or the post flow's additions (role "flow").
template <typename Lists> class TwoListDialogsProbe : public testing::Test {
protected:
    using Service = typename Lists::Service;
    using Flow = typename Lists::Flow;

    void SetUp() override {
        if (qEnvironmentVariableIsEmpty(kRoleVariable)) {
            GTEST_SKIP() << "run by TwoListDialogsTest, as one of its instances";
        }
    }

    // Opens the list, deletes the first account every other time, renames every account a
    // list saved with this save's stamp through the edit dialog (the post flow's stay as
    // they are), makes the last one current and presses OK.
    static void SaveLikeAUser(const std::u16string& stamp, bool deleteFirst) {
        AccountListDialog<Service> dialog(0);
        const INT_PTR result = RunModal(dialog, [&](DialogUser& user) {
            if (deleteFirst && RowTexts(user, Lists::kList).size() > 1) {
                MessageBoxSeen question;
                AnswerNextBox(IDYES, question);
                user.PickRow(Lists::kList, 0);
                user.Click(Lists::kDelete);
            }
            const Names rows = RowTexts(user, Lists::kList);
            for (size_t row = 0; row < rows.size(); ++row) {
                if (IsAdded(rows[row])) {
                    continue;
                }
                WhenDialogOpens(Lists::kEditTemplate, [&](DialogUser& edit) {
                    edit.Retype(kName, Q(stamp + u"-" + AccountValueName(row)));
                    edit.Type(kCurrentPassword, QStringLiteral("secret1"));
                    edit.Click(IDOK);
                });
                user.PickRow(Lists::kList, static_cast<int>(row));
                user.Click(Lists::kEdit);
            }
            if (!rows.empty()) {
                user.PickRow(Lists::kList, static_cast<int>(rows.size()) - 1);
                // Disabled when the last account is current already.
                if (user.IsEnabled(Lists::kSetCurrent)) {
                    user.Click(Lists::kSetCurrent);
                }
            }
            user.Click(IDOK);
        });
        EXPECT_EQ(result, IDOK);
    }
};

TYPED_TEST_SUITE(TwoListDialogsProbe, BothLists, ListNames);

TYPED_TEST(TwoListDialogsProbe, Instance) {
    const QString role = qEnvironmentVariable(kRoleVariable);
    const std::u16string round = qEnvironmentVariable(kRoundVariable).toStdU16String();
    if (role == "flow") {
        for (int addition = 0; addition < kAdditions; ++addition) {
            typename TypeParam::Flow::Account account;
            account.*TypeParam::Service::kName =
                kAddedPrefix + round + u"-" + AccountValueName(addition);
            account.password = kAddedPassword;
            EXPECT_GE(AddAccountAsCurrent<typename TypeParam::Flow>(account), 0);
        }
        return;
    }
    for (int save = 0; save < kSavesPerListDialog; ++save) {
        TestFixture::SaveLikeAUser(role.toStdU16String() + round + AccountValueName(save),
                                   save % 2 == 1);
    }
}

template <typename Lists> class TwoListDialogsTest : public testing::Test {
protected:
    using Service = typename Lists::Service;
    using AccountMap = typename Service::AccountMap;

    // An instance of the program playing `role` in this round.
    static std::unique_ptr<QProcess> Start(const QString& role, int round) {
        auto instance = std::make_unique<QProcess>();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(kRoleVariable, role);
        environment.insert(kRoundVariable, QString::number(round));
        instance->setProcessEnvironment(environment);
        instance->setProcessChannelMode(QProcess::MergedChannels);
        instance->start(QCoreApplication::applicationFilePath(),
                        {QStringLiteral("--gtest_filter=TwoListDialogsProbe/") +
                         QString::fromStdString(ListNames::GetName<Lists>(0)) +
                         QStringLiteral(".Instance")});
        return instance;
    }

    // A list dialog's save stamps the names (the seeded accounts carry "seed"); the post
    // flow's additions keep theirs.
    static std::string Damage(const AccountMap& accounts) {
        using Account = typename Service::Account;
        return ListDamage(
            accounts,
            [](const Account& account) {
                const std::u16string& name = account.*Service::kName;
                return IsAdded(name) && account.password == kAddedPassword ? name
                                                                           : std::u16string();
            },
            [](const Account& account) {
                const std::u16string& name = account.*Service::kName;
                return name.substr(0, name.find(u'-'));
            });
    }

    static AccountMap Stored() {
        AccountMap accounts;
        EXPECT_TRUE(Lists::Flow::LoadWholeList(accounts));
        return accounts;
    }

    TempConfigHome home_;
};

TYPED_TEST_SUITE(TwoListDialogsTest, BothLists, ListNames);

TYPED_TEST(TwoListDialogsTest, ListDialogsAndAPostFlowSavingAtOnceKeepEveryListWhole) {
    using Service = typename TestFixture::Service;
    using Store = typename Service::Store;
    // The rounds run their instances one after another, far longer than one dialog test.
    SetDriverLimits(std::chrono::seconds(60), std::chrono::seconds(590));
    int reads = 0;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        // Every other round the post flow adds the first account to an empty list.
        Names seeded;
        for (int seed = 0; round % 2 == 1 && seed < kSeeded; ++seed) {
            seeded.push_back(u"seed-" + AccountValueName(seed));
        }
        StoreAccounts<Service>(seeded, 0);
        WriteKept(TypeParam::kPath);
        WriteKept(TypeParam::kOtherPath);

        std::vector<std::unique_ptr<QProcess>> instances;
        for (const char* role : {"A", "flow", "B"}) {
            instances.push_back(TestFixture::Start(QString::fromLatin1(role), round));
        }
        // Read while they write; the current mark is read apart from the list, so it is
        // judged once all have ended.
        for (bool running = true; running; ++reads) {
            running = false;
            for (const auto& instance : instances) {
                // waitForFinished is false for a process that has already ended.
                const bool ended =
                    instance->state() == QProcess::NotRunning || instance->waitForFinished(1);
                running = !ended || running;
            }
            ASSERT_EQ(TestFixture::Damage(TestFixture::Stored()), "");
        }
        for (const auto& instance : instances) {
            EXPECT_TRUE(instance->exitStatus() == QProcess::NormalExit && instance->exitCode() == 0)
                << instance->readAll().toStdString();
        }
        const auto accounts = TestFixture::Stored();
        EXPECT_EQ(TestFixture::Damage(accounts), "");
        // Every instance makes its last account current: the mark of the last save.
        if (!accounts.empty()) {
            EXPECT_EQ(Store::GetCurrent(), static_cast<int>(accounts.size()) - 1);
        }
        EXPECT_EQ(ReadKept(TypeParam::kPath), kKept);
        EXPECT_EQ(ReadKept(TypeParam::kOtherPath), kKept);
        if (testing::Test::HasFailure()) {
            break;
        }
    }
    this->RecordProperty("reads", reads);
}

} // namespace
