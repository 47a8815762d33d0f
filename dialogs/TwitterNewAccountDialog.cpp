/*
 * Runs the PIN sign-in of a new Twitter account in three steps. The page button requests a token
 * and opens the page, the PIN edit enables the confirm button once it is long enough, and
 * confirming exchanges the PIN. account_ carries the request's state from
 * RequestTwitterAuthorization to CompleteTwitterAuthorization. OK is enabled only once the PIN was
 * verified and the password is long enough.
 */
#include "TwitterNewAccountDialog.h"

#include "TavBL.h"
#include "TextEditing.h"
#include "TwitterJobStarters.h"

namespace {

using Table = TwitterDialogs;

} // namespace

TwitterNewAccountDialog::TwitterNewAccountDialog() : NewAccountDialog(0) {}

bool TwitterNewAccountDialog::OnSignInCommand(WORD id, WORD code) {
    if (id == Table::kAuthorizationPageButton && code == BN_CLICKED) {
        OpenAuthorizationPage();
    } else if (id == Table::kConfirmPinButton && code == BN_CLICKED) {
        ConfirmPin();
    } else if (id == Table::kPinEdit && code == EN_CHANGE) {
        // A six-digit entry leaves the confirm button disabled; the seventh digit enables it.
        Item(Table::kConfirmPinButton)
            .EnableWindow(pinEdit_.GetWindowTextLength() >= Table::kShortestPin);
    } else if (id == kPasswordEditId && code == EN_CHANGE) {
        // The password edit and its minimum length come from the shared base, while this dialog
        // decides OK itself.
        passwordLongEnough_ = Item(id).GetWindowTextLength() >= kMinimumPasswordUnits;
        UpdateOk();
    } else {
        // False hands the command back to the base dialog.
        return false;
    }
    return true;
}

void TwitterNewAccountDialog::DoDataExchange(CDataExchange* exchange) {
    NewAccountDialog::DoDataExchange(exchange);
    // The base exchange runs first, then pinEdit_ is bound to the PIN control so the calls on it
    // below reach that control.
    DDX_Control(exchange, Table::kPinEdit, pinEdit_);
}

BOOL TwitterNewAccountDialog::OnInitDialog() {
    NewAccountDialog::OnInitDialog();
    // The PIN edit and the confirm button stay disabled until the authorisation page has been
    // requested.
    pinEdit_.EnableWindow(FALSE);
    pinEdit_.SetExtendedStyle(HDES_DIGITS_ONLY | HDES_LATIN_ONLY);
    Item(Table::kConfirmPinButton).EnableWindow(FALSE);
    return TRUE;
}

void TwitterNewAccountDialog::OpenAuthorizationPage() {
    // Pressed once per attempt: a refused PIN enables it again.
    Item(Table::kAuthorizationPageButton).EnableWindow(FALSE);
    std::u16string url;
    // Fills account_ with the request's state and url with the page to open.
    const int requested = RequestTwitterAuthorization(account_, url);
    if (requested == kJobCancelled) {
        // Nothing was asked of Twitter: the user may press it again.
        Item(Table::kAuthorizationPageButton).EnableWindow(TRUE);
        return;
    }
    if (requested != 0) {
        Warn(Table::kPageUnavailableMessage);
        return;
    }
    // ShellExecute-style calls report success with a value above 32.
    const bool opened =
        TavShellExecute(0, u"open", url.c_str(), nullptr, nullptr, SW_SHOWNORMAL) > 32;
    // An empty address hides the address controls, so they appear only when the browser failed.
    ShowPageAddress(opened ? u"" : url);
    pinEdit_.EnableWindow(TRUE);
    if (!opened) {
        Warn(Table::kBrowserNotStartedMessage);
    }
    pinEdit_.SetFocus();
}

void TwitterNewAccountDialog::ShowPageAddress(const std::u16string& url) {
    // An earlier address is stale: its request token belongs to a page no longer wanted.
    const int show = url.empty() ? SW_HIDE : SW_SHOW;
    CHDCEdit& address = *CHDCEdit::FromHandle(GetHDlgItem(Table::kPageAddressEdit));
    address.SetWindowTextW(url.c_str());
    // The start of a long address shows where it leads.
    address.SetCursorPos(0, FALSE);
    Item(Table::kPageAddressLabel).ShowWindow(show);
    address.ShowWindow(show);
}

void TwitterNewAccountDialog::ConfirmPin() {
    // The trimmed PIN is kept in account_, so a cancelled exchange can be retried with it.
    account_.pin = pinEdit_.GetWindowTextW();
    TrimBlanks(account_.pin);
    const int completed = CompleteTwitterAuthorization(account_);
    if (completed == kJobCancelled) {
        // The PIN stays for another try.
        return;
    }
    if (completed != 0) {
        // A refused PIN returns the dialog to its first step: the PIN is cleared and the user must
        // request the page again.
        account_.pin.clear();
        pinEdit_.SetWindowTextW(u"");
        pinEdit_.EnableWindow(FALSE);
        Item(Table::kConfirmPinButton).EnableWindow(FALSE);
        Item(Table::kAuthorizationPageButton).EnableWindow(TRUE);
        Item(Table::kAuthorizationPageButton).SetFocus();
        Warn(Table::kPinRefusedMessage);
        return;
    }
    pinEdit_.EnableWindow(FALSE);
    Item(Table::kAuthorizationPageButton).EnableWindow(FALSE);
    Item(Table::kConfirmPinButton).EnableWindow(FALSE);
    // verified_ is set before UpdateOk, which reads it.
    verified_ = true;
    ShowSignedIn(account_.screenName);
    UpdateOk();
    Item(kPasswordEditId).SetFocus();
}

void TwitterNewAccountDialog::UpdateOk() {
    // Both conditions are needed, whichever of them arrives last.
    Item(IDOK).EnableWindow(verified_ && passwordLongEnough_);
}
