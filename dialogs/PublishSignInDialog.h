#pragma once
// Asks for the document publishing service's user ID and password when the account being
// posted with has none. OK is enabled only while both are filled.
#include "NewAccountCredentials.h"

#include <TavAtlExt.h>

class PublishSignInDialog : public CTavDialogEx {
public:
    // No parent window: the caller's dialog stays the one the user returns to.
    PublishSignInDialog();

    // The help topic of every instance, for the whole process: each compose dialog sets its
    // service's topic before showing the dialog.
    static void SetHelpTopic(const char16_t* topic);

    CTavStringW userId;
    CTavStringW password;

    BOOL ProcessWindowMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                              LRESULT& result, DWORD msgMapId) override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    GUID GetDialogClassId() override;
    const char16_t* GetHelpTopic() override;
    const DWORD* GetContextHelpMap() override;
    const char16_t* GetHelpBasePath() override;
    const char16_t* GetContextHelpPath() override;

private:
    // EN_CHANGE of either edit, focus changes of the password edit.
    bool HandleEditNotification(WPARAM wParam);
    void EnableOkWhenFilled();

    SecretInputLanguage passwordInputLanguage_;
};
