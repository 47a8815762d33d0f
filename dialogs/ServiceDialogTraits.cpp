#include "ServiceDialogTraits.h"

#include "TwitterNewAccountDialog.h"

bool TwitterDialogs::AddAccount(Account& account) {
    TwitterNewAccountDialog dialog;
    if (dialog.DoModal() != IDOK) {
        return false;
    }
    account = dialog.Account();
    return true;
}

// Facebook accounts are added once the Facebook new-account dialog exists.
bool FacebookDialogs::AddAccount(Account&) {
    return false;
}
