#pragma once
// Chooses the picture service and switches automatic link shortening on or off.
#include "TavAtlExt.h"

class TweetOptionsDialog : public CTavDialogEx {
public:
    // service: 0 TwitPic, 1 twipl. autoShorten: 1 on, 0 off.
    TweetOptionsDialog(int service, int autoShorten, HWND parent = 0);

    BOOL ProcessWindowMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                              LRESULT& result, DWORD msgMapId) override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    GUID GetDialogClassId() override;
    const char16_t* GetHelpTopic() override;
    const DWORD* GetContextHelpMap() override;
    const char16_t* GetHelpBasePath() override;
    const char16_t* GetContextHelpPath() override;

    // Both are read back from the controls when the dialog ends with IDOK.
    int service;
    int autoShorten;
};
