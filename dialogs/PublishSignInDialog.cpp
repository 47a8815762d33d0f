/*
 * The publishing sign-in keeps OK disabled until both edits hold text: the user ID edit accepts
 * only Latin input, the password edit hides its text, and focus changes on the password edit
 * switch the input language through SecretInputLanguage.
 */
#include "PublishSignInDialog.h"

#include <string>

namespace {

constexpr int kUserIdEdit = 10039;
constexpr int kPasswordEdit = 10040;
constexpr DWORD kContextHelp[] = {1, 12531, 2, 12532, 1019, 12533, 1020, 12534, 0, 0};
// No help topic of its own: the process-wide one below answers.
constexpr DialogIdentity kPublishSignIn{
    10027,
    {0xBFEBC1D6, 0x6A14, 0x4906, {0xB7, 0x06, 0xD5, 0xE9, 0xDB, 0x9D, 0xEB, 0x15}},
    nullptr,
    kContextHelp};

// Being a function-local static, one topic is shared by every instance and the whole process;
// until SetHelpTopic runs, the Twitter new-account topic answers.
std::u16string& HelpTopic() {
    static std::u16string topic = u"/tools/twitter/twitter(new).htm";
    return topic;
}

} // namespace

PublishSignInDialog::PublishSignInDialog()
    : ProgramDialog(kPublishSignIn, 0), passwordInputLanguage_{kPasswordEdit} {}

void PublishSignInDialog::SetHelpTopic(const char16_t* topic) {
    HelpTopic() = topic;
}

void PublishSignInDialog::DoDataExchange(CDataExchange* exchange) {
    DDX_Text(exchange, kUserIdEdit, userId);
    DDX_Text(exchange, kPasswordEdit, password);
}

BOOL PublishSignInDialog::OnInitDialog() {
    ProgramDialog::OnInitDialog();
    CHDCEditBase::FromHandle(GetHDlgItem(kUserIdEdit))->SetExtendedStyle(HDES_LATIN_ONLY);
    CHDCEditBase::FromHandle(GetHDlgItem(kPasswordEdit))->SetExtendedStyle(HDES_PASSWORD);
    // OK stays disabled until the EN_CHANGE handling below finds both edits filled.
    Item(IDOK).EnableWindow(FALSE);
    Item(kUserIdEdit).SetFocus();
    return FALSE;
}

const char16_t* PublishSignInDialog::GetHelpTopic() {
    return HelpTopic().c_str();
}

bool PublishSignInDialog::HandleMessage(UINT message, WPARAM wParam, LPARAM, LRESULT& result) {
    if (message != WM_COMMAND) {
        return false;
    }
    const int id = LOWORD(wParam);
    const WORD code = HIWORD(wParam);
    // A change in either edit checks both lengths again; for example, a typed ID with an empty
    // password keeps OK disabled.
    if ((id == kUserIdEdit || id == kPasswordEdit) && code == EN_CHANGE) {
        Item(IDOK).EnableWindow(Item(kUserIdEdit).GetWindowTextLength() > 0 &&
                                Item(kPasswordEdit).GetWindowTextLength() > 0);
    } else if (!passwordInputLanguage_.OnCommand(id, code)) {
        return false;
    }
    result = 0;
    return true;
}
