#pragma once
// The dialog in which the user writes a tweet: a counter against the 140-unit limit, link
// shortening (all links on request, the link before the caret automatically), picture
// links, document links and the options of both.
#include "ComposeDialog.h"
#include "TwitterAccount.h"

class TweetComposeDialog : public ComposeDialog {
public:
    // account: the post flow's account, not owned; picture uploads sign with it, and
    // inserting a document link may fill its publishing credentials for the rest of the run.
    // input: the host's message, picture (linked when the dialog opens) and document.
    TweetComposeDialog(TwitterAccount& account, HWND parent, ComposeInput input);

    // MessageText() after IDOK is the status text to post.

protected:
    bool HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    std::u16string MessageForEdit(const std::u16string& message) const override;
    Count CountText(const std::u16string& text) const override;
    std::u16string TextToPost(std::u16string text) const override;
    void OnTextChanged() override { RestartCounterTimer(); }
    void OnComposeInit() override;

private:
    bool OnCommand(WORD id, WORD code);
    bool ShortenLinkAtCaret();
    void ShortenAllLinks();
    void InsertChosenPicture();
    int InsertPictureLink(const std::u16string& picture);
    // The failure's message, unless the user cancelled the job.
    void WarnUnlessCancelled(int result, UINT message);
    void ShowOptions();

    TwitterAccount& account_;
    bool autoShorten_ = true;
    int pictureService_ = 0;
};
