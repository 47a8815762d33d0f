// The account lists of both services, clicked through like a user would, against a
// private registry.
#include "AccountListDialog.h"
#include "AccountDialogTestSupport.h"
#include "ModuleRecord.h"

#include <QAccessible>
#include <QGuiApplication>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

// What each service's list shows and decides, written out independently of the dialogs'
// tables.
struct TwitterList {
    using Service = TwitterDialogs;
    // Resource ids this service's list dialog is expected to use; the tests find controls and
    // recognise opened dialogs by these numbers, so they must match the dialog's own templates.
    static constexpr UINT kTemplate = 10020;
    static constexpr int kList = 10013;
    static constexpr int kAdd = 10014;
    static constexpr int kEdit = 10015;
    static constexpr int kDelete = 10016;
    static constexpr int kSetCurrent = 10017;
    static constexpr int kUp = 10018;
    static constexpr int kDown = 10019;
    static constexpr UINT kNewAccountTemplate = 426;
    static constexpr UINT kEditTemplate = 427;
    static constexpr UINT kDeleteCaption = 110;
    // Current index the dialog reports once its only account is deleted: -1 for this service, 0
    // for FacebookList.
    static constexpr int kCurrentAfterDeletingTheOnlyAccount = -1;
    // Expected caption of the too-many-accounts refusal, read from the running application's
    // display name rather than fixed.
    static std::u16string TooManyCaption() {
        return QGuiApplication::applicationDisplayName().toStdU16String();
    }
};

// Same shape as TwitterList, with this service's own ids, a fixed refusal caption and 0 as the
// current index left by deleting the only account.
struct FacebookList {
    using Service = FacebookDialogs;
    static constexpr UINT kTemplate = 10024;
    static constexpr int kList = 1025;
    static constexpr int kAdd = 1026;
    static constexpr int kEdit = 1027;
    static constexpr int kDelete = 1028;
    static constexpr int kSetCurrent = 1029;
    static constexpr int kUp = 1030;
    static constexpr int kDown = 1031;
    static constexpr UINT kNewAccountTemplate = 10023;
    static constexpr UINT kEditTemplate = 10025;
    static constexpr UINT kDeleteCaption = 10030;
    static constexpr int kCurrentAfterDeletingTheOnlyAccount = 0;
    static std::u16string TooManyCaption() { return u"Facebook"; }
};

// Typed fixture run once per list description; home_ is the settings home whose TAV folder holds
// the stored accounts, as FailedSaveKeepsTheDialogOpen relies on.
template <typename List> class AccountListDialogTest : public testing::Test {
protected:
    using Service = typename List::Service;
    TempConfigHome home_;
};

using Lists = testing::Types<TwitterList, FacebookList>;
TYPED_TEST_SUITE(AccountListDialogTest, Lists);

TYPED_TEST(AccountListDialogTest, OpensWithTheStoredListAndCurrentAccount) {
    using Service = typename TestFixture::Service;
    // Index 1 is stored as current before the dialog is built, so the dialog must load both the
    // names and the mark from the store.
    StoreAccounts<Service>({u"alice", u"bob", u"carol"}, 1);
    AccountListDialog<Service> dialog(0);
    // RunModal shows the dialog modally and runs the callback as its user; it returns the code the
    // dialog ended with, which later tests compare with IDOK and IDCANCEL.
    RunModal(dialog, [&dialog](DialogUser& user) {
        EXPECT_EQ(user.TemplateId(), TypeParam::kTemplate);
        EXPECT_EQ(RowTexts(user, TypeParam::kList), (Names{u"alice", u"bob", u"carol"}));
        EXPECT_EQ(dialog.Current(), 1);
        // The first row is selected; it cannot move up.
        EXPECT_EQ(SelectedRow(user, TypeParam::kList), 0);
        // With row 0 selected every row button but Up is enabled; Set Current is on because the
        // selected row 0 is not the current row 1.
        for (int id : {TypeParam::kAdd, TypeParam::kEdit, TypeParam::kDelete,
                       TypeParam::kSetCurrent, TypeParam::kDown}) {
            EXPECT_TRUE(user.IsEnabled(id)) << id;
        }
        EXPECT_FALSE(user.IsEnabled(TypeParam::kUp));
        // Selecting the last row reverses the move buttons: Up becomes enabled and Down disabled.
        user.PickRow(TypeParam::kList, 2);
        EXPECT_TRUE(user.IsEnabled(TypeParam::kUp));
        EXPECT_FALSE(user.IsEnabled(TypeParam::kDown));
    });
}

