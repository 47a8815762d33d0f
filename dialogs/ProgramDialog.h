#pragma once
// Base of the program's dialogs: what every one of them reports to the framework (class
// id, help topic, context-help map, the host's help paths) and its message map, which
// runs the dialog's own handlers and then the shared pre-filter.
#include "TavAtlExt.h"

// Fixed values of one dialog class.
struct DialogIdentity {
    UINT templateId;
    GUID classId;
    const char16_t* helpTopic;
    // Pairs of control id and help context id, ending with 0, 0.
    const DWORD* contextHelpMap;
};

class ProgramDialog : public CTavDialogEx {
public:
    // The template comes from the program's language module.
    ProgramDialog(const DialogIdentity& identity, HWND parent);

    BOOL ProcessWindowMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                              LRESULT& result, DWORD alreadyHandled) final;
    GUID GetDialogClassId() override { return identity_.classId; }
    const char16_t* GetHelpTopic() override { return identity_.helpTopic; }
    const DWORD* GetContextHelpMap() override { return identity_.contextHelpMap; }
    const char16_t* GetHelpBasePath() override;
    const char16_t* GetContextHelpPath() override;

protected:
    // The dialog's own handlers: true when handled, with result set.
    virtual bool HandleMessage(UINT, WPARAM, LPARAM, LRESULT&) { return false; }

    CHDCWnd& Item(int id) { return *CHDCWnd::FromHandle(GetHDlgItem(id)); }

private:
    const DialogIdentity& identity_;
};
