/*
 * DialogState builds the dialog window from the module's DIALOG template and registers handles for
 * the window and for its controls with numeric object names. It turns control signals into Win32
 * messages, which it offers first to the owner's ProcessWindowMessage and then to a small default
 * handler. RunModal fixes the call order: create the window, OnInitDialog, tab order and first
 * focus, show, a nested event loop until End, OnEndDialog, DestroyWindow, and finally
 * PostNcDestroy. tearingDown_ stops all dispatch from WM_DESTROY on and is cleared again by the
 * next CreateWindow. Timers are QTimers keyed by id and parented to the window.
 */
#include "DialogState.h"
#include "ControlSignals.h"
#include "DialogWindow.h"
#include "FocusShown.h"
#include "FrameworkApplication.h"
#include "HandleRegistry.h"
#include "ModalSessions.h"
#include "ParentWindow.h"
#include "ScreenReaderNames.h"
#include "TavBL.h"
#include "TemplateTabOrder.h"

#include <QEventLoop>
#include <QLayout>
#include <QTimer>

#include <algorithm>

namespace atlext {
namespace {

// A requested interval of 0 runs as 10 ms.
constexpr UINT kShortestTimerMs = 10;

bool IsNil(const GUID& id) {
    return id == GUID{};
}

} // namespace

DialogState::DialogState(CHDDialog* owner, HINSTANCE module, UINT templateId, HWND parent)
    : owner_(owner), module_(module), templateId_(templateId), parent_(parent) {}

DialogState::~DialogState() {
    // The dialog object is going away: no more calls into it.
    tearingDown_ = true;
    // tearingDown_ is already set, so signals fired while the window is deleted dispatch nothing.
    delete window_;
}

QWidget* DialogState::Control(int id) const {
    const auto found = controls_.find(id);
    return found == controls_.end() ? nullptr : found->second.data();
}

HWND DialogState::ControlHandle(int id) const {
    return HandleOf(Control(id));
}

bool DialogState::CreateWindow() {
    std::string bytes;
    // A missing resource or a template that fails to load makes RunModal return -1.
    if (!TavFindResource(module_, u"DIALOG", templateId_, bytes)) {
        return false;
    }
    DialogWindow* window = LoadDialogTemplate(bytes);
    if (!window) {
        return false;
    }
    window->state = this;
    window_ = window;
    // A previous run's DestroyWindow left this set, so it is reset for the new window.
    tearingDown_ = false;
    // The dialog itself is registered with control id 0.
    handle_ = RegisterWindow(window, this, 0);
    // Lets tests and tools find a dialog by its template, as a user sees it.
    window->setProperty("tavHandle", static_cast<qulonglong>(handle_));
    window->setProperty("tavTemplateId", templateId_);
    // Runs before OnInitDialog, so GetHDlgItem already works inside it.
    RegisterControls();
    NameControlsForScreenReaders(window);
    if (QLayout* layout = window->layout()) {
        layout->activate();
        // The window only grows to its minimum size hint and is never shrunk.
        window->resize(window->size().expandedTo(window->minimumSizeHint()));
    }
    SetOwnerWindow(window, parent_);
    PlaceOverOwner(window, parent_);
    // A class id set through SetCLSID before running is kept; otherwise the owner's class id is
    // used.
    if (IsNil(classId)) {
        classId = owner_->GetDialogClassId();
    }
    return true;
}

HWND DialogState::AddControl(int id, QWidget* control) {
    // A later add for the same id replaces the widget in the map.
    controls_[id] = control;
    const HWND handle = RegisterWindow(control, this, id);
    WireControl(*this, id, control);
    return handle;
}

void DialogState::RegisterControls() {
    for (QWidget* child : window_->findChildren<QWidget*>()) {
        bool isNumber = false;
        const int id = child->objectName().toInt(&isNumber);
        // Example: the object name "1001" registers id 1001, while "okButton" and "0" are skipped.
        // When two widgets share an id, the first one found wins.
        if (!isNumber || id <= 0 || controls_.count(id)) {
            continue;
        }
        controls_[id] = child;
        RegisterWindow(child, this, id);
        WireControl(*this, id, child);
    }
}

void DialogState::FocusFirstControl() {
    // Walks the focus chain once around the window and stops when it returns to the window.
    for (QWidget* widget = window_->nextInFocusChain(); widget && widget != window_;
         widget = widget->nextInFocusChain()) {
        if ((widget->focusPolicy() & Qt::TabFocus) && widget->isEnabled() && !widget->isHidden()) {
            widget->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

INT_PTR DialogState::RunModal() {
    if (window_) {
        // A window already exists while this dialog is running, so a nested run fails with -1.
        return -1;
    }
    EnsureFrameworkApplication();
    // If a quit has been posted, the call returns IDCANCEL without creating any window.
    if (QuitPosted()) {
        return IDCANCEL;
    }
    if (!CreateWindow()) {
        return -1;
    }
    ended_ = false;
    result_ = IDCANCEL;
    // TRUE from OnInitDialog lets focus go to the first focusable control; FALSE keeps whatever
    // focus OnInitDialog set.
    const BOOL focusFirst = owner_->OnInitDialog();
    if (auto* window = dynamic_cast<DialogWindow*>(window_.data())) {
        ApplyTabOrder(window, window->tabOrder);
    }
    if (focusFirst) {
        FocusFirstControl();
    }
    // OnInitDialog may already have ended the dialog, in which case it is never shown.
    if (!ended_ && !QuitPosted()) {
        window_->setWindowModality(Qt::ApplicationModal);
        ShowWithFocusShown(window_);
        QEventLoop loop;
        loop_ = &loop;
        // While the loop runs, the session's callback cancels the dialog unless it has already
        // ended.
        const ModalSession session([this] {
            if (!ended_) {
                End(IDCANCEL);
            }
        });
        loop.exec(QEventLoop::DialogExec);
        loop_ = nullptr;
    }
    if (!ended_) {
        result_ = IDCANCEL;
    }
    // OnEndDialog still sees the window. PostNcDestroy comes only after the window and all of its
    // handles are gone.
    owner_->OnEndDialog(result_);
    DestroyWindow();
    owner_->PostNcDestroy();
    return result_;
}

void DialogState::End(INT_PTR result) {
    // Called before the loop starts, End only records the result; the flag makes RunModal skip
    // showing the window.
    result_ = result;
    ended_ = true;
    if (window_) {
        window_->hide();
    }
    if (loop_) {
        loop_->exit();
    }
}

void DialogState::DestroyWindow() {
    if (!window_) {
        return;
    }
    // WM_DESTROY is sent before tearingDown_ is set, so OnDestroy still runs and can read the
    // controls.
    Dispatch(WM_DESTROY, 0, 0);
    tearingDown_ = true;
    // The timers are stopped here and deleted later as children of the window.
    for (auto& [id, timer] : timers_) {
        timer->stop();
    }
    timers_.clear();
    // The handles are unregistered so that stale HWNDs no longer resolve to deleted widgets.
    for (const auto& [id, control] : controls_) {
        UnregisterWindow(HandleOf(control));
    }
    controls_.clear();
    UnregisterWindow(handle_);
    handle_ = 0;
    delete window_;
}

LRESULT DialogState::Dispatch(UINT message, WPARAM wParam, LPARAM lParam) {
    if (tearingDown_) {
        return 0;
    }
    LRESULT result = 0;
    // The owner sees each message first; when it reports the message handled, its result is
    // returned as is.
    if (owner_->ProcessWindowMessage(handle_, message, wParam, lParam, result, 0)) {
        return result;
    }
    return DefaultHandling(message, wParam);
}

LRESULT DialogState::DefaultHandling(UINT message, WPARAM wParam) {
    switch (message) {
    case WM_COMMAND:
        // Only clicks on IDOK and IDCANCEL reach OnOK and OnCancel; every other command falls
        // through.
        if (HIWORD(wParam) != BN_CLICKED) {
            break;
        }
        if (LOWORD(wParam) == IDOK) {
            owner_->OnOK();
        } else if (LOWORD(wParam) == IDCANCEL) {
            owner_->OnCancel();
        }
        break;
    case WM_CLOSE:
        owner_->OnClose();
        break;
    case WM_DESTROY:
        owner_->OnDestroy();
        break;
    default:
        break;
    }
    return 0;
}

void DialogState::Command(int id, WORD code) {
    // The low word carries the id and the high word the code. Example: id 1001 with BN_CLICKED (0)
    // gives wParam 1001.
    Dispatch(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), code),
             static_cast<LPARAM>(ControlHandle(id)));
}

void DialogState::Notify(int id, NMLISTVIEW& record) {
    record.hdr.hwndFrom = ControlHandle(id);
    record.hdr.idFrom = static_cast<UINT_PTR>(id);
    // The record lives on the caller's stack and is valid only during this dispatch.
    Dispatch(WM_NOTIFY, static_cast<WPARAM>(id), reinterpret_cast<LPARAM>(&record));
}

UINT_PTR DialogState::SetTimer(UINT_PTR id, UINT elapse) {
    if (!window_ || tearingDown_) {
        return 0;
    }
    // A new id creates its map entry here. Setting an existing id again restarts it with the new
    // interval.
    QTimer*& timer = timers_[id];
    if (!timer) {
        timer = new QTimer(window_);
        // With the timer as context, the connection ends when the timer is deleted with the
        // window.
        QObject::connect(timer, &QTimer::timeout, timer, [this, id] { Dispatch(WM_TIMER, id, 0); });
    }
    timer->start(static_cast<int>(std::max(elapse, kShortestTimerMs)));
    return id;
}

// A timer is often killed from its own WM_TIMER handler, so it is stopped here and
// only deleted with the window.
bool DialogState::KillTimer(UINT_PTR id) {
    const auto found = timers_.find(id);
    // An unknown id, or a timer that is already stopped, gives false.
    if (found == timers_.end() || !found->second->isActive()) {
        return false;
    }
    found->second->stop();
    return true;
}

} // namespace atlext
