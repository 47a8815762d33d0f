#pragma once
// The dialog in which the user writes a Facebook post: a counter against the 420-unit
// limit that counts the raw text, one picture that can be attached or removed, and
// document links.
#include "ComposeDialog.h"
#include "FacebookAccount.h"

class FacebookComposeDialog : public ComposeDialog {
public:
    // account: the post flow's account, not owned; inserting a document link reads its
    // publishing credentials. input: the host's message, picture (attached as it is, without
    // the size check) and document.
    FacebookComposeDialog(FacebookAccount& account, HWND parent, ComposeInput input);

    // After IDOK, MessageText() is the message and PicturePath() the picture to post with
    // it (empty: none).
    const std::u16string& PicturePath() const { return picturePath_; }

protected:
    bool HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    std::u16string MessageForEdit(const std::u16string& message) const override;
    Count CountText(const std::u16string& text) const override;
    // Every change counts at once; only the delayed notification after a word uses the timer.
    void OnTextChanged() override { UpdateCounter(); }
    void OnComposeInit() override;
    std::u16string PictureAsLeft() const override { return picturePath_; }

private:
    void TogglePicture();
    void ShowPicture();

    std::u16string picturePath_;
};