// With nothing stored there is no row to select, so every button that acts on a row is disabled
// and only Add works.
TYPED_TEST(AccountListDialogTest, EmptyListLeavesOnlyAdd) {
    AccountListDialog<typename TestFixture::Service> dialog(0);
    RunModal(dialog, [](DialogUser& user) {
        EXPECT_TRUE(RowTexts(user, TypeParam::kList).empty());
        EXPECT_TRUE(user.IsEnabled(TypeParam::kAdd));
        for (int id : {TypeParam::kEdit, TypeParam::kDelete, TypeParam::kSetCurrent, TypeParam::kUp,
                       TypeParam::kDown}) {
            EXPECT_FALSE(user.IsEnabled(id)) << id;
        }
    });
}

// One deletion from the list a, b, c: the current row before, the row deleted, and the names and
// current index expected both in the open dialog and in the store after OK.
struct DeleteCase {
    const char* what;
    int current;
    int deletedRow;
    Names namesAfter;
    int currentAfter; // -2: the service's value after deleting its only account
};

TYPED_TEST(AccountListDialogTest, DeleteKeepsKeysInOrderAndMovesTheCurrentMark) {
    using Service = typename TestFixture::Service;
    // Worked case: with c current at 2 and row 0 deleted, b and c remain and c's mark moves up to
    // index 1; deleting the current b keeps index 1, now on c.
    const DeleteCase cases[] = {
        {"current, last row: the previous row", 2, 2, {u"a", u"b"}, 1},
        {"current, rows after: the next account", 1, 1, {u"a", u"c"}, 1},
        {"above the current one", 2, 0, {u"b", u"c"}, 1},
        {"below the current one", 0, 1, {u"a", u"c"}, 0},
    };
    for (const DeleteCase& test : cases) {
        SCOPED_TRACE(test.what);
        // Stored afresh for each case, so every case starts from a, b, c whatever the previous
        // case saved.
        StoreAccounts<Service>({u"a", u"b", u"c"}, test.current);
        AccountListDialog<Service> dialog(0);
        MessageBoxSeen question;
        const INT_PTR result = RunModal(dialog, [&](DialogUser& user) {
            user.PickRow(TypeParam::kList, test.deletedRow);
            // The answer is queued before the click because the confirmation box opens during it;
            // question records the box's text id, caption id and type.
            AnswerNextBox(IDYES, question);
            user.Click(TypeParam::kDelete);
            EXPECT_EQ(RowTexts(user, TypeParam::kList), test.namesAfter);
            EXPECT_EQ(dialog.Current(), test.currentAfter);
            user.Click(IDOK);
        });
        EXPECT_EQ(result, IDOK);
        // The question's text id is the same for both services; only its caption id differs.
        EXPECT_EQ(question.textId, 10021u);
        EXPECT_EQ(question.captionId, TypeParam::kDeleteCaption);
        EXPECT_EQ(question.type, MB_YESNO | MB_ICONEXCLAMATION);
        // OK writes both the rows and the mark, so the store must now agree with what the dialog
        // showed.
        EXPECT_EQ(StoredNames<Service>(), test.namesAfter);
        EXPECT_EQ(Service::Store::GetCurrent(), test.currentAfter);
    }
}

