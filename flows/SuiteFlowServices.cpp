/*
 * Defines the shared flow services over a service's real dialogs, account store, message boxes and
 * shell, then instantiates them for Twitter and Facebook. Each call makes one outside effect and
 * passes its result back. A dialog's value is copied out only when the dialog ends with OK.
 */
#include "SuiteFlowServices.h"

#include "AccountAdd.h"
#include "AccountListDialog.h"
#include "AccountLoad.h"
#include "FacebookFlowServices.h"
#include "ModuleRecord.h"
#include "PasswordDialog.h"
#include "RunNewAccountDialog.h"
#include "TavAtlServices.h"
#include "TavAtlWindows.h"
#include "TavBL.h"
#include "TwitterFlowServices.h"

template <typename Dialogs, typename Interface>
bool SuiteFlowServices<Dialogs, Interface>::IsLiveWindow(HWND window) {
    // IsWindow returns a BOOL, so comparing with FALSE turns any nonzero value into true.
    return IsWindow(window) != FALSE;
}

template <typename Dialogs, typename Interface>
int SuiteFlowServices<Dialogs, Interface>::CurrentAccountIndex() {
    return Interface::Flow::Store::GetCurrent();
}

template <typename Dialogs, typename Interface>
int SuiteFlowServices<Dialogs, Interface>::LoadAccount(int index, Account& account) {
    return LoadAccountToPostWith<typename Interface::Flow>(index, account);
}

template <typename Dialogs, typename Interface>
int SuiteFlowServices<Dialogs, Interface>::StoreNewAccount(const Account& account) {
    return AddAccountAsCurrent<typename Interface::Flow>(account);
}

template <typename Dialogs, typename Interface>
int SuiteFlowServices<Dialogs, Interface>::ShowBox(HWND owner, const FlowBox& box,
                                                   const std::u16string& replyText) {
    // Without a reply, the resource ids go straight to TavMessageBox. With one, the text and
    // caption are loaded as strings so replyText can be appended right after the loaded text, with
    // no separator.
    if (!box.followedByReply) {
        return TavMessageBox(owner, ResourceInstance(), box.textId, box.captionId, box.style, 0);
    }
    const std::u16string text = TavLoadResourceString(ResourceInstance(), box.textId) + replyText;
    const std::u16string caption = TavLoadResourceString(ResourceInstance(), box.captionId);
    return TavMessageBox(owner, text.c_str(), caption.c_str(), box.style, 0);
}

template <typename Dialogs, typename Interface>
void SuiteFlowServices<Dialogs, Interface>::ShowAccountList(HWND owner) {
    AccountListDialog<Dialogs> dialog(owner);
    // The dialog's result is not used; the list is only shown.
    dialog.DoModal();
}

template <typename Dialogs, typename Interface>
bool SuiteFlowServices<Dialogs, Interface>::CreateAccount(HWND owner, Account& account) {
    return RunNewAccountDialog(owner, account);
}

template <typename Dialogs, typename Interface>
bool SuiteFlowServices<Dialogs, Interface>::AskPassword(HWND owner, std::u16string& typed) {
    PasswordDialog<Dialogs> dialog(owner);
    // On cancel, typed keeps the caller's value.
    if (dialog.DoModal() != IDOK) {
        return false;
    }
    typed = dialog.password.str();
    return true;
}

template <typename Dialogs, typename Interface>
void SuiteFlowServices<Dialogs, Interface>::OpenInBrowser(const std::u16string& url) {
    // The call has no owner window and uses the open verb; the shell call's result is ignored.
    TavShellExecute(HWND{}, u"open", url.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

// The members are defined only in this file, so these two instantiations are the only ones other
// files can link against.
template class SuiteFlowServices<TwitterDialogs, TwitterFlowServices>;
template class SuiteFlowServices<FacebookDialogs, FacebookFlowServices>;
