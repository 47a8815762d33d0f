#pragma once
// Asks for the document publishing service's user ID and password when the account being
// posted with has none. OK is enabled only while both are filled; DoModal gives IDOK with
// the typed values in userId and password.
#include "NewAccountCredentials.h"
#include "ProgramDialog.h"

class PublishSignInDialog : public ProgramDialog {
public:
    // No parent window.
    PublishSignInDialog();

    // The help topic of every instance, for the whole process: each compose dialog sets its
    // service's topic before showing the dialog.
    static void SetHelpTopic(const char16_t* topic);

    void DoDataExchange(CDataExchange* exchange) override;
    BOOL OnInitDialog() override;
    const char16_t* GetHelpTopic() override;

    CTavStringW userId;
    CTavStringW password;

protected:
    bool HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

private:
    SecretInputLanguage passwordInputLanguage_;
};