// The only account is current and selected as the dialog opens, so Delete needs no row pick first.
TYPED_TEST(AccountListDialogTest, DeletingTheOnlyAccount) {
    using Service = typename TestFixture::Service;
    StoreAccounts<Service>({u"only"}, 0);
    AccountListDialog<Service> dialog(0);
    RunModal(dialog, [&dialog](DialogUser& user) {
        MessageBoxSeen question;
        AnswerNextBox(IDYES, question);
        user.Click(TypeParam::kDelete);
        EXPECT_TRUE(RowTexts(user, TypeParam::kList).empty());
        EXPECT_EQ(dialog.Current(), TypeParam::kCurrentAfterDeletingTheOnlyAccount);
        // With the list empty Delete turns off again, as in EmptyListLeavesOnlyAdd.
        EXPECT_FALSE(user.IsEnabled(TypeParam::kDelete));
        user.Click(IDOK);
    });
    EXPECT_TRUE(StoredNames<Service>().empty());
}

TYPED_TEST(AccountListDialogTest, DeleteAnsweredNoKeepsTheAccount) {
    using Service = typename TestFixture::Service;
    StoreAccounts<Service>({u"a", u"b"}, 0);
    AccountListDialog<Service> dialog(0);
    RunModal(dialog, [](DialogUser& user) {
        MessageBoxSeen question;
        // IDNO is queued: the box must still be shown, yet both rows stay.
        AnswerNextBox(IDNO, question);
        user.Click(TypeParam::kDelete);
        EXPECT_TRUE(question.shown);
        EXPECT_EQ(RowTexts(user, TypeParam::kList), (Names{u"a", u"b"}));
    });
}

TYPED_TEST(AccountListDialogTest, ThirtyAccountsRefuseAnother) {
    using Service = typename TestFixture::Service;
    Names names;
    // Thirty accounts is the limit: Add must refuse with a message instead of opening the
    // new-account dialog, leaving 30 rows.
    for (int i = 0; i < 30; ++i) {
        names.push_back(u"user" + QString::number(i).toStdU16String());
    }
    StoreAccounts<Service>(names, 0);
    AccountListDialog<Service> dialog(0);
    MessageBoxSeen refusal;
    RunModal(dialog, [&refusal](DialogUser& user) {
        AnswerNextBox(IDOK, refusal);
        user.Click(TypeParam::kAdd);
        EXPECT_EQ(RowTexts(user, TypeParam::kList).size(), 30u);
    });
    ASSERT_TRUE(refusal.shown);
    // The refusal text must name the limit; its type is only MB_ICONEXCLAMATION, so the box
    // carries no button flag beyond the default OK.
    EXPECT_NE(refusal.text.find(u"at most 30 accounts"), std::u16string::npos);
    EXPECT_EQ(refusal.caption, TypeParam::TooManyCaption());
    EXPECT_EQ(refusal.type, MB_ICONEXCLAMATION);
}

// With 29 accounts the 30th may still be added: the new-account dialog opens.
TYPED_TEST(AccountListDialogTest, TwentyNineAccountsOpenTheNewAccountDialog) {
    using Service = typename TestFixture::Service;
    Names names;
    // One below the limit, Add must open the new-account template; cancelling it adds no row, so
    // 29 remain.
    for (int i = 0; i < 29; ++i) {
        names.push_back(u"user" + QString::number(i).toStdU16String());
    }
    StoreAccounts<Service>(names, 0);
    AccountListDialog<Service> dialog(0);
    bool opened = false;
    RunModal(dialog, [&opened](DialogUser& user) {
        // Registered before the click, since the new-account dialog opens while Click is running.
        WhenDialogOpens(TypeParam::kNewAccountTemplate, [&opened](DialogUser& added) {
            opened = true;
            added.Click(IDCANCEL);
        });
        user.Click(TypeParam::kAdd);
        EXPECT_EQ(RowTexts(user, TypeParam::kList).size(), 29u);
    });
    EXPECT_TRUE(opened);
}

