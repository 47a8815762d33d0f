/*
 * One template serves as the password prompt for both services; each takes its template, identity
 * and edit id from its service table, and the two explicit instantiations at the end build the
 * Twitter and Facebook versions.
 */
#include "PasswordDialog.h"

template <typename Service> void PasswordDialog<Service>::DoDataExchange(CDataExchange* exchange) {
    DDX_Text(exchange, Service::kPasswordEdit, password);
}

template <typename Service> BOOL PasswordDialog<Service>::OnInitDialog() {
    ProgramDialog::OnInitDialog();
    CHDCEditBase::FromHandle(GetHDlgItem(Service::kPasswordEdit))
        ->SetExtendedStyle(HDES_LATIN_ONLY);
    Item(Service::kPasswordEdit).SetFocus();
    // OK starts disabled and is then enabled only while the password edit holds text.
    Item(IDOK).EnableWindow(FALSE);
    // FALSE keeps the focus on the password edit instead of the dialog's first control.
    return FALSE;
}

template <typename Service>
bool PasswordDialog<Service>::HandleMessage(UINT message, WPARAM wParam, LPARAM, LRESULT& result) {
    if (message != WM_COMMAND) {
        return false;
    }
    const int id = LOWORD(wParam);
    const WORD code = HIWORD(wParam);
    if (id == Service::kPasswordEdit && code == EN_CHANGE) {
        Item(IDOK).EnableWindow(Item(Service::kPasswordEdit).GetWindowTextLength() > 0);
    } else if (!inputLanguage_.OnCommand(id, code)) {
        return false;
    }
    result = 0;
    return true;
}

template class PasswordDialog<TwitterDialogs>;
template class PasswordDialog<FacebookDialogs>;
