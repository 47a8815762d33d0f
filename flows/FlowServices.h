#pragma once
// The outside effects every flow of a service shares, one call each, so a test can record
// and answer them. A service's post flow adds its own calls in a derived interface.
#include "FlowMessage.h"

#include <string>

template <typename ServiceFlow> class FlowServices {
public:
    using Flow = ServiceFlow;
    using Account = typename Flow::Account;

    virtual ~FlowServices() = default;

    virtual bool IsLiveWindow(HWND window) = 0;

    virtual int CurrentAccountIndex() = 0;
    // 0; kFlowStepFailed when there is no usable account at the index, kFlowAccountGone
    // when other accounts are stored but none under the index (it is stale),
    // kFlowAccountsUnreadable when the stored list cannot be read.
    virtual int LoadAccount(int index, Account& account) = 0;
    // Adds an account the user just created after the stored ones and makes it current:
    // its index, or -1 when it could not be stored.
    virtual int StoreNewAccount(const Account& account) = 0;

    // The button the user chose (IDOK, IDYES, IDNO). replyText follows the box's string
    // when the box takes it.
    virtual int ShowBox(HWND owner, const FlowBox& box, const std::u16string& replyText) = 0;
    virtual void ShowAccountList(HWND owner) = 0;
    // True when the new-account dialog ended with OK; the account is then filled in.
    virtual bool CreateAccount(HWND owner, Account& account) = 0;
    // A fresh password dialog; false when the user cancelled it.
    virtual bool AskPassword(HWND owner, std::u16string& typed) = 0;
    // In the user's default browser.
    virtual void OpenInBrowser(const std::u16string& url) = 0;
};
