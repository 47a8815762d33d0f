// The exported behaviour of CHDDialog: thin forwarding to the library's DialogState.
#include "DialogState.h"
#include "TavAtlDialog.h"

using atlext::DialogState;

namespace {

// impl_ is untyped in the exported class and holds the DialogState created by InitDialogState.
DialogState* State(void* impl) {
    return static_cast<DialogState*>(impl);
}

} // namespace

void CHDDialog::InitDialogState(HINSTANCE module, UINT templateId, HWND parent) {
    // The state must be freed with ReleaseDialogState.
    impl_ = new DialogState(this, module, templateId, parent);
}

void CHDDialog::ReleaseDialogState() {
    delete State(impl_);
    impl_ = nullptr;
}

INT_PTR CHDDialog::RunModalLoop() {
    return State(impl_)->RunModal();
}

BOOL CHDDialog::EndDialog(INT_PTR result) {
    DialogState* state = State(impl_);
    // FALSE when no window exists, that is before RunModal creates one or after it is destroyed.
    if (!state->window()) {
        return FALSE;
    }
    state->End(result);
    return TRUE;
}

BOOL CHDDialog::CloseDialogWindow() {
    // Closing counts as ending with IDCANCEL.
    return EndDialog(IDCANCEL);
}

HWND CHDDialog::GetHWnd() const {
    return State(impl_)->handle();
}

HWND CHDDialog::GetHDialog() const {
    return State(impl_)->handle();
}

HWND CHDDialog::GetHDlgItem(int id) const {
    return State(impl_)->ControlHandle(id);
}

HINSTANCE CHDDialog::GetResourceModule() const {
    return State(impl_)->module();
}

void CHDDialog::SetCLSID(const GUID& classId) {
    State(impl_)->classId = classId;
}

GUID CHDDialog::GetCLSID() const {
    return State(impl_)->classId;
}

BOOL CHDDialog::UpdateData(BOOL save) {
    // Always reports TRUE; nothing returned by DoDataExchange can make the update fail.
    CDataExchange exchange{save, this};
    DoDataExchange(&exchange);
    return TRUE;
}

UINT_PTR CHDDialog::SetTimer(UINT_PTR id, UINT elapse) {
    // Returns 0 when the dialog has no window or is being torn down.
    return State(impl_)->SetTimer(id, elapse);
}

BOOL CHDDialog::KillTimer(UINT_PTR id) {
    return State(impl_)->KillTimer(id) ? TRUE : FALSE;
}
