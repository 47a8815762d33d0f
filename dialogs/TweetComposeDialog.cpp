/*
 * The shared compose dialog becomes the tweet dialog here: its own timer and button commands are
 * answered before the rest go to ComposeDialog, text is counted with CounterUnits and posted with
 * lines joined, and two options, the picture service and automatic shortening, are read from the
 * store at init and written back after the options dialog's OK. Picture links are uploaded with
 * the account, shortened and appended to the message edit.
 */
#include "TweetComposeDialog.h"

#include "LinkShortening.h"
#include "ModuleRecord.h"
#include "TavBL.h"
#include "TextEditing.h"
#include "TextRules.h"
#include "TweetLength.h"
#include "TweetOptionsDialog.h"
#include "TwitterAccountStore.h"
#include "TwitterDialogs.h"
#include "TwitterJobStarters.h"
#include "UserFile.h"

namespace {

using Table = TwitterDialogs;

constexpr int kPictureServiceTwipl = 1;

} // namespace

TweetComposeDialog::TweetComposeDialog(TwitterAccount& account, HWND parent, ComposeInput input)
    : ComposeDialog(Table::kCompose, parent, std::move(input), account.publishUserId,
                    account.publishPassword),
      account_(account) {}

bool TweetComposeDialog::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam,
                                       LRESULT& result) {
    // Every WM_TIMER is taken as the counter timer, whatever its id.
    if (message == WM_TIMER) {
        OnCounterTimer();
        result = 0;
        return true;
    }
    if (message == WM_COMMAND && OnCommand(LOWORD(wParam), HIWORD(wParam))) {
        result = 0;
        return true;
    }
    return ComposeDialog::HandleMessage(message, wParam, lParam, result);
}

bool TweetComposeDialog::OnCommand(WORD id, WORD code) {
    // When automatic shortening is off this returns false, so the notification goes on to
    // ComposeDialog.
    if (id == Table::kCompose.messageEdit && code == EN_WORDBREAK) {
        return ShortenLinkAtCaret();
    }
    if (code != BN_CLICKED) {
        return false;
    }
    switch (id) {
    case Table::kShortenButton:
        ShortenAllLinks();
        return true;
    case Table::kPictureButton:
        InsertChosenPicture();
        return true;
    case Table::kOptionsButton:
        ShowOptions();
        return true;
    default:
        return false;
    }
}

std::u16string TweetComposeDialog::MessageForEdit(const std::u16string& message) const {
    return LaunchMessageForEdit(message);
}

ComposeDialog::Count TweetComposeDialog::CountText(const std::u16string& text) const {
    const int units = CounterUnits(text);
    // The second value is true only when at least one unit is counted, so text of white space
    // alone gives {0, false}.
    return {units, units > 0};
}

std::u16string TweetComposeDialog::TextToPost(std::u16string text) const {
    return JoinLines(text);
}

void TweetComposeDialog::OnComposeInit() {
    // If the read leaves these defaults, the service becomes 0 and shortening is on; a stored
    // service above 1, such as 5, also falls back to 0.
    DWORD service = static_cast<DWORD>(-1);
    DWORD autoShorten = 1;
    TwitterAccountStore::ReadOptions(service, autoShorten);
    pictureService_ = service <= 1 ? static_cast<int>(service) : 0;
    autoShorten_ = autoShorten != 0;
    // A picture from the host is linked as the dialog opens.
    if (!Input().picture.empty()) {
        InsertPictureLink(Input().picture);
    }
}

bool TweetComposeDialog::ShortenLinkAtCaret() {
    if (!autoShorten_) {
        return false;
    }
    int caret = MessageEdit().GetCursorPos();
    std::u16string text = MessageEdit().GetWindowTextW();
    // Comparing with this copy means the edit is rewritten, and the caret moved to where
    // shortening left it, only when the text changed.
    const std::u16string before = text;
    if (!ShortenLinkBeforeCaret(text, caret, ShortenUrl)) {
        return false;
    }
    if (text != before) {
        MessageEdit().SetWindowTextW(text.c_str());
        MessageEdit().SetCursorPos(caret, FALSE);
    }
    RestartCounterTimer();
    return true;
}

void TweetComposeDialog::ShortenAllLinks() {
    std::u16string text = MessageEdit().GetWindowTextW();
    ShortenLinksInText(text, true, ShortenUrl);
    MessageEdit().SetWindowTextW(text.c_str());
    RestartCounterTimer();
}

void TweetComposeDialog::InsertChosenPicture() {
    std::u16string path;
    if (ChoosePicture(path) == PictureChoice::kChosen) {
        InsertPictureLink(path);
    }
}

// Uploads the picture, shortens its page address and appends it on a line of its own.
// 0, or -1 with the text unchanged; a failed upload or shortening is told, one the user
// cancelled is not.
int TweetComposeDialog::InsertPictureLink(const std::u16string& picture) {
    uint64_t size = 0;
    // An unreadable file, or one refused as no picture, returns -1 before any upload.
    if (!ReadableFileSize(picture, size) || RefusedAsNoPicture(picture)) {
        return -1;
    }
    // The upload replaces the path by the picture's page address.
    std::u16string url = picture;
    // Service 1 uploads to Twipl and any other value uploads to TwitPic.
    const int uploaded = pictureService_ == kPictureServiceTwipl
                             ? UploadPictureToTwipl(account_, url)
                             : UploadPictureToTwitPic(account_, url);
    if (uploaded != 0) {
        WarnUnlessCancelled(uploaded, Table::kPictureNotUploadedMessage);
        return -1;
    }
    std::u16string shortUrl;
    // A failed shortening returns after the upload, so nothing is appended.
    if (const int shortened = ShortenUrl(url, shortUrl); shortened != 0) {
        WarnUnlessCancelled(shortened, Table::kPictureLinkNotShortenedMessage);
        return -1;
    }
    AppendOnNewLine(MessageEdit(), shortUrl.c_str());
    return 0;
}

void TweetComposeDialog::WarnUnlessCancelled(int result, UINT message) {
    // A cancelled job shows nothing; any other nonzero result shows the message under the compose
    // table's tooLongCaption.
    if (result != kJobCancelled) {
        TavMessageBox(GetHWnd(), ResourceInstance(), message, Table::kCompose.tooLongCaption,
                      MB_ICONEXCLAMATION, 0);
    }
}

void TweetComposeDialog::ShowOptions() {
    TweetOptionsDialog options(pictureService_, autoShorten_ ? 1 : 0);
    if (options.DoModal() != IDOK) {
        return;
    }
    pictureService_ = options.service;
    // Only 1 turns automatic shortening on, and both values are stored at once.
    autoShorten_ = options.autoShorten == 1;
    TwitterAccountStore::WriteOptions(static_cast<DWORD>(pictureService_), autoShorten_ ? 1 : 0);
}
