#include "PasswordDialog.h"

template <typename Service> void PasswordDialog<Service>::DoDataExchange(CDataExchange* exchange) {
    DDX_Text(exchange, Service::kPasswordEdit, password);
}

template <typename Service> BOOL PasswordDialog<Service>::OnInitDialog() {
    ProgramDialog::OnInitDialog();
    CHDCEditBase::FromHandle(GetHDlgItem(Service::kPasswordEdit))
        ->SetExtendedStyle(HDES_LATIN_ONLY);
    Item(Service::kPasswordEdit).SetFocus();
    Item(IDOK).EnableWindow(FALSE);
    return FALSE;
}

template <typename Service>
bool PasswordDialog<Service>::HandleMessage(UINT message, WPARAM wParam, LPARAM, LRESULT& result) {
    if (message != WM_COMMAND || LOWORD(wParam) != Service::kPasswordEdit) {
        return false;
    }
    switch (HIWORD(wParam)) {
    case EN_SETFOCUS:
        inputLanguage.Focused();
        break;
    case EN_KILLFOCUS:
        inputLanguage.Left();
        break;
    case EN_CHANGE:
        Item(IDOK).EnableWindow(Item(Service::kPasswordEdit).GetWindowTextLength() > 0);
        break;
    default:
        return false;
    }
    result = 0;
    return true;
}

template class PasswordDialog<TwitterDialogs>;
template class PasswordDialog<FacebookDialogs>;
