#include "RunNewAccountDialog.h"

#include "TwitterNewAccountDialog.h"

bool RunNewAccountDialog(HWND, TwitterAccount& account) {
    TwitterNewAccountDialog dialog;
    if (dialog.DoModal() != IDOK) {
        return false;
    }
    account = dialog.Account();
    return true;
}

// Facebook accounts are added once the Facebook new-account dialog exists.
bool RunNewAccountDialog(HWND, FacebookAccount&) {
    return false;
}
