/*
 * Runs the flow the compose dialogs share. Data exchange fills the edit and the document combo.
 * OnInitDialog starts the input method, lets the service initialise, then centres the dialog and
 * counts the text. OnOK checks the prepared text's length and the edited text's surrogates before
 * storing both texts and ending. The counter is refreshed either at once or through a timer that
 * each restart postpones. ChoosePicture runs the attachment file dialog, then checks readability,
 * size and the first bytes, in that order.
 */
#include "ComposeDialog.h"

#include "AttachmentFileDialog.h"
#include "CenterOnCursorMonitor.h"
#include "ModuleRecord.h"
#include "PictureSignature.h"
#include "TavBL.h"
#include "TavIMM.h"
#include "TextFormat.h"
#include "TextRules.h"
#include "UserFile.h"

namespace {

// At 100 ms, typing faster than this leaves the count waiting until a pause.
constexpr UINT kCounterDelayMs = 100;
// Only files larger than this many bytes are refused, since the test is greater-than; a file of
// exactly this size passes.
constexpr uint64_t kPictureLimitBytes = 10'000'000;
constexpr UINT kPictureTooLargeMessage = 10000;
constexpr UINT kNotAPictureMessage = 61109;
constexpr UINT kUnpairedSurrogateMessage = 61110;
constexpr UINT kCounterName = 61141;
constexpr char16_t kPictureHelpTopic[] = u"/insert/figure/figure.htm";

} // namespace

ComposeDialog::ComposeDialog(const ComposeTable& table, HWND parent, ComposeInput input,
                             std::u16string& publishUserId, std::u16string& publishPassword)
    : ProgramDialog(table.identity, parent), table_(table), input_(std::move(input)),
      documentLink_(*this, table.documentLink, input_.document, publishUserId, publishPassword) {}

// Only WM_COMMAND is looked at. The edit's EN_CHANGE recounts, and any other command goes to the
// document link piece. Commands nobody claims return false, so the caller goes on handling them.
bool ComposeDialog::HandleMessage(UINT message, WPARAM wParam, LPARAM, LRESULT& result) {
    if (message != WM_COMMAND) {
        return false;
    }
    if (LOWORD(wParam) == table_.messageEdit && HIWORD(wParam) == EN_CHANGE) {
        OnTextChanged();
    } else if (!documentLink_.OnCommand(wParam)) {
        return false;
    }
    result = 0;
    return true;
}

void ComposeDialog::DoDataExchange(CDataExchange* exchange) {
    DDX_Control(exchange, table_.messageEdit, messageEdit_);
    // When saving, only the control binding is needed; OnOK reads the edit's text itself.
    if (exchange->m_bSaveAndValidate) {
        return;
    }
    documentLink_.LoadDocumentCombo();
    // With no host message the edit stays empty, and OnInitDialog's OnTextChanged gives the first
    // count.
    if (input_.message.empty()) {
        return;
    }
    // Text the user left is restored as it was; a host message first passes through the service's
    // MessageForEdit.
    messageEdit_.SetWindowTextW(
        (input_.messageAsLeft ? input_.message : MessageForEdit(input_.message)).c_str());
    OnTextChanged();
}

BOOL ComposeDialog::OnInitDialog() {
    ProgramDialog::OnInitDialog();
    documentLink_.OnInitDialog();
    // When QimStart returns 0, QimStartInt is tried instead.
    if (QimStart(GetHWnd()) == 0) {
        QimStartInt(GetHWnd());
    }
    // This runs before the dialog is centred and first counted, so whatever the service sets up is
    // measured and counted too.
    OnComposeInit();
    CenterOnCursorMonitor(GetHWnd());
    OnTextChanged();
    // The caret goes after the last character. Returning FALSE keeps the focus set here instead of
    // the default control.
    messageEdit_.SetCaretPos(messageEdit_.GetWindowTextLength());
    messageEdit_.SetFocus();
    return FALSE;
}

