#pragma once
// Modal dialogs built from a template of the language module, driven by a Win32-style
// message map.
//
// The program derives from these classes and binds the library through import stubs,
// so every virtual function stays inline here (the program carries its own vtable) and
// the behaviour lives in exported non-virtual functions; the library calls back through
// the virtual slots, whose order is part of the interface. The classes themselves stay
// hidden, so neither side exports a vtable or type information.
#include "TavAtlControls.h"
#include "TavAtlTypes.h"
#include "TavStringW.h"

class CHDDialog;

// One data exchange: m_bSaveAndValidate non-zero moves control values into members.
struct CDataExchange {
    BOOL m_bSaveAndValidate;
    CHDDialog* m_pDlgWnd;
};

// Attaches the wrapper to the control with that id (both directions).
TAV_EXPORT void DDX_Control(CDataExchange* pDX, int id, CHDCWnd& control);
TAV_EXPORT void DDX_Text(CDataExchange* pDX, int id, CTavStringW& value);
// BST_UNCHECKED / BST_CHECKED / BST_INDETERMINATE.
TAV_EXPORT void DDX_Check(CDataExchange* pDX, int id, int& value);
// The radio group starts at `id` and runs over the radio buttons that follow it under
// the same parent (or its QButtonGroup); value is the index of the checked one, -1 none.
TAV_EXPORT void DDX_Radio(CDataExchange* pDX, int id, int& value);

// Name of the message the framework sends for context help on a control (Shift+F1):
// wParam = control id, lParam = control handle.
constexpr const char16_t* HDLGM_CONTEXT_HELP = u"HDLGM_CONTEXT_HELP";

class CHDDialog {
public:
    CHDDialog(HINSTANCE module, UINT templateId, HWND parent = 0) {
        InitDialogState(module, templateId, parent);
    }
    CHDDialog(const CHDDialog&) = delete;
    CHDDialog& operator=(const CHDDialog&) = delete;

    // ---- Virtual slots, in interface order -------------------------------------------
    // Own handlers of the dialog; dwMsgMapID non-zero means an earlier map already
    // handled the message. FALSE leaves the message to the default handling (OK, Cancel,
    // close, WM_DESTROY -> OnDestroy).
    virtual BOOL ProcessWindowMessage(HWND, UINT, WPARAM, LPARAM, LRESULT&, DWORD) { return FALSE; }
    // The slots up to OnDestroy keep the layout of the suite's class; nothing here
    // calls them.
    virtual BOOL PreTranslateMessage(void*) { return FALSE; }
    virtual BOOL OnDlgTmpItemCmdMsg(UINT, int, void*) { return FALSE; }
    virtual void OnDraw(void*) {}
    virtual void OnDraw(void*, const RECT*) {}
    // After WM_DESTROY went through the map unhandled.
    virtual void OnDestroy() {}
    virtual void DoDataExchange(CDataExchange*) {}
    // Closes the dialog at once; its DoModal returns IDCANCEL.
    virtual BOOL DestroyWindow() { return CloseDialogWindow(); }
    virtual void* AllocTavAccessible() { return nullptr; }
    virtual BOOL IsAutoTransparent() { return FALSE; }
    // TRUE lets the framework focus the first control; return FALSE after SetFocus.
    virtual BOOL OnInitDialog() {
        UpdateData(FALSE);
        return TRUE;
    }
    // The modal loop has ended with `result`; the window still exists.
    virtual void OnEndDialog(INT_PTR) {}
    virtual void OnOK() {
        if (UpdateData(TRUE)) {
            EndDialog(IDOK);
        }
    }
    virtual void OnCancel() { EndDialog(IDCANCEL); }
    // The window's close button.
    virtual void OnClose() { OnCancel(); }
    virtual BOOL OnSysKeyDown(UINT, UINT, UINT) { return FALSE; }
    virtual BOOL OnSysKeyUp(UINT, UINT, UINT) { return FALSE; }
    virtual BOOL OnSysCommand(UINT, LPARAM) { return FALSE; }
    // The window is gone.
    virtual void PostNcDestroy() {}
    virtual ~CHDDialog() { ReleaseDialogState(); }
    // IDOK or IDCANCEL as the dialog ended; -1 when the template cannot be loaded.
    virtual INT_PTR DoModal() { return RunModalLoop(); }
    virtual GUID GetDialogClassId() { return GUID{}; }
    // TRUE: F1 sends the help command ID_HELP_BUTTON to the map.
    virtual BOOL CreateHelpButton() { return TRUE; }
    virtual const char16_t* GetHelpTopic() { return u""; }
    // Pairs of control id and help context id, ending with 0, 0; null for none.
    virtual const DWORD* GetContextHelpMap() { return nullptr; }
    virtual const char16_t* GetHelpBasePath() { return u""; }
    virtual const char16_t* GetContextHelpPath() { return u""; }

    // ---- Behaviour -------------------------------------------------------------------
    // Ends the modal loop with `result` (also from inside OnInitDialog).
    TAV_EXPORT BOOL EndDialog(INT_PTR result);
    TAV_EXPORT HWND GetHWnd() const;
    TAV_EXPORT HWND GetHDialog() const;
    TAV_EXPORT HWND GetHDlgItem(int id) const;
    TAV_EXPORT HINSTANCE GetResourceModule() const;
    // The class id is kept once per window: set before or during OnInitDialog.
    TAV_EXPORT void SetCLSID(const GUID& classId);
    TAV_EXPORT GUID GetCLSID() const;
    // Runs DoDataExchange in one direction; TRUE when it finished.
    TAV_EXPORT BOOL UpdateData(BOOL save);
    // WM_TIMER with wParam = id every `elapse` ms until killed; 0 when no window exists.
    TAV_EXPORT UINT_PTR SetTimer(UINT_PTR id, UINT elapse);
    TAV_EXPORT BOOL KillTimer(UINT_PTR id);

protected:
    TAV_EXPORT INT_PTR RunModalLoop();
    TAV_EXPORT BOOL CloseDialogWindow();

private:
    TAV_EXPORT void InitDialogState(HINSTANCE module, UINT templateId, HWND parent);
    TAV_EXPORT void ReleaseDialogState();

    void* impl_ = nullptr;
};

class CTavDialogEx : public CHDDialog {
public:
    CTavDialogEx(HINSTANCE module, UINT templateId, HWND parent = 0)
        : CHDDialog(module, templateId, parent) {}

    // Opens the dialog's help file (GetHelpBasePath) when it exists.
    TAV_EXPORT void OnHelpButton();
    // Context help for the control in wParam: handled when the control is in
    // GetContextHelpMap; opens the context help file when it exists.
    TAV_EXPORT LRESULT OnContextHelp(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled);
};
