#include "TwitterNewAccountDialog.h"

#include "ModuleRecord.h"
#include "TextEditing.h"
#include "TwitterDialogs.h"
#include "TwitterJobStarters.h"

namespace {

using Table = TwitterDialogs;

} // namespace

TwitterNewAccountDialog::TwitterNewAccountDialog()
    : ProgramDialog(Table::kNewAccount.identity, 0) {}

bool TwitterNewAccountDialog::HandleMessage(UINT message, WPARAM wParam, LPARAM, LRESULT& result) {
    if (message != WM_COMMAND || !OnCommand(LOWORD(wParam), HIWORD(wParam))) {
        return false;
    }
    result = 0;
    return true;
}

bool TwitterNewAccountDialog::OnCommand(WORD id, WORD code) {
    switch (id) {
    case Table::kConfirmPinButton:
        if (code == BN_CLICKED) {
            ConfirmPin();
            return true;
        }
        return false;
    case Table::kAuthorizationPageButton:
        if (code == BN_CLICKED) {
            OpenAuthorizationPage();
            return true;
        }
        return false;
    case kNoPublishCheckId:
        if (code == BN_CLICKED) {
            ApplyNoPublishRule(*this);
            return true;
        }
        return false;
    case Table::kPinEdit:
        if (code == EN_CHANGE) {
            Item(Table::kConfirmPinButton)
                .EnableWindow(pinEdit_.GetWindowTextLength() >= Table::kShortestPin);
            return true;
        }
        return false;
    case kPasswordEditId:
        if (code == EN_CHANGE) {
            passwordLongEnough_ = Item(id).GetWindowTextLength() >= kMinimumPasswordUnits;
            UpdateOk();
            return true;
        }
        break;
    case kPasswordRepeatEditId:
    case kPublishPasswordEditId:
        break;
    default:
        return false;
    }
    // The secret edits type in Latin while focused.
    if (code == EN_SETFOCUS) {
        inputLanguage_.Focused();
        return true;
    }
    if (code == EN_KILLFOCUS) {
        inputLanguage_.Left();
        return true;
    }
    return false;
}

void TwitterNewAccountDialog::DoDataExchange(CDataExchange* exchange) {
    DDX_Control(exchange, Table::kPinEdit, pinEdit_);
    DDX_Control(exchange, kNoPublishCheckId, noPublishCheck_);
    DDX_Control(exchange, kSkipPromptCheckId, skipPromptCheck_);
}

BOOL TwitterNewAccountDialog::OnInitDialog() {
    ProgramDialog::OnInitDialog();
    pinEdit_.EnableWindow(FALSE);
    noPublishCheck_.SetCheck(BST_CHECKED);
    skipPromptCheck_.SetCheck(BST_CHECKED);
    Item(IDOK).EnableWindow(FALSE);
    Item(Table::kConfirmPinButton).EnableWindow(FALSE);
    pinEdit_.SetExtendedStyle(HDES_DIGITS_ONLY | HDES_LATIN_ONLY);
    for (int id : {kPasswordEditId, kPasswordRepeatEditId, kPublishPasswordEditId}) {
        CHDCEditBase::FromHandle(GetHDlgItem(id))->SetExtendedStyle(HDES_PASSWORD);
    }
    CHDCEditBase::FromHandle(GetHDlgItem(kPublishUserEditId))->SetExtendedStyle(HDES_LATIN_ONLY);
    ApplyNoPublishRule(*this);
    return TRUE;
}

void TwitterNewAccountDialog::OpenAuthorizationPage() {
    // Pressed once per attempt: a refused PIN enables it again.
    Item(Table::kAuthorizationPageButton).EnableWindow(FALSE);
    std::u16string url;
    if (RequestTwitterAuthorization(account_, url) != 0 ||
        TavShellExecute(0, u"open", url.c_str(), nullptr, nullptr, SW_SHOWNORMAL) <= 32) {
        Warn(Table::kPageUnavailableMessage);
        return;
    }
    pinEdit_.EnableWindow(TRUE);
    pinEdit_.SetFocus();
}

void TwitterNewAccountDialog::ConfirmPin() {
    account_.pin = pinEdit_.GetWindowTextW();
    TrimBlanks(account_.pin);
    if (CompleteTwitterAuthorization(account_) != 0) {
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
    verified_ = true;
    UpdateOk();
    Item(kPasswordEditId).SetFocus();
}

void TwitterNewAccountDialog::OnOK() {
    const std::u16string password = Item(kPasswordEditId).GetWindowTextW();
    if (const UINT problem =
            NewPasswordProblem(password, Item(kPasswordRepeatEditId).GetWindowTextW(),
                               Table::kNewAccount.passwordMessages)) {
        Warn(problem);
        return;
    }
    if (!ReadPublishingCredentials(*this, Table::kNewAccount.messageCaption, account_.publishUserId,
                                   account_.publishPassword)) {
        return;
    }
    if (account_.pin.empty()) {
        return;
    }
    account_.password = password;
    account_.skipPasswordPrompt = skipPromptCheck_.GetCheck() == BST_CHECKED;
    EndDialog(IDOK);
}

void TwitterNewAccountDialog::UpdateOk() {
    Item(IDOK).EnableWindow(verified_ && passwordLongEnough_);
}

void TwitterNewAccountDialog::Warn(UINT messageId) {
    TavMessageBox(GetHWnd(), ResourceInstance(), messageId, Table::kNewAccount.messageCaption,
                  MB_ICONEXCLAMATION, 0);
}
