/*
 * Implements the account edit dialog for each service it is instantiated for. When the controls
 * are filled, DoDataExchange binds the check boxes and calls Load, which writes the stored name
 * and publishing credentials into the edit boxes. OnInitDialog then gives the secret boxes the
 * password style, sets the first check states and calls ApplyEnableRules, which enables the boxes
 * those checks allow. Clicks on the three check boxes run those rules again, and other commands go
 * to the input-language helper. OnOK checks the input on a copy and writes it to account_ only
 * just before closing with IDOK.
 */
#include "AccountEditDialog.h"

#include "AccountRegistryValues.h"
#include "ModuleRecord.h"

namespace {

constexpr int kNameEditId = 10028;
constexpr int kCurrentPasswordEditId = 10029;
constexpr int kNewPasswordEditId = 10030;
constexpr int kNewPasswordRepeatEditId = 10025;
constexpr int kChangeNameCheckId = 1001;
constexpr int kChangePasswordCheckId = 1002;
// These boxes hold secrets: OnInitDialog gives each one the password style, and the input-language
// helper is built from the same list.
constexpr int kSecretEditIds[] = {kCurrentPasswordEditId, kNewPasswordEditId,
                                  kNewPasswordRepeatEditId, kPublishPasswordEditId};
// A typed account name that an account record cannot hold.
constexpr UINT kNameNotStorableMessage = 61103;

} // namespace

template <typename Service>
AccountEditDialog<Service>::AccountEditDialog(const Account& account)
    : ProgramDialog(Service::kAccountEdit, 0), account_(account), inputLanguage_(kSecretEditIds) {}

template <typename Service>
void AccountEditDialog<Service>::DoDataExchange(CDataExchange* exchange) {
    DDX_Control(exchange, kNoPublishCheckId, noPublishCheck_);
    DDX_Control(exchange, kChangeNameCheckId, changeNameCheck_);
    DDX_Control(exchange, kChangePasswordCheckId, changePasswordCheck_);
    DDX_Control(exchange, kSkipPromptCheckId, skipPromptCheck_);
    // OK reads the controls itself, step by step.
    if (!exchange->m_bSaveAndValidate) {
        Load();
    }
}

template <typename Service> void AccountEditDialog<Service>::Load() {
    // Publishing counts as on only when both the user id and the password are stored. If either is
    // empty, the no-publish box is checked and the publishing boxes keep their empty text.
    const bool publishes = !account_.publishUserId.empty() && !account_.publishPassword.empty();
    noPublishCheck_.SetCheck(publishes ? BST_UNCHECKED : BST_CHECKED);
    if (publishes) {
        Item(kPublishUserEditId).SetWindowTextW(account_.publishUserId.c_str());
        Item(kPublishPasswordEditId).SetWindowTextW(account_.publishPassword.c_str());
    }
    // The name is reached through the service's member pointer, so each service can keep it in its
    // own member.
    Item(kNameEditId).SetWindowTextW((account_.*Service::kName).c_str());
}

template <typename Service> BOOL AccountEditDialog<Service>::OnInitDialog() {
    ProgramDialog::OnInitDialog();
    for (int id : kSecretEditIds) {
        CHDCEditBase::FromHandle(GetHDlgItem(id))->SetExtendedStyle(HDES_PASSWORD);
    }
    CHDCEditBase::FromHandle(GetHDlgItem(kPublishUserEditId))->SetExtendedStyle(HDES_LATIN_ONLY);
    // The name box starts enabled and the new-password boxes start disabled; ApplyEnableRules
    // below turns these check states into enabled boxes.
    changeNameCheck_.SetCheck(BST_CHECKED);
    changePasswordCheck_.SetCheck(BST_UNCHECKED);
    skipPromptCheck_.SetCheck(account_.skipPasswordPrompt ? BST_CHECKED : BST_UNCHECKED);
    ApplyEnableRules();
    return TRUE;
}

template <typename Service> void AccountEditDialog<Service>::ApplyEnableRules() {
    ApplyNoPublishRule(*this);
    Item(kNameEditId).EnableWindow(changeNameCheck_.GetCheck() == BST_CHECKED);
    const BOOL newPassword = changePasswordCheck_.GetCheck() == BST_CHECKED;
    Item(kNewPasswordEditId).EnableWindow(newPassword);
    Item(kNewPasswordRepeatEditId).EnableWindow(newPassword);
}

template <typename Service>
bool AccountEditDialog<Service>::HandleMessage(UINT message, WPARAM wParam, LPARAM,
                                               LRESULT& result) {
    if (message != WM_COMMAND) {
        return false;
    }
    const int id = LOWORD(wParam);
    const WORD code = HIWORD(wParam);
    // Only clicks on these three check boxes change which boxes are enabled. Any other command
    // goes to the input-language helper, and a command the helper does not take returns false, so
    // it gets the default handling.
    if (code == BN_CLICKED &&
        (id == kNoPublishCheckId || id == kChangeNameCheckId || id == kChangePasswordCheckId)) {
        ApplyEnableRules();
    } else if (!inputLanguage_.OnCommand(id, code)) {
        return false;
    }
    result = 0;
    return true;
}

// Works on a copy: an OK that stops at a message keeps nothing of what it read.
template <typename Service> void AccountEditDialog<Service>::OnOK() {
    constexpr AccountEditMessages messages = Service::kAccountEditMessages;
    Account edited = account_;
    // Asked first, also when only the name changes.
    if (Item(kCurrentPasswordEditId).GetWindowTextW() != account_.password) {
        Warn(messages.wrongCurrentPassword);
        return;
    }
    if (changeNameCheck_.GetCheck() == BST_CHECKED) {
        edited.*Service::kName = Item(kNameEditId).GetWindowTextW();
        // If the record cannot hold the name, focus goes back to the name box so the name can be
        // corrected, and the dialog stays open.
        if (!StorableAccountField(edited.*Service::kName)) {
            Warn(kNameNotStorableMessage);
            Item(kNameEditId).SetFocus();
            return;
        }
    }
    if (changePasswordCheck_.GetCheck() == BST_CHECKED) {
        const std::u16string password = Item(kNewPasswordEditId).GetWindowTextW();
        // A nonzero result is the message id for what is wrong with the new password or its
        // repeat. Zero means the pair is accepted.
        if (const UINT problem = NewPasswordProblem(
                password, Item(kNewPasswordRepeatEditId).GetWindowTextW(), messages.newPassword)) {
            Warn(problem);
            return;
        }
        edited.password = password;
    }
    // On false the dialog stays open and neither the copy nor account_ is used.
    if (!ReadPublishingCredentials(*this, messages.caption, edited.publishUserId,
                                   edited.publishPassword)) {
        return;
    }
    edited.skipPasswordPrompt = skipPromptCheck_.GetCheck() == BST_CHECKED;
    // Only after every check has passed does the copy replace account_.
    account_ = std::move(edited);
    EndDialog(IDOK);
}

template <typename Service> void AccountEditDialog<Service>::Warn(UINT messageId) {
    // Every warning uses the service's edit-dialog caption and an exclamation icon.
    TavMessageBox(GetHWnd(), ResourceInstance(), messageId, Service::kAccountEditMessages.caption,
                  MB_ICONEXCLAMATION, 0);
}

// The members are defined only in this file, so only these two services can use the dialog.
template class AccountEditDialog<TwitterDialogs>;
template class AccountEditDialog<FacebookDialogs>;
