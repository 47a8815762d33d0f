#pragma once
// What the library keeps for one CHDDialog: its template, its window while it runs,
// its timers and the modal loop.
#include "TavAtlDialog.h"

#include <QDialog>
#include <QPointer>

#include <map>
#include <memory>

class QEventLoop;
class QTimer;
class QWidget;

namespace atlext {

class DialogState {
public:
    DialogState(CHDDialog* owner, HINSTANCE module, UINT templateId, HWND parent);
    ~DialogState();

    CHDDialog* owner() const { return owner_; }
    HINSTANCE module() const { return module_; }
    HWND handle() const { return handle_; }
    QWidget* window() const { return window_; }
    QWidget* Control(int id) const;
    HWND ControlHandle(int id) const;
    // A control made after the template was loaded; returns its handle.
    HWND AddControl(int id, QWidget* control);

    INT_PTR RunModal();
    void End(INT_PTR result);

    // Through the message map, then the default handling.
    LRESULT Dispatch(UINT message, WPARAM wParam, LPARAM lParam);
    void Command(int id, WORD code);
    void Notify(int id, NMLISTVIEW& record);

    UINT_PTR SetTimer(UINT_PTR id, UINT elapse);
    bool KillTimer(UINT_PTR id);

    GUID classId{};

private:
    bool CreateWindow();
    void FocusFirstControl();
    void RegisterControls();
    void DestroyWindow();
    LRESULT DefaultHandling(UINT message, WPARAM wParam);

    CHDDialog* owner_;
    bool tearingDown_ = false;
    HINSTANCE module_;
    UINT templateId_;
    HWND parent_;
    QPointer<QDialog> window_;
    HWND handle_ = 0;
    std::map<int, QPointer<QWidget>> controls_;
    std::map<UINT_PTR, QTimer*> timers_;
    QEventLoop* loop_ = nullptr;
    bool ended_ = false;
    INT_PTR result_ = IDCANCEL;
};

} // namespace atlext
