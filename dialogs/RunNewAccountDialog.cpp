/*
 * Each overload shows its service's dialog modally and copies the dialog's account into the
 * caller's only on IDOK, so a cancel leaves the caller's account as it was.
 */
#include "RunNewAccountDialog.h"

#include "FacebookNewAccountDialog.h"
#include "TwitterNewAccountDialog.h"

bool RunNewAccountDialog(HWND, TwitterAccount& account) {
    TwitterNewAccountDialog dialog;
    if (dialog.DoModal() != IDOK) {
        return false;
    }
    account = dialog.Account();
    return true;
}

bool RunNewAccountDialog(HWND owner, FacebookAccount& account) {
    FacebookNewAccountDialog dialog(owner);
    if (dialog.DoModal() != IDOK) {
        return false;
    }
    account = dialog.Account();
    return true;
}
