#pragma once
// The local password prompt a post flow shows before posting with a protected account.
// DoModal gives IDCANCEL, or IDOK with the typed text in `password`; the caller compares
// it with the account's password.
#include "FacebookDialogs.h"
#include "ProgramDialog.h"
#include "SecretInputLanguage.h"
#include "TwitterDialogs.h"

template <typename Service> class PasswordDialog : public ProgramDialog {
public:
    explicit PasswordDialog(HWND parent) : ProgramDialog(Service::kPassword, parent) {}

    void DoDataExchange(CDataExchange* exchange) override;
    BOOL OnInitDialog() override;

    CTavStringW password;

protected:
    bool HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

private:
    SecretInputLanguage inputLanguage_{Service::kPasswordEdit};
};

using TwitterPasswordDialog = PasswordDialog<TwitterDialogs>;
using FacebookPasswordDialog = PasswordDialog<FacebookDialogs>;
