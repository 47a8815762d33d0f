#include "FacebookNewAccountDialog.h"

#include "AccountRegistryValues.h"
#include "FacebookJobStarters.h"
#include "FacebookSignInDialog.h"

#include <map>

namespace {

using Table = FacebookDialogs;

} // namespace

UINT SignInFailureMessage(int failureKind) {
    switch (failureKind) {
    case FacebookSignInDialog::kSignInFailed:
        return Table::kSignInFailedMessage;
    case FacebookSignInDialog::kTimedOut:
        return Table::kSignInTimedOutMessage;
    default:
        return 0;
    }
}

bool IsUsableAccountEmail(std::u16string_view email) {
    return !email.empty() && email != kGraphNullData && StorableAccountField(email);
}

FacebookNewAccountDialog::FacebookNewAccountDialog(HWND parent) : NewAccountDialog(parent) {}

bool FacebookNewAccountDialog::OnSignInCommand(WORD id, WORD code) {
    if (id != Table::kSignInButton || code != BN_CLICKED) {
        return false;
    }
    SignIn();
    return true;
}

void FacebookNewAccountDialog::SignIn() {
    // Pressed once per attempt; a failed or declined sign-in enables it again.
    Item(Table::kSignInButton).EnableWindow(FALSE);
    FacebookSignInDialog signIn(GetHWnd());
    if (signIn.DoModal() != IDOK) {
        if (const UINT message = SignInFailureMessage(signIn.failureKind)) {
            Warn(message);
        }
        Item(Table::kSignInButton).EnableWindow(TRUE);
        Item(Table::kSignInButton).SetFocus();
        return;
    }
    account_.accessToken = signIn.accessToken;
    // Only a changed value tells: a failed query leaves the map as it was.
    std::map<std::u16string, std::u16string> fields{{u"email", u""}};
    if (GetFacebookFields(account_.accessToken, fields).code == kJobCancelled) {
        // The user stopped reading the address: nothing is kept, the sign-in may start again.
        account_.accessToken.clear();
        Item(Table::kSignInButton).EnableWindow(TRUE);
        Item(Table::kSignInButton).SetFocus();
        return;
    }
    if (IsUsableAccountEmail(fields[u"email"])) {
        account_.email = fields[u"email"];
        ShowSignedIn(account_.email);
        Item(IDOK).EnableWindow(TRUE);
        Item(kPasswordEditId).SetFocus();
    }
}
