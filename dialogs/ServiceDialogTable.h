#pragma once
// The shapes of the values in a service's dialog table (TwitterDialogs.h, FacebookDialogs.h),
// and the store calls both services' tables make alike. A table holds values and store calls
// only: it knows none of the dialogs that read it.
#include "DocumentLinkTraits.h"
#include "NewAccountCredentials.h"
#include "ProgramDialog.h"

// Buttons of an account list, in the order the list dialog lays them out.
struct AccountListButtons {
    int add;
    int edit;
    int remove;
    int setCurrent;
    int up;
    int down;
};

// Messages of the account edit dialog at OK; caption 0 is the default caption.
struct AccountEditMessages {
    UINT wrongCurrentPassword;
    NewPasswordMessages newPassword;
    UINT caption;
};

// The part of a new-account dialog that both services share.
struct NewAccountTable {
    DialogIdentity identity;
    NewPasswordMessages passwordMessages;
    // Caption of every message the dialog shows; 0 for the default caption.
    UINT messageCaption;
};

// The part of a compose dialog that both services share.
struct ComposeTable {
    DialogIdentity identity;
    int messageEdit;
    int counterLabel;
    // The most UTF-16 units a post may have.
    int limit;
    UINT_PTR counterTimer;
    // Refuses a text over the limit; formatted with the limit twice.
    UINT tooLongMessage;
    UINT tooLongCaption;
    // File filter of the picture the user chooses.
    UINT pictureFilter;
    DocumentLinkTraits documentLink;
};

// Account types and store calls of a service, the same in both.
template <typename AccountT, typename AccountMapT, typename StoreT> struct AccountStoreCalls {
    using Account = AccountT;
    using AccountMap = AccountMapT;
    using Store = StoreT;

    static void LoadAccounts(AccountMap& accounts) { Store::LoadAll(accounts); }
    // False when the accounts could not be written; the current key is then left alone.
    // The list and its current mark are one save: another instance's save of the list
    // waits until both are written, so the stored mark never belongs to another list.
    static bool SaveAccounts(const AccountMap& accounts, int current) {
        const typename Store::ListLock lock;
        if (Store::SaveAll(accounts) != 0) {
            return false;
        }
        Store::SetCurrent(current);
        return true;
    }
};
