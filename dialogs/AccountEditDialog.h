#pragma once
// Edits one account of a service's list: its name, its local password (the current one is
// always asked for), the document publishing credentials and whether posting asks for the
// password. Nothing is stored here: on IDOK the caller takes Account().
#include "FacebookDialogs.h"
#include "NewAccountCredentials.h"
#include "ProgramDialog.h"
#include "TwitterDialogs.h"

template <typename Service> class AccountEditDialog : public ProgramDialog {
public:
    using Account = typename Service::Account;

    explicit AccountEditDialog(const Account& account);

    // The edited account after IDOK; before, the account as given.
    const Account& EditedAccount() const { return account_; }

    void DoDataExchange(CDataExchange* exchange) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

protected:
    bool HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

private:
    void Load();
    void ApplyEnableRules();
    void Warn(UINT messageId);

    CHDCButton noPublishCheck_;
    CHDCButton changeNameCheck_;
    CHDCButton changePasswordCheck_;
    CHDCButton skipPromptCheck_;
    Account account_;
    SecretInputLanguage inputLanguage_;
};

using TwitterAccountEditDialog = AccountEditDialog<TwitterDialogs>;
using FacebookAccountEditDialog = AccountEditDialog<FacebookDialogs>;