void ComposeDialog::OnOK() {
    const std::u16string edited = messageEdit_.GetWindowTextW();
    // The limit measures the service's prepared text. The surrogate check and AsLeft use the text
    // as edited.
    const std::u16string text = TextToPost(edited);
    const std::u16string caption = TavLoadResourceString(ResourceInstance(), table_.tooLongCaption);
    // Example: with a limit of 140, a prepared text of 141 UTF-16 units shows the message with 140
    // in both places and leaves the dialog open.
    if (text.size() > static_cast<size_t>(table_.limit)) {
        const std::u16string message =
            FormatText(TavLoadResourceString(ResourceInstance(), table_.tooLongMessage),
                       {int64_t{table_.limit}, int64_t{table_.limit}});
        TavMessageBox(GetHWnd(), message.c_str(), caption.c_str(), MB_ICONEXCLAMATION, 0);
        return;
    }
    // No encoding can send half a surrogate pair: the user is shown which character it is
    // here, instead of a network failure after OK.
    if (const size_t broken = FirstUnpairedSurrogate(edited); broken != std::u16string::npos) {
        // The position shown is one-based: an unpaired unit at index 4 is reported as character 5,
        // while the caret goes to index 4, just before it.
        const std::u16string message =
            FormatText(TavLoadResourceString(ResourceInstance(), kUnpairedSurrogateMessage),
                       {static_cast<int64_t>(broken) + 1});
        TavMessageBox(GetHWnd(), message.c_str(), caption.c_str(), MB_ICONEXCLAMATION, 0);
        messageEdit_.SetFocus();
        messageEdit_.SetCaretPos(static_cast<int>(broken));
        return;
    }
    // Both texts are assigned only on this path, after every check has passed.
    messageText_ = text;
    textAsLeft_ = edited;
    EndDialog(IDOK);
}

ComposeInput ComposeDialog::AsLeft() const {
    // The last field marks the message as left, so reopening shows textAsLeft_ unchanged instead
    // of passing it through MessageForEdit.
    return {textAsLeft_, PictureAsLeft(), input_.document, true};
}

void ComposeDialog::UpdateCounter() {
    // This counts what the edit shows now, not the prepared text; OK's enabled state follows the
    // service's postable verdict.
    const Count count = CountText(messageEdit_.GetWindowTextW());
    const std::vector<FormatArgument> numbers{int64_t{count.units}, int64_t{table_.limit}};
    CHDCWnd& counter = Item(table_.counterLabel);
    // Example: 85 units against a limit of 140 shows "85/140", and the same two numbers fill the
    // accessible name's resource string.
    counter.SetWindowTextW(FormatText(u"%d/%d", numbers).c_str());
    // "85/140" alone is a bare number to a screen reader.
    counter.SetAccessibleName(
        FormatText(TavLoadResourceString(ResourceInstance(), kCounterName), numbers).c_str());
    Item(IDOK).EnableWindow(count.postable);
}

void ComposeDialog::RestartCounterTimer() {
    SetTimer(table_.counterTimer, kCounterDelayMs);
}

void ComposeDialog::OnCounterTimer() {
    UpdateCounter();
    // The timer is killed after counting, so it fires once per restart.
    KillTimer(table_.counterTimer);
}

ComposeDialog::PictureChoice ComposeDialog::ChoosePicture(std::u16string& path) {
    AttachmentFileDialog files(table_.pictureFilter, kAttachInsertPictureTitle);
    files.SetHelpTopic(kPictureHelpTopic);
    if (files.DoModal() != IDOK) {
        return PictureChoice::kCancelled;
    }
    // The path is filled in before any check, so the caller receives it even when the result is
    // kUnusable.
    path = files.GetPathName().GetString();
    // Only a readable regular file is a picture; anything else ends silently.
    uint64_t size = 0;
    // The size and readability checks come before any of the file's bytes are read.
    if (!ReadableFileSize(path, size)) {
        return PictureChoice::kUnusable;
    }
    if (size > kPictureLimitBytes) {
        TavMessageBox(GetHWnd(), ResourceInstance(), kPictureTooLargeMessage, 0, MB_ICONINFORMATION,
                      0);
        return PictureChoice::kUnusable;
    }
    return RefusedAsNoPicture(path) ? PictureChoice::kUnusable : PictureChoice::kChosen;
}

bool ComposeDialog::RefusedAsNoPicture(const std::u16string& path) {
    std::string start;
    // Only the first kPictureSignatureBytes bytes are read, and IsPostablePicture judges by those
    // alone.
    if (!ReadFileStart(path, kPictureSignatureBytes, start) || IsPostablePicture(start)) {
        return false;
    }
    TavMessageBox(GetHWnd(), ResourceInstance(), kNotAPictureMessage, 0, MB_ICONEXCLAMATION, 0);
    return true;
}
