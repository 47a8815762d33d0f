#pragma once
// Control wrappers: each holds only the control's handle, so they can be members of a
// dialog (attached with DDX_Control) or obtained with FromHandle. Operations on a wrapper
// without a live control do nothing and return 0 / empty.
#include "TavAtlTypes.h"

#include <string>

class TAV_EXPORT CHDCWnd {
public:
    CHDCWnd() = default;
    explicit CHDCWnd(HWND window) : m_hWnd(window) {}

    // The wrapper kept for a live window (valid while it exists); for an unknown handle a
    // wrapper whose operations do nothing.
    static CHDCWnd* FromHandle(HWND window);

    void Attach(HWND window) { m_hWnd = window; }
    HWND GetSafeHwnd() const { return m_hWnd; }
    int GetDlgCtrlID() const;

    BOOL EnableWindow(BOOL enable);
    BOOL IsWindowEnabled() const;
    BOOL ShowWindow(int command);
    BOOL IsWindowVisible() const;
    HWND SetFocus();

    // Texts in UTF-16; multi-line edits give and take line breaks as "\r\n".
    int GetWindowTextW(std::u16string& text) const;
    std::u16string GetWindowTextW() const;
    int GetWindowTextLength() const;
    BOOL SetWindowTextW(const char16_t* text);
    // What a screen reader calls the control when its text alone says too little (a
    // counter's "85/140"); empty gives back the name its text or label gives.
    BOOL SetAccessibleName(const char16_t* name);

    HWND m_hWnd = 0;
};

// Push buttons, check boxes and radio buttons.
class TAV_EXPORT CHDCButton : public CHDCWnd {
public:
    using CHDCWnd::CHDCWnd;
    static CHDCButton* FromHandle(HWND window);
    // BST_CHECKED (1) when on.
    int GetCheck() const;
    void SetCheck(int state);
};

class TAV_EXPORT CHDCBitmapButton : public CHDCButton {
public:
    using CHDCButton::CHDCButton;
    static CHDCBitmapButton* FromHandle(HWND window);
    // Shows bitmap `bitmapId` of the language module on the button.
    BOOL LoadBitMap(HINSTANCE module, UINT bitmapId);
    // The same, with pixels of `transparentColor` (COLORREF 0x00BBGGRR) left out.
    BOOL LoadBitMap(HINSTANCE module, UINT bitmapId, COLORREF transparentColor);
};

// Single-line (QLineEdit) and multi-line (QPlainTextEdit) edits. Positions count UTF-16
// units of the text as GetWindowTextW gives it (a line break counts 2).
class TAV_EXPORT CHDCEditBase : public CHDCWnd {
public:
    using CHDCWnd::CHDCWnd;
    static CHDCEditBase* FromHandle(HWND window);

    // HDES_PASSWORD, HDES_LATIN_ONLY, HDES_DIGITS_ONLY (TavAtlTypes.h); other bits are kept
    // and reported but change nothing. Password echo, once set by the template or this
    // call, is never dropped: the bit stays in every later style.
    void SetExtendedStyle(DWORD style);
    DWORD GetExtendedStyle() const;
    // The caret position.
    int GetCursorPos() const;
    // Moves the caret; extendSelection non-zero selects from the old caret position.
    void SetCursorPos(int position, BOOL extendSelection);
    void SetCaretPos(int position);
    // The most units the user can type or paste; 0 lifts the limit.
    void LimitText(int units);
};

class TAV_EXPORT CHDCEdit : public CHDCEditBase {
public:
    using CHDCEditBase::CHDCEditBase;
    static CHDCEdit* FromHandle(HWND window);
    // Appends text at the end and puts the caret after it; with keepCaret non-zero the
    // caret stays where it was.
    void SetWindowTextConcat(const char16_t* text, BOOL keepCaret);
};

class TAV_EXPORT CHDCComboBox : public CHDCWnd {
public:
    using CHDCWnd::CHDCWnd;
    static CHDCComboBox* FromHandle(HWND window);
    // Appends an entry; returns its index, -1 when there is no combo box.
    int AddString(const char16_t* text);
    int SetCurSel(int index);
    int GetCurSel() const;
    int GetCount() const;
    std::u16string GetLBText(int index) const;
    void ResetContent();
};

// A report list (QTreeWidget in the template): rows keep their insertion order.
class TAV_EXPORT CHDCImageListListCtrl : public CHDCWnd {
public:
    using CHDCWnd::CHDCWnd;
    static CHDCImageListListCtrl* FromHandle(HWND window);

    // width -1 sizes the column to its header.
    int InsertColumn(int column, const char16_t* heading, int format = LVCFMT_LEFT, int width = -1,
                     int subItem = -1);
    // Cuts bitmap `bitmapId` into cx by cy images; pixels of colour `maskColor` (COLORREF
    // 0x00BBGGRR) are transparent. Only the small image list (type 1) exists.
    BOOL SetImageList(int type, HINSTANCE module, UINT bitmapId, int cx, int cy,
                      COLORREF maskColor);
    DWORD GetExtendedStyle() const;
    DWORD SetExtendedStyle(DWORD style);

    BOOL DeleteAllItems();
    // Inserts before row `item` (appends when item is at or past the end); returns the row.
    int InsertItem(int item, const char16_t* text, int image = -1);
    // With a mask of LVIF_TEXT, LVIF_IMAGE, LVIF_PARAM, LVIF_STATE (LVIS_SELECTED).
    int InsertItem(UINT mask, int item, const char16_t* text, UINT state, UINT stateMask, int image,
                   LPARAM data);
    BOOL SetItemText(int item, int subItem, const char16_t* text);
    // What a screen reader adds to the row's text (every column of it), such as that
    // the row is the current one; empty for nothing.
    BOOL SetItemDescription(int item, const char16_t* description);
    std::u16string GetItemText(int item, int subItem) const;
    // Shows every column of the row in a bold font (a mark that does not rest on colour).
    BOOL SetItemBold(int item, BOOL bold);
    LPARAM GetItemData(int item) const;
    int GetItemCount() const;
    // With LVNI_SELECTED: the first selected row after `start` (-1 = from the top), or -1.
    int GetNextItem(int start, UINT flags) const;
    // Selects one row (and makes it current); -1 clears the selection.
    BOOL SetCurSel(int item);
};
