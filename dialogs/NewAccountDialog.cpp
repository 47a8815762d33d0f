/*
 * A new-account dialog shared by both services through their table types. Each command goes first
 * to the service's sign-in hook, then to the input-language helper, then to the no-publishing
 * rule. OK checks the password, then the publishing credentials, then SignedIn, and only then
 * fills the remaining account fields and closes.
 */
#include "NewAccountDialog.h"

#include "FacebookDialogs.h"
#include "ModuleRecord.h"
#include "TextFormat.h"
#include "TwitterDialogs.h"

namespace {

// Label 1013 of both templates, hidden until a sign-in succeeds.
constexpr int kSignedInLabelId = 1013;
constexpr UINT kSignedInText = 61121;

} // namespace

template <typename Service>
NewAccountDialog<Service>::NewAccountDialog(HWND parent)
    : ProgramDialog(Service::kNewAccount.identity, parent) {}

template <typename Service>
bool NewAccountDialog<Service>::HandleMessage(UINT message, WPARAM wParam, LPARAM,
                                              LRESULT& result) {
    if (message != WM_COMMAND) {
        return false;
    }
    const WORD id = LOWORD(wParam);
    const WORD code = HIWORD(wParam);
    // The sign-in hook sees each command first, and the input-language helper gets only the
    // commands the hook declines.
    if (OnSignInCommand(id, code) || inputLanguage_.OnCommand(id, code)) {
        result = 0;
        return true;
    }
    if (id == kNoPublishCheckId && code == BN_CLICKED) {
        ApplyNoPublishRule(*this);
        result = 0;
        return true;
    }
    return false;
}

template <typename Service>
void NewAccountDialog<Service>::DoDataExchange(CDataExchange* exchange) {
    DDX_Control(exchange, kNoPublishCheckId, noPublishCheck_);
    DDX_Control(exchange, kSkipPromptCheckId, skipPromptCheck_);
}

template <typename Service> BOOL NewAccountDialog<Service>::OnInitDialog() {
    ProgramDialog::OnInitDialog();
    // Both checks start on; OK stays disabled until a service's sign-in enables it.
    noPublishCheck_.SetCheck(BST_CHECKED);
    skipPromptCheck_.SetCheck(BST_CHECKED);
    Item(IDOK).EnableWindow(FALSE);
    for (int id : {kPasswordEditId, kPasswordRepeatEditId, kPublishPasswordEditId}) {
        CHDCEditBase::FromHandle(GetHDlgItem(id))->SetExtendedStyle(HDES_PASSWORD);
    }
    CHDCEditBase::FromHandle(GetHDlgItem(kPublishUserEditId))->SetExtendedStyle(HDES_LATIN_ONLY);
    // Runs after the check is set, so the publishing edits start disabled.
    ApplyNoPublishRule(*this);
    return TRUE;
}

template <typename Service> void NewAccountDialog<Service>::OnOK() {
    const std::u16string password = Item(kPasswordEditId).GetWindowTextW();
    if (const UINT problem =
            NewPasswordProblem(password, Item(kPasswordRepeatEditId).GetWindowTextW(),
                               Service::kNewAccount.passwordMessages)) {
        Warn(problem);
        return;
    }
    // Its results go straight into account_; a later return leaves them there, and the next OK
    // overwrites them.
    if (!ReadPublishingCredentials(*this, Service::kNewAccount.messageCaption,
                                   account_.publishUserId, account_.publishPassword)) {
        return;
    }
    // Returns without a message: OK is only enabled once sign-in has succeeded.
    if (!SignedIn()) {
        return;
    }
    // The password and the skip flag are written only on the path that closes with IDOK.
    account_.password = password;
    account_.skipPasswordPrompt = skipPromptCheck_.GetCheck() == BST_CHECKED;
    EndDialog(IDOK);
}

template <typename Service> void NewAccountDialog<Service>::Warn(UINT messageId) {
    TavMessageBox(GetHWnd(), ResourceInstance(), messageId, Service::kNewAccount.messageCaption,
                  MB_ICONEXCLAMATION, 0);
}

template <typename Service>
void NewAccountDialog<Service>::ShowSignedIn(const std::u16string& name) {
    // FormatText puts the account name into the resource string.
    const std::u16string text =
        FormatText(TavLoadResourceString(ResourceInstance(), kSignedInText), {name});
    Item(kSignedInLabelId).SetWindowTextW(text.c_str());
    Item(kSignedInLabelId).ShowWindow(SW_SHOW);
}

// Explicit instantiations make the template definitions in this file available for both services'
// tables.
template class NewAccountDialog<TwitterDialogs>;
template class NewAccountDialog<FacebookDialogs>;
