#pragma once
// What the new-account dialogs of both services share: the local password that guards
// posting and its repetition, the document publishing credentials, the two checks that start
// on (posting skips the password prompt; no publishing account), the Latin input of the
// secret edits, OK and the warning box. A service's dialog adds its sign-in part, which
// fills the account's token and name. Nothing is stored by the dialog: on IDOK the caller
// takes Account().
#include "NewAccountCredentials.h"
#include "ProgramDialog.h"

template <typename Service> class NewAccountDialog : public ProgramDialog {
public:
    // After IDOK: the account as signed in, with its password, publishing credentials and
    // the prompt flag.
    const typename Service::Account& Account() const { return account_; }

    void DoDataExchange(CDataExchange* exchange) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

protected:
    explicit NewAccountDialog(HWND parent);

    bool HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    // The sign-in part's commands: true when handled.
    virtual bool OnSignInCommand(WORD id, WORD code) = 0;
    // Whether the sign-in gave the account what OK needs; OK does nothing before.
    virtual bool SignedIn() const = 0;

    // An exclamation box with the service's caption.
    void Warn(UINT messageId);
    // Shows under the sign-in part which account the sign-in gave (screen name or e-mail).
    void ShowSignedIn(const std::u16string& name);

    typename Service::Account account_;

private:
    CHDCButton noPublishCheck_;
    CHDCButton skipPromptCheck_;
    SecretInputLanguage inputLanguage_{kPasswordEditId, kPasswordRepeatEditId,
                                       kPublishPasswordEditId};
};
