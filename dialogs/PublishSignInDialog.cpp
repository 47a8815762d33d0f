#include "PublishSignInDialog.h"

#include "DialogPreFilter.h"
#include "HelpPaths.h"
#include "ModuleRecord.h"

#include <string>

namespace {

constexpr UINT kTemplateId = 10027;
constexpr int kUserIdEdit = 10039;
constexpr int kPasswordEdit = 10040;

std::u16string& HelpTopic() {
    static std::u16string topic = u"/tools/twitter/twitter(new).htm";
    return topic;
}

} // namespace

PublishSignInDialog::PublishSignInDialog() : CTavDialogEx(ResourceInstance(), kTemplateId) {}

void PublishSignInDialog::SetHelpTopic(const char16_t* topic) {
    HelpTopic() = topic;
}

BOOL PublishSignInDialog::ProcessWindowMessage(HWND window, UINT message, WPARAM wParam,
                                               LPARAM lParam, LRESULT& result, DWORD msgMapId) {
    if (msgMapId == 0 && message == WM_COMMAND && HandleEditNotification(wParam)) {
        result = 0;
        return TRUE;
    }
    return DialogPreFilter(*this, window, message, wParam, lParam, result, msgMapId) ? TRUE : FALSE;
}

void PublishSignInDialog::DoDataExchange(CDataExchange* pDX) {
    DDX_Text(pDX, kUserIdEdit, userId);
    DDX_Text(pDX, kPasswordEdit, password);
}

BOOL PublishSignInDialog::OnInitDialog() {
    CTavDialogEx::OnInitDialog();
    CHDCEditBase::FromHandle(GetHDlgItem(kUserIdEdit))->SetExtendedStyle(HDES_LATIN_ONLY);
    CHDCEditBase::FromHandle(GetHDlgItem(kPasswordEdit))->SetExtendedStyle(HDES_PASSWORD);
    CHDCWnd::FromHandle(GetHDlgItem(IDOK))->EnableWindow(FALSE);
    CHDCWnd::FromHandle(GetHDlgItem(kUserIdEdit))->SetFocus();
    return FALSE;
}

GUID PublishSignInDialog::GetDialogClassId() {
    return GUID{0xBFEBC1D6, 0x6A14, 0x4906, {0xB7, 0x06, 0xD5, 0xE9, 0xDB, 0x9D, 0xEB, 0x15}};
}

const char16_t* PublishSignInDialog::GetHelpTopic() {
    return HelpTopic().c_str();
}

const DWORD* PublishSignInDialog::GetContextHelpMap() {
    static const DWORD map[] = {1, 12531, 2, 12532, 1019, 12533, 1020, 12534, 0, 0};
    return map;
}

const char16_t* PublishSignInDialog::GetHelpBasePath() {
    return HelpFilePath().c_str();
}

const char16_t* PublishSignInDialog::GetContextHelpPath() {
    return ContextHelpPath().c_str();
}

bool PublishSignInDialog::HandleEditNotification(WPARAM wParam) {
    const int id = LOWORD(wParam);
    const WORD code = HIWORD(wParam);
    if (code == EN_CHANGE && (id == kUserIdEdit || id == kPasswordEdit)) {
        EnableOkWhenFilled();
        return true;
    }
    if (id == kPasswordEdit && code == EN_SETFOCUS) {
        passwordInputLanguage_.Focused();
        return true;
    }
    if (id == kPasswordEdit && code == EN_KILLFOCUS) {
        passwordInputLanguage_.Left();
        return true;
    }
    return false;
}

void PublishSignInDialog::EnableOkWhenFilled() {
    const bool filled = CHDCWnd::FromHandle(GetHDlgItem(kUserIdEdit))->GetWindowTextLength() > 0 &&
                        CHDCWnd::FromHandle(GetHDlgItem(kPasswordEdit))->GetWindowTextLength() > 0;
    CHDCWnd::FromHandle(GetHDlgItem(IDOK))->EnableWindow(filled ? TRUE : FALSE);
}
