#pragma once
// The dialog in which the user writes a tweet: a counter against the 140-unit limit, link
// shortening (all links on request, the link before the caret automatically), picture
// links, document links and the options of both.
#include "LaunchCommand.h"
#include "TavAtlExt.h"
#include "TwitterAccount.h"

#include <string>

class TweetComposeDialog : public CTavDialogEx {
public:
    // account: the post flow's account, not owned; inserting a document link may fill its
    // publishing credentials for the rest of the run. Of launch only the message, the
    // image and the document are read.
    TweetComposeDialog(TwitterAccount& account, HWND parent, const LaunchCommand& launch);

    // The text to post: set only when the dialog ended with IDOK.
    const std::u16string& MessageText() const { return messageText_; }

    BOOL ProcessWindowMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                              LRESULT& result, DWORD msgMapId) override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    GUID GetDialogClassId() override;
    const char16_t* GetHelpTopic() override;
    const DWORD* GetContextHelpMap() override;
    const char16_t* GetHelpBasePath() override;
    const char16_t* GetContextHelpPath() override;

private:
    bool OnCommand(WORD id, WORD code);
    void RestartCounterTimer();
    void UpdateCounter();
    bool ShortenLinkAtCaret();
    void ShortenAllLinks();
    void InsertChosenPicture();
    int InsertPictureLink(std::u16string path);
    void ShowOptions();

    TwitterAccount& account_;
    LaunchCommand launch_;
    std::u16string messageText_;
    CHDCComboBox documentCombo_;
    CHDCEdit messageEdit_;
    CHDCBitmapButton browseButton_;
    bool autoShorten_ = true;
    int pictureService_ = 0;
};
