/*
 * Each dialog gives the framework the values of the DialogIdentity it was built with, and its
 * messages reach the subclass's HandleMessage first and then the shared pre-filter.
 */
#include "ProgramDialog.h"

#include "DialogPreFilter.h"
#include "HelpPaths.h"
#include "ModuleRecord.h"

ProgramDialog::ProgramDialog(const DialogIdentity& identity, HWND parent)
    : CTavDialogEx(ResourceInstance(), identity.templateId, parent), identity_(identity) {}

BOOL ProgramDialog::ProcessWindowMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                         LRESULT& result, DWORD alreadyHandled) {
    // A message another map already handled skips the dialog's own handlers and goes only to the
    // pre-filter.
    if (alreadyHandled == 0 && HandleMessage(message, wParam, lParam, result)) {
        return TRUE;
    }
    return DialogPreFilter(*this, window, message, wParam, lParam, result, alreadyHandled) ? TRUE
                                                                                           : FALSE;
}

const char16_t* ProgramDialog::GetHelpBasePath() {
    return HelpFilePath().c_str();
}

const char16_t* ProgramDialog::GetContextHelpPath() {
    return ContextHelpPath().c_str();
}