TYPED_TEST(AccountListDialogTest, SortIsNaturalCaseBlindAndStable) {
    using Service = typename TestFixture::Service;
    // X is current at index 2 among x, a10, X, a9, b.
    StoreAccounts<Service>({u"x", u"a10", u"X", u"a9", u"b"}, 2);
    AccountListDialog<Service> dialog(0);
    // Trace: a9 precedes a10 because digits compare as numbers; x and X compare equal and keep
    // their stored order, so X, at row 2 before sorting, ends at row 4 after x.
    const Names sorted{u"a9", u"a10", u"b", u"x", u"X"};
    RunModal(dialog, [&](DialogUser& user) {
        user.ClickColumnHeader(TypeParam::kList, 0);
        EXPECT_EQ(RowTexts(user, TypeParam::kList), sorted);
        // "X" stays current in its new place.
        EXPECT_EQ(dialog.Current(), 4);
        user.Click(IDOK);
    });
    EXPECT_EQ(StoredNames<Service>(), sorted);
    EXPECT_EQ(Service::Store::GetCurrent(), 4);
}

TYPED_TEST(AccountListDialogTest, UpAndDownCarryTheCurrentMark) {
    using Service = typename TestFixture::Service;
    StoreAccounts<Service>({u"a", u"b", u"c"}, 1);
    AccountListDialog<Service> dialog(0);
    RunModal(dialog, [&dialog](DialogUser& user) {
        constexpr int kList = TypeParam::kList;
        // Trace from a, b, c with b current: b moves up to row 0 and keeps both the mark and the
        // selection there.
        user.PickRow(kList, 1);
        user.Click(TypeParam::kUp);
        EXPECT_EQ(RowTexts(user, kList), (Names{u"b", u"a", u"c"}));
        EXPECT_EQ(dialog.Current(), 0);
        EXPECT_EQ(SelectedRow(user, kList), 0);
        EXPECT_FALSE(user.IsEnabled(TypeParam::kUp));

        // Two Downs carry b from row 0 to row 2, the last, so Down turns off.
        user.Click(TypeParam::kDown);
        user.Click(TypeParam::kDown);
        EXPECT_EQ(RowTexts(user, kList), (Names{u"a", u"c", u"b"}));
        EXPECT_EQ(dialog.Current(), 2);
        EXPECT_FALSE(user.IsEnabled(TypeParam::kDown));

        // Moving another account past the current one moves the mark the other way.
        user.PickRow(kList, 1);
        // c moves down past b, so b rises to row 1 and its mark with it.
        user.Click(TypeParam::kDown);
        EXPECT_EQ(RowTexts(user, kList), (Names{u"a", u"b", u"c"}));
        EXPECT_EQ(dialog.Current(), 1);
        user.Click(IDOK);
    });
    EXPECT_EQ(StoredNames<Service>(), (Names{u"a", u"b", u"c"}));
    EXPECT_EQ(Service::Store::GetCurrent(), 1);
}

// Rows whose every column is bold, and rows with the check in the current column; a
// selected row hides the image's colour, so the mark must not rest on it.
struct Marks {
    // Row indexes, in list order, whose columns 0 and 1 are both bold.
    std::vector<int> bold;
    // Row indexes whose column 1 text is the check mark.
    std::vector<int> checked;
};

// Reads the list as a QTreeWidget; if ControlAs gives null, the loop never runs and both vectors
// stay empty, which fails any check expecting a mark.
Marks CurrentMarks(const DialogUser& user, int listId) {
    Marks marks;
    const auto* list = user.ControlAs<QTreeWidget>(listId);
    for (int row = 0; list != nullptr && row < list->topLevelItemCount(); ++row) {
        const QTreeWidgetItem* item = list->topLevelItem(row);
        // Bold must cover both columns, so a row whose name alone is bold does not count.
        if (item->font(0).bold() && item->font(1).bold()) {
            marks.bold.push_back(row);
        }
        if (item->text(1) == QStringLiteral("\u2713")) {
            marks.checked.push_back(row);
        }
    }
    return marks;
}

