// Window, button and combo box wrappers.
#include "BitmapData.h"
#include "ControlAccess.h"
#include "HandleRegistry.h"
#include "TavAtlControls.h"
#include "TavAtlWindows.h"
#include "TavBL.h"

#include <QAbstractButton>
#include <QApplication>
#include <QColor>
#include <QComboBox>
#include <QSignalBlocker>

#include <algorithm>

using namespace atlext;

namespace {

// Null when the handle resolves to no widget or to a widget of another type.
template <typename Widget> Widget* As(HWND window) {
    return qobject_cast<Widget*>(WidgetOf(window));
}

BOOL LoadButtonBitmap(HWND window, HINSTANCE module, UINT bitmapId, const QColor* transparent) {
    auto* button = As<QAbstractButton>(window);
    // A handle that is not a button skips the module lookup and fails like a missing bitmap.
    const ModuleImage bitmap = button ? ModuleBitmap(module, bitmapId, transparent) : ModuleImage();
    if (bitmap.isNull()) {
        return FALSE;
    }
    button->setIcon(bitmap.icon);
    // The icon size is the scale-1 size, so the 2x pixmap is shown at the same layout size.
    button->setIconSize(bitmap.size);
    return TRUE;
}

} // namespace

// ---- CHDCWnd -------------------------------------------------------------------------

CHDCWnd* CHDCWnd::FromHandle(HWND window) {
    return KeptWrapper(window, &WindowEntry::wnd);
}

int CHDCWnd::GetDlgCtrlID() const {
    const WindowEntry* entry = FindWindow(m_hWnd);
    // 0 for an unregistered handle; the dialog window itself is registered with id 0.
    return entry ? entry->controlId : 0;
}

BOOL CHDCWnd::EnableWindow(BOOL enable) {
    QWidget* widget = WidgetOf(m_hWnd);
    if (!widget) {
        return FALSE;
    }
    // Follows the Win32 return convention: nonzero means the window was disabled before the call.
    const BOOL wasDisabled = widget->isEnabled() ? FALSE : TRUE;
    widget->setEnabled(enable != FALSE);
    return wasDisabled;
}

BOOL CHDCWnd::IsWindowEnabled() const {
    const QWidget* widget = WidgetOf(m_hWnd);
    return widget && widget->isEnabled() ? TRUE : FALSE;
}

BOOL CHDCWnd::ShowWindow(int command) {
    // Forwards to the global ShowWindow with this wrapper's handle.
    return ::ShowWindow(m_hWnd, command);
}

BOOL CHDCWnd::IsWindowVisible() const {
    const QWidget* widget = WidgetOf(m_hWnd);
    return widget && widget->isVisible() ? TRUE : FALSE;
}

HWND CHDCWnd::SetFocus() {
    QWidget* widget = WidgetOf(m_hWnd);
    if (!widget) {
        return 0;
    }
    // The handle of whichever widget had focus before this call is returned.
    const HWND previous = HandleOf(QApplication::focusWidget());
    widget->setFocus(Qt::OtherFocusReason);
    return previous;
}

int CHDCWnd::GetWindowTextW(std::u16string& text) const {
    text = ToU16(ControlText(WidgetOf(m_hWnd)));
    // The length is counted in UTF-16 units of the CRLF-converted text.
    return static_cast<int>(text.size());
}

std::u16string CHDCWnd::GetWindowTextW() const {
    return ToU16(ControlText(WidgetOf(m_hWnd)));
}

int CHDCWnd::GetWindowTextLength() const {
    // Uses the same CRLF conversion, so the length matches what GetWindowTextW returns.
    return static_cast<int>(ControlText(WidgetOf(m_hWnd)).size());
}

BOOL CHDCWnd::SetWindowTextW(const char16_t* text) {
    // FALSE when the handle has no widget or the widget kind takes no text, such as a non-editable
    // combo box.
    return SetControlText(WidgetOf(m_hWnd), FromU16(text)) ? TRUE : FALSE;
}

BOOL CHDCWnd::SetAccessibleName(const char16_t* name) {
    QWidget* control = WidgetOf(m_hWnd);
    if (!control) {
        return FALSE;
    }
    control->setAccessibleName(FromU16(name));
    return TRUE;
}

// ---- Buttons -------------------------------------------------------------------------

CHDCButton* CHDCButton::FromHandle(HWND window) {
    return KeptWrapper(window, &WindowEntry::button);
}

int CHDCButton::GetCheck() const {
    // The -1 returned for a widget that is not a button becomes 0, the unchecked state.
    return std::max(CheckState(WidgetOf(m_hWnd)), 0);
}

void CHDCButton::SetCheck(int state) {
    SetCheckState(WidgetOf(m_hWnd), state);
}

CHDCBitmapButton* CHDCBitmapButton::FromHandle(HWND window) {
    return KeptWrapper(window, &WindowEntry::bitmapButton);
}

BOOL CHDCBitmapButton::LoadBitMap(HINSTANCE module, UINT bitmapId) {
    return LoadButtonBitmap(m_hWnd, module, bitmapId, nullptr);
}

BOOL CHDCBitmapButton::LoadBitMap(HINSTANCE module, UINT bitmapId, COLORREF transparentColor) {
    // A COLORREF stores red in its low byte, then green, then blue. Example: 0x00FF00FF gives red
    // 255, green 0, blue 255.
    const QColor transparent(static_cast<int>(transparentColor & 0xFF),
                             static_cast<int>((transparentColor >> 8) & 0xFF),
                             static_cast<int>((transparentColor >> 16) & 0xFF));
    return LoadButtonBitmap(m_hWnd, module, bitmapId, &transparent);
}

// ---- Combo box -----------------------------------------------------------------------
// Programmatic changes send no CBN_SELCHANGE, as with the Win32 control.

CHDCComboBox* CHDCComboBox::FromHandle(HWND window) {
    return KeptWrapper(window, &WindowEntry::combo);
}

int CHDCComboBox::AddString(const char16_t* text) {
    auto* combo = As<QComboBox>(m_hWnd);
    if (!combo) {
        return -1;
    }
    // Adding the first item makes it current, which would otherwise emit currentIndexChanged.
    const QSignalBlocker blocker(combo);
    combo->addItem(FromU16(text));
    return combo->count() - 1;
}

int CHDCComboBox::SetCurSel(int index) {
    auto* combo = As<QComboBox>(m_hWnd);
    if (!combo) {
        return -1;
    }
    const QSignalBlocker blocker(combo);
    const bool valid = index >= 0 && index < combo->count();
    // An index out of range clears the selection and returns -1.
    combo->setCurrentIndex(valid ? index : -1);
    return valid ? index : -1;
}

int CHDCComboBox::GetCurSel() const {
    const auto* combo = As<QComboBox>(m_hWnd);
    return combo ? combo->currentIndex() : -1;
}

int CHDCComboBox::GetCount() const {
    const auto* combo = As<QComboBox>(m_hWnd);
    return combo ? combo->count() : 0;
}

std::u16string CHDCComboBox::GetLBText(int index) const {
    const auto* combo = As<QComboBox>(m_hWnd);
    // An index out of range gives an empty string.
    return combo ? ToU16(combo->itemText(index)) : std::u16string();
}

void CHDCComboBox::ResetContent() {
    if (auto* combo = As<QComboBox>(m_hWnd)) {
        const QSignalBlocker blocker(combo);
        // Clearing changes the current index, so the signals stay blocked for it too.
        combo->clear();
    }
}
