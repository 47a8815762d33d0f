#pragma once
// Adds a Twitter account: the user opens Twitter's authorisation page in the default
// browser, allows the program there and types back the PIN the page shows, which is
// exchanged for the account's access token. Then the local password that guards posting,
// optionally the document publishing credentials, and whether posting asks for the password.
#include "NewAccountCredentials.h"
#include "ProgramDialog.h"
#include "TwitterAccount.h"

class TwitterNewAccountDialog : public ProgramDialog {
public:
    TwitterNewAccountDialog();

    // After IDOK: screen name, access token and secret, the PIN (which the account store
    // never writes), password, publishing credentials and the prompt flag. Nothing is stored
    // by the dialog itself.
    const TwitterAccount& Account() const { return account_; }

    void DoDataExchange(CDataExchange* exchange) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

protected:
    bool HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

private:
    bool OnCommand(WORD id, WORD code);
    void OpenAuthorizationPage();
    void ConfirmPin();
    void UpdateOk();
    void Warn(UINT messageId);

    CHDCEdit pinEdit_;
    CHDCButton noPublishCheck_;
    CHDCButton skipPromptCheck_;
    TwitterAccount account_;
    bool passwordLongEnough_ = false;
    bool verified_ = false;
    SecretInputLanguage inputLanguage_;
};
