#pragma once
// The dialog in which the user writes a tweet: a counter against the 140-unit limit, link
// shortening (all links on request, the link before the caret automatically), picture
// links, document links and the options of both.
#include "DocumentLinkInsertion.h"
#include "LaunchCommand.h"
#include "ProgramDialog.h"
#include "TwitterAccount.h"

#include <string>

class TweetComposeDialog : public ProgramDialog {
public:
    // account: the post flow's account, not owned; inserting a document link may fill its
    // publishing credentials for the rest of the run. Of launch only the message, the
    // image and the document are read.
    TweetComposeDialog(TwitterAccount& account, HWND parent, const LaunchCommand& launch);

    // The text to post: set only when the dialog ended with IDOK.
    const std::u16string& MessageText() const { return messageText_; }

    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

protected:
    bool HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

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
    CHDCEdit messageEdit_;
    // The document combo, its browse button and the insert-link button.
    DocumentLinkInsertion documentLink_;
    bool autoShorten_ = true;
    int pictureService_ = 0;
};
