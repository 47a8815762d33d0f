#pragma once
// Adds a Twitter account: the user opens Twitter's authorisation page in the default
// browser, allows the program there and types back the PIN the page shows, which is
// exchanged for the account's access token. When no browser can be started, the dialog shows
// the page's address to open by hand. The rest is the shared new-account part.
#include "NewAccountDialog.h"
#include "TwitterDialogs.h"

class TwitterNewAccountDialog : public NewAccountDialog<TwitterDialogs> {
public:
    // No parent window.
    TwitterNewAccountDialog();

    // Account() after IDOK also holds the screen name, the access token and secret and the
    // PIN, which the account store never writes.

    void DoDataExchange(CDataExchange* exchange) override;
    BOOL OnInitDialog() override;

protected:
    bool OnSignInCommand(WORD id, WORD code) override;
    bool SignedIn() const override { return !account_.pin.empty(); }

private:
    void OpenAuthorizationPage();
    // Shows the address for the user to open by hand; hides it for an empty one.
    void ShowPageAddress(const std::u16string& url);
    void ConfirmPin();
    void UpdateOk();

    CHDCEdit pinEdit_;
    bool passwordLongEnough_ = false;
    bool verified_ = false;
};
