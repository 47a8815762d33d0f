#include "TweetComposeDialog.h"

#include "AttachmentFileDialog.h"
#include "CenterOnCursorMonitor.h"
#include "LinkShortening.h"
#include "ModuleRecord.h"
#include "TavBL.h"
#include "TavIMM.h"
#include "TextEditing.h"
#include "TextFormat.h"
#include "TextRules.h"
#include "TweetLength.h"
#include "TweetOptionsDialog.h"
#include "TwitterAccountStore.h"
#include "TwitterDialogs.h"
#include "TwitterJobStarters.h"
#include "UserFile.h"

namespace {

using Table = TwitterDialogs;
constexpr const ComposeTable& kTable = Table::kCompose;

constexpr UINT kCounterDelayMs = 100;
constexpr uint64_t kPictureLimitBytes = 10'000'000;
constexpr UINT kPictureTooLargeText = 10000;

constexpr int kPictureServiceTwipl = 1;

} // namespace

TweetComposeDialog::TweetComposeDialog(TwitterAccount& account, HWND parent,
                                       const LaunchCommand& launch)
    : ProgramDialog(kTable.identity, parent), account_(account),
      documentLink_(*this, kTable.documentLink, launch.document, account.publishUserId,
                    account.publishPassword) {
    launch_.message = launch.message;
    launch_.image = launch.image;
    launch_.document = launch.document;
}

bool TweetComposeDialog::HandleMessage(UINT message, WPARAM wParam, LPARAM, LRESULT& result) {
    if (message == WM_TIMER) {
        UpdateCounter();
        result = 0;
        return true;
    }
    if (message == WM_COMMAND &&
        (OnCommand(LOWORD(wParam), HIWORD(wParam)) || documentLink_.OnCommand(wParam))) {
        result = 0;
        return true;
    }
    return false;
}

bool TweetComposeDialog::OnCommand(WORD id, WORD code) {
    if (id == kTable.messageEdit && code == EN_WORDBREAK) {
        return ShortenLinkAtCaret();
    }
    if (id == kTable.messageEdit && code == EN_CHANGE) {
        RestartCounterTimer();
        return true;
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

void TweetComposeDialog::DoDataExchange(CDataExchange* pDX) {
    DDX_Control(pDX, kTable.messageEdit, messageEdit_);
    if (pDX->m_bSaveAndValidate) {
        return;
    }
    documentLink_.LoadDocumentCombo();
    if (launch_.message.empty()) {
        return;
    }
    messageEdit_.SetWindowTextW(LaunchMessageForEdit(launch_.message).c_str());
    RestartCounterTimer();
}

BOOL TweetComposeDialog::OnInitDialog() {
    ProgramDialog::OnInitDialog();
    documentLink_.OnInitDialog();
    if (QimStart(GetHWnd()) == 0) {
        QimStartInt(GetHWnd());
    }
    DWORD service = static_cast<DWORD>(-1);
    DWORD autoShorten = 1;
    TwitterAccountStore::ReadOptions(service, autoShorten);
    pictureService_ = service <= 1 ? static_cast<int>(service) : 0;
    autoShorten_ = autoShorten != 0;
    if (!launch_.image.empty()) {
        InsertPictureLink(launch_.image);
    }
    CenterOnCursorMonitor(GetHWnd());
    RestartCounterTimer();
    messageEdit_.SetCaretPos(messageEdit_.GetWindowTextLength());
    messageEdit_.SetFocus();
    return FALSE;
}

void TweetComposeDialog::OnOK() {
    const std::u16string text = JoinLines(messageEdit_.GetWindowTextW());
    if (text.size() <= static_cast<size_t>(kTweetLimit)) {
        messageText_ = text;
        EndDialog(IDOK);
        return;
    }
    const std::u16string message =
        FormatText(TavLoadResourceString(ResourceInstance(), kTable.tooLongMessage),
                   {int64_t{kTweetLimit}, int64_t{kTweetLimit}});
    const std::u16string caption = TavLoadResourceString(ResourceInstance(), kTable.tooLongCaption);
    TavMessageBox(GetHWnd(), message.c_str(), caption.c_str(), MB_ICONEXCLAMATION, 0);
}

void TweetComposeDialog::RestartCounterTimer() {
    SetTimer(kTable.counterTimer, kCounterDelayMs);
}

void TweetComposeDialog::UpdateCounter() {
    const int units = CounterUnits(messageEdit_.GetWindowTextW());
    Item(kTable.counterLabel).SetWindowTextW(FormatText(u"%d/140", {int64_t{units}}).c_str());
    Item(IDOK).EnableWindow(units > 0);
    KillTimer(kTable.counterTimer);
}

bool TweetComposeDialog::ShortenLinkAtCaret() {
    if (!autoShorten_) {
        return false;
    }
    int caret = messageEdit_.GetCursorPos();
    std::u16string text = messageEdit_.GetWindowTextW();
    const std::u16string before = text;
    if (!ShortenLinkBeforeCaret(text, caret, ShortenUrl)) {
        return false;
    }
    if (text != before) {
        messageEdit_.SetWindowTextW(text.c_str());
        messageEdit_.SetCursorPos(caret, FALSE);
    }
    RestartCounterTimer();
    return true;
}

void TweetComposeDialog::ShortenAllLinks() {
    std::u16string text = messageEdit_.GetWindowTextW();
    ShortenLinksInText(text, true, ShortenUrl);
    messageEdit_.SetWindowTextW(text.c_str());
    RestartCounterTimer();
}

void TweetComposeDialog::InsertChosenPicture() {
    AttachmentFileDialog files(kTable.pictureFilter, kAttachInsertPictureTitle);
    files.SetHelpTopic(u"/insert/figure/figure.htm");
    if (files.DoModal() != IDOK) {
        return;
    }
    const std::u16string path = files.GetPathName().GetString();
    // Only a readable regular file is a picture to upload; anything else ends silently.
    uint64_t size = 0;
    if (!ReadableFileSize(path, size)) {
        return;
    }
    if (size > kPictureLimitBytes) {
        TavMessageBox(GetHWnd(), ResourceInstance(), kPictureTooLargeText, 0, MB_ICONINFORMATION,
                      0);
        return;
    }
    InsertPictureLink(path);
}

// Uploads the picture, shortens its page address and appends it on a line of its own.
// 0, or -1 with the text unchanged.
int TweetComposeDialog::InsertPictureLink(std::u16string path) {
    uint64_t size = 0;
    if (!ReadableFileSize(path, size)) {
        return -1;
    }
    const int uploaded = pictureService_ == kPictureServiceTwipl
                             ? UploadPictureToTwipl(account_, path)
                             : UploadPictureToTwitPic(account_, path);
    if (uploaded != 0) {
        return -1;
    }
    std::u16string shortUrl;
    if (ShortenUrl(path, shortUrl) != 0) {
        return -1;
    }
    AppendOnNewLine(messageEdit_, shortUrl.c_str());
    return 0;
}

void TweetComposeDialog::ShowOptions() {
    TweetOptionsDialog options(pictureService_, autoShorten_ ? 1 : 0);
    if (options.DoModal() != IDOK) {
        return;
    }
    pictureService_ = options.service;
    autoShorten_ = options.autoShorten == 1;
    TwitterAccountStore::WriteOptions(static_cast<DWORD>(pictureService_), autoShorten_ ? 1 : 0);
}
