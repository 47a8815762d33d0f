#include "FacebookComposeDialog.h"

#include "FacebookDialogs.h"
#include "ModuleRecord.h"
#include "TavBL.h"
#include "TextFormat.h"

#include <algorithm>

namespace {

using Table = FacebookDialogs;
constexpr const ComposeTable& kTable = Table::kCompose;
constexpr UINT kPictureName = 61142;
constexpr UINT kNoPictureName = 61143;

} // namespace

FacebookComposeDialog::FacebookComposeDialog(FacebookAccount& account, HWND parent,
                                             ComposeInput input)
    : ComposeDialog(kTable, parent, input, account.publishUserId, account.publishPassword),
      picturePath_(std::move(input.picture)) {}

bool FacebookComposeDialog::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam,
                                          LRESULT& result) {
    if (message == WM_TIMER) {
        if (wParam == kTable.counterTimer) {
            OnCounterTimer();
        }
        result = 1;
        return true;
    }
    if (message == WM_COMMAND && LOWORD(wParam) == kTable.messageEdit &&
        HIWORD(wParam) == EN_WORDBREAK) {
        // Counted after the delay; the notification goes on to the default handling.
        RestartCounterTimer();
        return false;
    }
    if (message == WM_COMMAND && LOWORD(wParam) == Table::kPictureButton &&
        HIWORD(wParam) == BN_CLICKED) {
        TogglePicture();
        result = 0;
        return true;
    }
    return ComposeDialog::HandleMessage(message, wParam, lParam, result);
}

std::u16string FacebookComposeDialog::MessageForEdit(const std::u16string& message) const {
    return message.substr(0, static_cast<size_t>(kTable.limit));
}

// Every unit counts, line breaks and white space included; a text of blanks alone (spaces,
// control characters) cannot be posted.
FacebookComposeDialog::Count FacebookComposeDialog::CountText(const std::u16string& text) const {
    const bool postable = std::any_of(text.begin(), text.end(),
                                      [](char16_t unit) { return unit > 0x0F && unit != u' '; });
    return {static_cast<int>(text.size()), postable};
}

void FacebookComposeDialog::OnComposeInit() {
    // A launch file that is not a picture would go out as a photo.
    if (RefusedAsNoPicture(picturePath_)) {
        picturePath_.clear();
    }
    ShowPicture();
}

void FacebookComposeDialog::TogglePicture() {
    if (!picturePath_.empty()) {
        picturePath_.clear();
    } else {
        std::u16string chosen;
        switch (ChoosePicture(chosen)) {
        case PictureChoice::kUnusable:
            // Refused or unreadable: nothing changes, not even the focus.
            return;
        case PictureChoice::kChosen:
            picturePath_ = chosen;
            break;
        case PictureChoice::kCancelled:
            break;
        }
    }
    ShowPicture();
    MessageEdit().SetFocus();
}

// The button's caption says whether it attaches or removes; the label shows the path.
void FacebookComposeDialog::ShowPicture() {
    Item(Table::kPictureButton)
        .SetWindowTextW(TavLoadResourceString(ResourceInstance(),
                                              picturePath_.empty() ? Table::kAttachPictureCaption
                                                                   : Table::kRemovePictureCaption)
                            .c_str());
    CHDCWnd& label = Item(Table::kPictureLabel);
    label.SetWindowTextW(picturePath_.c_str());
    // A path, or nothing at all, says nothing of what it is to a screen reader.
    label.SetAccessibleName(
        picturePath_.empty()
            ? TavLoadResourceString(ResourceInstance(), kNoPictureName).c_str()
            : FormatText(TavLoadResourceString(ResourceInstance(), kPictureName), {picturePath_})
                  .c_str());
}