TYPED_TEST(AccountListDialogTest, SetCurrentByButtonOrDoubleClickMovesTheMark) {
    using Service = typename TestFixture::Service;
    StoreAccounts<Service>({u"a", u"b", u"c"}, 0);
    AccountListDialog<Service> dialog(0);
    RunModal(dialog, [&dialog](DialogUser& user) {
        constexpr int kList = TypeParam::kList;
        // Exactly one row may carry each mark: both vectors must equal {row}, so a leftover mark
        // on another row fails.
        const auto expectMarkOn = [&](int row) {
            const Marks marks = CurrentMarks(user, kList);
            EXPECT_EQ(marks.bold, std::vector<int>{row});
            EXPECT_EQ(marks.checked, std::vector<int>{row});
        };
        EXPECT_EQ(user.ControlAs<QTreeWidget>(kList)->headerItem()->text(1),
                  QStringLiteral("Current"));
        // The first row is selected and current already.
        expectMarkOn(0);
        // Set Current is off while the selected row is already current.
        EXPECT_FALSE(user.IsEnabled(TypeParam::kSetCurrent));
        user.PickRow(kList, 2);
        user.Click(TypeParam::kSetCurrent);
        EXPECT_EQ(dialog.Current(), 2);
        expectMarkOn(2);
        EXPECT_FALSE(user.IsEnabled(TypeParam::kSetCurrent));
        // Double-clicking row 1 makes it current and selects it, as a pick followed by Set Current
        // would.
        user.DoubleClickRow(kList, 1);
        EXPECT_EQ(dialog.Current(), 1);
        expectMarkOn(1);
        EXPECT_EQ(SelectedRow(user, kList), 1);
        // Another row may become current again; the mark follows moves (Up).
        user.PickRow(kList, 2);
        EXPECT_TRUE(user.IsEnabled(TypeParam::kSetCurrent));
        // Selecting b again and moving it up gives b, a, c: the mark rides to row 0 with the
        // selected current row, so Set Current is off.
        user.PickRow(kList, 1);
        user.Click(TypeParam::kUp);
        expectMarkOn(0);
        EXPECT_FALSE(user.IsEnabled(TypeParam::kSetCurrent));
        user.Click(IDOK);
    });
    EXPECT_EQ(StoredNames<Service>(), (Names{u"b", u"a", u"c"}));
    EXPECT_EQ(Service::Store::GetCurrent(), 0);
}

// The current account's mark is a picture: a screen reader hears which row is current from
// the row's description, and the mark moves with Set as Current.
TYPED_TEST(AccountListDialogTest, ScreenReaderHearsWhichAccountIsCurrent) {
    using Service = typename TestFixture::Service;
    StoreAccounts<Service>({u"a", u"b", u"c"}, 1);
    AccountListDialog<Service> dialog(0);
    RunModal(dialog, [](DialogUser& user) {
        // Collects, per row, the first cell's accessible name and description joined by a bar; if
        // the list gives no table interface the result is empty and the comparison fails.
        const auto descriptions = [&user] {
            QAccessibleTableInterface* table =
                QAccessible::queryAccessibleInterface(user.Control(TypeParam::kList))
                    ->tableInterface();
            QStringList seen;
            for (int row = 0; table && row < table->rowCount(); ++row) {
                QAccessibleInterface* cell = table->cellAt(row, 0);
                seen << cell->text(QAccessible::Name) + "|" + cell->text(QAccessible::Description);
            }
            return seen;
        };
        // Only the current row b carries a description; the other rows' descriptions are empty.
        EXPECT_EQ(descriptions(), QStringList({"a|", "b|Current account", "c|"}));
        user.PickRow(TypeParam::kList, 2);
        user.Click(TypeParam::kSetCurrent);
        EXPECT_EQ(descriptions(), QStringList({"a|", "b|", "c|Current account"}));
    });
}

