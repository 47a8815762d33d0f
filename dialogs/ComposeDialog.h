#pragma once
// What the compose dialogs of both services share: the message edit with its counter
// against the service's limit and OK enabled by it, the limit check at OK, the input method
// started, the dialog centred with the caret after the text, the picture chosen through the
// attachment file dialog and checked for its size, and the document link piece. A service's
// dialog says how it counts and what it does with a picture.
#include "ComposeInput.h"
#include "DocumentLinkInsertion.h"
#include "ProgramDialog.h"
#include "ServiceDialogTable.h"

#include <string>

class ComposeDialog : public ProgramDialog {
public:
    // The text to post: set only when the dialog ended with IDOK.
    const std::u16string& MessageText() const { return messageText_; }
    // After IDOK: the input that opens the dialog again as the user left it (the edit's text
    // as it was, the attached picture where the service keeps one, the host's document).
    ComposeInput AsLeft() const;

    void DoDataExchange(CDataExchange* exchange) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

protected:
    // publishUserId, publishPassword: the account's, which the document link piece reads
    // and, where the service says so, fills for the rest of the run.
    ComposeDialog(const ComposeTable& table, HWND parent, ComposeInput input,
                  std::u16string& publishUserId, std::u16string& publishPassword);

    // The message edit's change and the document link piece's buttons.
    bool HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

    // The host's message as the edit first shows it.
    virtual std::u16string MessageForEdit(const std::u16string& message) const = 0;
    // The counter's count of the edit's text, and whether that text may be posted.
    struct Count {
        int units;
        bool postable;
    };
    virtual Count CountText(const std::u16string& text) const = 0;
    // The text OK checks against the limit and posts.
    virtual std::u16string TextToPost(std::u16string text) const { return text; }
    // The text changed (or the dialog opened): counts at once or after a delay.
    virtual void OnTextChanged() = 0;
    // The service's part of opening, before the dialog is centred and counted.
    virtual void OnComposeInit() {}
    // The picture that goes with the text as left; none where the text holds its link.
    virtual std::u16string PictureAsLeft() const { return {}; }

    // Shows the count and enables OK.
    void UpdateCounter();
    // The delayed count: every restart postpones it; when it fires, OnCounterTimer.
    void RestartCounterTimer();
    void OnCounterTimer();

    enum class PictureChoice { kCancelled, kUnusable, kChosen };
    // Lets the user pick a picture. kChosen with its path only for a readable JPEG, PNG or
    // GIF file within the size limit; a larger file or another kind is refused with a
    // message, an unreadable one silently.
    PictureChoice ChoosePicture(std::u16string& path);
    // True, after telling the user, when path is a readable file that is not a JPEG, PNG or
    // GIF picture by its first bytes, whatever its name says.
    bool RefusedAsNoPicture(const std::u16string& path);

    const ComposeInput& Input() const { return input_; }
    CHDCEdit& MessageEdit() { return messageEdit_; }

private:
    const ComposeTable& table_;
    const ComposeInput input_;
    std::u16string messageText_;
    // The edit's text at OK, before the service prepared it for posting.
    std::u16string textAsLeft_;
    CHDCEdit messageEdit_;
    // The document combo, its browse button and the insert-link button.
    DocumentLinkInsertion documentLink_;
};
