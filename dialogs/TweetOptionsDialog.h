#pragma once
// Chooses the picture service and switches automatic link shortening on or off.
#include "ProgramDialog.h"

class TweetOptionsDialog : public ProgramDialog {
public:
    // service: 0 TwitPic, 1 twipl. autoShorten: 1 on, 0 off.
    TweetOptionsDialog(int service, int autoShorten, HWND parent = 0);

    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    // Both are read back from the controls when the dialog ends with IDOK.
    int service;
    int autoShorten;
};