TYPED_TEST(AccountListDialogTest, CancelStoresNothing) {
    using Service = typename TestFixture::Service;
    StoreAccounts<Service>({u"a", u"b", u"c"}, 2);
    const auto before = StoredAccounts<Service>();
    AccountListDialog<Service> dialog(0);
    const INT_PTR result = RunModal(dialog, [](DialogUser& user) {
        MessageBoxSeen question;
        // Delete, sort and Set Current all change the dialog's copy; Cancel must then leave the
        // snapshot and the stored mark 2 untouched.
        AnswerNextBox(IDYES, question);
        user.Click(TypeParam::kDelete);
        user.ClickColumnHeader(TypeParam::kList, 0);
        user.Click(TypeParam::kSetCurrent);
        user.Click(IDCANCEL);
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(StoredAccounts<Service>(), before);
    EXPECT_EQ(Service::Store::GetCurrent(), 2);
}

// The Korean module carries the same controls: the list and its edit dialog work there too.
TYPED_TEST(AccountListDialogTest, KoreanTemplatesHaveEveryControl) {
    using Service = typename TestFixture::Service;
    // The English resource instance is saved here and restored after RunModal, so later tests load
    // their templates from it again.
    const HINSTANCE english = ResourceInstance();
    TavSetResourceInstance(&ModuleRecord(), LanguageModule("KOR"));
    StoreAccounts<Service>({u"a", u"b"}, 0);
    AccountListDialog<Service> dialog(0);
    bool edited = false;
    RunModal(dialog, [&edited](DialogUser& user) {
        for (int id : {TypeParam::kAdd, TypeParam::kEdit, TypeParam::kDelete,
                       TypeParam::kSetCurrent, TypeParam::kUp, TypeParam::kDown, IDOK, IDCANCEL}) {
            EXPECT_NE(user.Control(id), nullptr) << id;
        }
        EXPECT_EQ(RowTexts(user, TypeParam::kList), (Names{u"a", u"b"}));
        WhenDialogOpens(TypeParam::kEditTemplate, [&edited](DialogUser& edit) {
            // Control ids the Korean edit template must carry; the check runs inside the edit
            // dialog as it opens from Edit.
            for (int id : {10028, 10029, 10030, 10025, 10032, 10033, 10034, 1001, 1002, 10031}) {
                EXPECT_NE(edit.Control(id), nullptr) << id;
            }
            edited = true;
        });
        user.Click(TypeParam::kEdit);
    });
    TavSetResourceInstance(&ModuleRecord(), english);
    EXPECT_TRUE(edited);
}

// A list that cannot be written is not reported as saved: the dialog stays open with the
// changes, and OK works once the settings folder can be written again.
TYPED_TEST(AccountListDialogTest, FailedSaveKeepsTheDialogOpen) {
    using Service = typename TestFixture::Service;
    namespace fs = std::filesystem;
    StoreAccounts<Service>({u"a", u"b"}, 0);
    // registry is the TAV folder under the test's home; away is where it is parked while the save
    // must fail.
    const fs::path registry = fs::path(this->home_.Path()) / "TAV";
    const fs::path away = fs::path(this->home_.Path()) / "TAV.away";
    AccountListDialog<Service> dialog(0);
    MessageBoxSeen seen;
    const INT_PTR result = RunModal(dialog, [&](DialogUser& user) {
        user.PickRow(TypeParam::kList, 1);
        user.Click(TypeParam::kSetCurrent);
        // Moving the folder aside and putting a plain file at its path makes the next write fail.
        fs::rename(registry, away);
        std::ofstream(registry) << "not a folder";
        AnswerNextBox(IDOK, seen);
        user.Click(IDOK);
        // The failed save shows the message whose text id is checked below and leaves the dialog
        // open with the new current row.
        EXPECT_TRUE(user.IsOpen());
        // Once the folder is back, a second OK saves and ends the dialog, and the stored mark is
        // row 1.
        fs::remove(registry);
        fs::rename(away, registry);
        user.Click(IDOK);
    });
    EXPECT_EQ(seen.textId, 61104u);
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(Service::Store::GetCurrent(), 1);
}

// Another instance saved a shorter list while this one was open, and the user made the
// last account current: the whole list is stored before its current mark, which must
// point into it (a mark stored first would be refused as past the end of the shorter list).
TYPED_TEST(AccountListDialogTest, CurrentMarkPastAShorterStoredListIsKept) {
    using Service = typename TestFixture::Service;
    StoreAccounts<Service>({u"a", u"b", u"c"}, 0);
    AccountListDialog<Service> dialog(0);
    RunModal(dialog, [](DialogUser& user) {
        // Another save inside the open dialog leaves the store with one account, x.
        StoreAccounts<Service>({u"x"}, 0);
        user.PickRow(TypeParam::kList, 2);
        user.Click(TypeParam::kSetCurrent);
        user.Click(IDOK);
    });
    // The dialog's three rows replace x, and mark 2 is accepted because the list is stored first.
    EXPECT_EQ(StoredNames<Service>(), (Names{u"a", u"b", u"c"}));
    EXPECT_EQ(Service::Store::GetCurrent(), 2);
}

// What a service's store was asked to do, in order.
struct RecordingStore {
    // Constructing the lock records "lock", so the log shows whether the lock was taken before any
    // write.
    struct ListLock {
        ListLock() { calls.push_back("lock"); }
    };
    // Static and shared by all cases, so each case clears it and sets saveResult before calling.
    static inline std::vector<std::string> calls;
    static inline int saveResult = 0;
    // Records how many accounts were written and returns saveResult; -1 plays a refused save.
    static int SaveAll(const TwitterAccountMap& accounts) {
        calls.push_back("list of " + std::to_string(accounts.size()));
        return saveResult;
    }
    static int SetCurrent(int index) {
        calls.push_back("current " + std::to_string(index));
        return 0;
    }
};

// Two accounts, keys 0 and 1, saved with 1 as current: a stored list is followed by the mark,
// while a refused list stops before it and SaveAccounts reports false.
TEST(AccountStoreCalls, CurrentMarkFollowsAStoredListAndNeverARefusedOne) {
    using Calls = AccountStoreCalls<TwitterAccount, TwitterAccountMap, RecordingStore>;
    const struct {
        int saveResult;
        bool saved;
        std::vector<std::string> calls;
    } cases[] = {
        {0, true, {"lock", "list of 2", "current 1"}},
        {-1, false, {"lock", "list of 2"}},
    };
    for (const auto& c : cases) {
        RecordingStore::calls.clear();
        RecordingStore::saveResult = c.saveResult;
        EXPECT_EQ(Calls::SaveAccounts({{0, {}}, {1, {}}}, 1), c.saved) << c.saveResult;
        EXPECT_EQ(RecordingStore::calls, c.calls) << c.saveResult;
    }
}

// A second list opened and saved while the first is still open: the first one's OK writes
// its whole list, never a mix of both.
TYPED_TEST(AccountListDialogTest, TwoListsSavingLeaveOneWholeList) {
    using Service = typename TestFixture::Service;
    StoreAccounts<Service>({u"a", u"b", u"c", u"d"}, 0);
    AccountListDialog<Service> first(0);
    RunModal(first, [](DialogUser& user) {
        // The second dialog opens inside the first's callback, while the first still shows a, b,
        // c, d.
        AccountListDialog<Service> second(0);
        const INT_PTR secondResult = RunModal(second, [](DialogUser& other) {
            MessageBoxSeen question;
            AnswerNextBox(IDYES, question);
            other.PickRow(TypeParam::kList, 0);
            // Row 0 is picked explicitly, then a is deleted; OK stores b, c, d.
            other.Click(TypeParam::kDelete);
            other.Click(IDOK);
        });
        EXPECT_EQ(secondResult, IDOK);
        EXPECT_EQ(StoredNames<Service>(), (Names{u"b", u"c", u"d"}));

        // The first dialog still shows a, b, c, d: d moves up past c and OK stores its whole list
        // a, b, d, c.
        user.PickRow(TypeParam::kList, 3);
        user.Click(TypeParam::kUp);
        user.Click(IDOK);
    });
    const auto stored = StoredAccounts<Service>();
    EXPECT_EQ(NamesOf<Service>(stored), (Names{u"a", u"b", u"d", u"c"}));
    // Each stored account must equal the one AccountNamed builds for its own name, so no record
    // mixes fields from the other dialog's save.
    for (const auto& [key, account] : stored) {
        EXPECT_EQ(account, AccountNamed<Service>(account.*Service::kName));
    }
}

} // namespace
