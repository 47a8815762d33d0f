/*
 * Binds each TwitterFlowServices call to the program's real pieces: modal dialogs, the account
 * store, the job starters, resource message boxes and the shell. Each dialog-backed method returns
 * false unless its dialog ends with IDOK, and writes its output only in that case.
 */
#include "SuiteTwitterFlowServices.h"

#include "AccountListDialog.h"
#include "ModuleRecord.h"
#include "PasswordDialog.h"
#include "TavAtlServices.h"
#include "TavAtlWindows.h"
#include "TavBL.h"
#include "TweetComposeDialog.h"
#include "TwitterAccountAdd.h"
#include "TwitterAccountStore.h"
#include "TwitterJobStarters.h"
#include "TwitterNewAccountDialog.h"
#include "TwitterSettings.h"

bool SuiteTwitterFlowServices::IsLiveWindow(HWND window) {
    // IsWindow gives a Win32 BOOL; comparing it with FALSE turns it into a bool.
    return IsWindow(window) != FALSE;
}

int SuiteTwitterFlowServices::CurrentAccountIndex() {
    return TwitterAccountStore::GetCurrent();
}

int SuiteTwitterFlowServices::LoadAccount(int index, TwitterAccount& account) {
    return TwitterAccountStore::Load(index, account);
}

void SuiteTwitterFlowServices::StoreNewAccount(const TwitterAccount& account) {
    // A list that cannot be stored still lets the user post with the new account.
    AddTwitterAccountAsCurrent(account);
}

int SuiteTwitterFlowServices::ShowMessage(HWND owner, const FlowMessage& message) {
    // The button the user picked is handed back unchanged; the flow compares it with IDYES.
    return TavMessageBox(owner, ResourceInstance(), message.textId, message.captionId,
                         message.style, 0);
}

void SuiteTwitterFlowServices::ShowAccountList(HWND owner) {
    TwitterAccountListDialog dialog(owner);
    dialog.DoModal();
}

bool SuiteTwitterFlowServices::CreateAccount(TwitterAccount& account) {
    TwitterNewAccountDialog dialog;
    if (dialog.DoModal() != IDOK) {
        return false;
    }
    account = dialog.Account();
    return true;
}

bool SuiteTwitterFlowServices::AskPassword(HWND owner, std::u16string& typed) {
    TwitterPasswordDialog dialog(owner);
    if (dialog.DoModal() != IDOK) {
        return false;
    }
    // The dialog's password member is turned into an owned string with str().
    typed = dialog.password.str();
    return true;
}

bool SuiteTwitterFlowServices::Compose(HWND owner, const LaunchCommand& command,
                                       TwitterAccount& account, std::u16string& status) {
    // The account is passed by reference, so anything the dialog fills in stays in the caller's
    // account for posting.
    TweetComposeDialog dialog(account, owner, command);
    if (dialog.DoModal() != IDOK) {
        return false;
    }
    status = dialog.MessageText();
    return true;
}

int SuiteTwitterFlowServices::PostStatus(const TwitterAccount& account,
                                         const std::u16string& status) {
    // The job starter's 0 or -1 goes straight back to the flow, which tests it with < 0.
    return PostTwitterStatus(account, status);
}

int SuiteTwitterFlowServices::FetchProfileUrl(const TwitterAccount& account, std::u16string& url) {
    return FetchTwitterProfileUrl(account, url);
}

std::u16string SuiteTwitterFlowServices::HomePageUrl() {
    return TwitterHomePageUrl();
}

void SuiteTwitterFlowServices::OpenInBrowser(const std::u16string& url) {
    // No owner window and the "open" verb: the shell hands the address to its default handler,
    // apart from any flow window.
    TavShellExecute(HWND{}, u"open", url.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}
