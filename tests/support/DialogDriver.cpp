/*
 * Lets tests drive the framework's Qt dialogs the way a user would, while the code under test sits
 * in its own modal loop. Each handler (RunModal, WhenDialogOpens, AnswerNextBox and the others)
 * sets up a parentless timer through WaitFor. Its attempt runs from the event loop every 10 ms
 * until the expected window shows. The window is found by properties the framework puts on it,
 * then marked claimed so no other handler takes it. The attempt clicks and types with QTest and
 * records what was shown into the caller's variables. Handlers must be set up before the code that
 * opens the window runs. A gtest listener resets the limits at each test start, arms a deadline
 * that fails a hung test and closes the windows it is stuck in, screenshots the first failure, and
 * drops leftover waits at test end.
 */
#include "DialogDriver.h"

#include "ClickPoint.h"

#include "TavBL.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QHeaderView>
#include <QInputDialog>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <QPointer>

#include <algorithm>
#include <chrono>
#include <map>
#include <set>
#include <string>

namespace {

// What the framework puts on its windows for tests and tools to find them.
constexpr char kHandleProperty[] = "tavHandle";
constexpr char kTemplateProperty[] = "tavTemplateId";
constexpr char kBoxTextIdProperty[] = "tavTextId";
constexpr char kBoxCaptionIdProperty[] = "tavCaptionId";
// Set on a window once a handler has taken it, so a later wait skips it. Menus clear it again
// after use.
constexpr char kClaimedProperty[] = "tavDriverClaimed";
// Delay between attempts of one wait. It is counted from the end of the previous attempt.
constexpr int kPollMs = 10;

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Bounds for a hung test, not timing expectations: far beyond what a test takes even under
// sanitizers, and short of its ctest TIMEOUT, so the test itself says what it waited for.
constexpr std::chrono::milliseconds kWaitLimit = 60s;
// Time allowed for a whole test, which runs from OnTestStart or from the last SetDriverLimits.
constexpr std::chrono::milliseconds kTestLimit = 90s;

// The limits in force. The listener resets them to the defaults at each test start, so a
// SetDriverLimits in one test does not carry over to the next.
struct Limits {
    std::chrono::milliseconds wait = kWaitLimit;
    std::chrono::milliseconds test = kTestLimit;
};

Limits& CurrentLimits() {
    static Limits limits;
    return limits;
}

// Truncates to whole seconds: 1500 ms prints as 1.
long long Seconds(std::chrono::milliseconds span) {
    return std::chrono::duration_cast<std::chrono::seconds>(span).count();
}

// Titles and texts of the windows on screen, for a failure message.
std::string ShownWindows() {
    // Lists only visible top-level windows. For a message box it adds the box text after the
    // title, e.g. " [Title: text]".
    std::string shown;
    for (const QWidget* widget : QApplication::topLevelWidgets()) {
        if (!widget->isVisible()) {
            continue;
        }
        shown += " [" + widget->windowTitle().toStdString();
        if (const auto* box = qobject_cast<const QMessageBox*>(widget)) {
            shown += ": " + box->text().toStdString();
        }
        shown += "]";
    }
    return shown.empty() ? " none" : shown;
}

// Ends the modal loop a stuck test waits in: the window in front gets Escape, as a user
// would press, and is rejected or closed if it stays (a box without a Cancel or No button
// ignores both Escape and closing).
void CloseWindowInFront() {
    // A popup menu is looked at before the modal window, since it sits in front of the modal
    // window.
    QPointer<QWidget> front = QApplication::activePopupWidget();
    if (front == nullptr) {
        front = QApplication::activeModalWidget();
    }
    if (front == nullptr) {
        return;
    }
    QTest::keyClick(front, Qt::Key_Escape);
    // The QPointer becomes null if Escape destroyed the window, which prevents using a deleted
    // widget.
    if (front == nullptr || !front->isVisible()) {
        return;
    }
    // reject() ends a dialog's exec loop with Rejected. Other windows can only be closed.
    if (auto* dialog = qobject_cast<QDialog*>(front.data())) {
        dialog->reject();
    } else {
        front->close();
    }
}

// Waits still pending; a finished test cancels its own.
std::set<QTimer*>& PendingWaits() {
    static std::set<QTimer*> waits;
    return waits;
}

// Calls `attempt` from the event loop until it returns true; the returned timer can be
// deleted to give up. Past the wait limit the test fails, naming `what` it waited for, and
// the window in front is closed so that the test can end.
QTimer* WaitFor(std::string what, std::function<bool()> attempt) {
    // Not parented, so it is deleted only through deleteLater: on success, on time-out, in
    // CancelWait, or at the end of the test.
    auto* timer = new QTimer();
    PendingWaits().insert(timer);
    // The limit is read once here, so a later SetDriverLimits does not change the waits already
    // pending.
    const std::chrono::milliseconds limit = CurrentLimits().wait;
    const Clock::time_point deadline = Clock::now() + limit;
    QObject::connect(
        timer, &QTimer::timeout, timer,
        [timer, what = std::move(what), attempt = std::move(attempt), limit, deadline] {
            // The attempt may run a modal loop of its own: no second tick
            // meanwhile.
            timer->stop();
            // Erased from the pending set before deleteLater, so CancelWait and OnTestEnd never
            // touch a timer that is already going.
            if (attempt()) {
                PendingWaits().erase(timer);
                timer->deleteLater();
            } else if (Clock::now() >= deadline) {
                PendingWaits().erase(timer);
                timer->deleteLater();
                ADD_FAILURE() << "the dialog driver waited " << Seconds(limit) << " s for " << what
                              << ", which never came; shown:" << ShownWindows();
                // Closing the front window lets the modal loop the test is stuck in return.
                CloseWindowInFront();
            } else {
                // Rearmed only after a failed attempt, so the ticks never overlap an attempt still
                // running.
                timer->start(kPollMs);
            }
        });
    timer->start(kPollMs);
    return timer;
}

// Acts only on a wait that is still pending. A wait that has already succeeded or timed out was
// erased when it ended, so it is not deleted twice.
void CancelWait(QTimer* timer) {
    if (PendingWaits().erase(timer) != 0) {
        timer->stop();
        timer->deleteLater();
    }
}

// Callers treat a null result as no window: not yet created, or already gone.
QWidget* WidgetOfHandle(HWND window) {
    return static_cast<QWidget*>(TavAtlWidgetFromHandle(window));
}

HWND HandleOfWindow(const QWidget* window) {
    // The framework stores the window's handle as an integer property. This turns it back into a
    // handle.
    return static_cast<HWND>(window->property(kHandleProperty).toULongLong());
}

// A dialog that fails to become active is reported, but the user steps still run, since key events
// may still reach it.
void ActivateAndRun(HWND window, const std::function<void(DialogUser&)>& user) {
    QWidget* widget = WidgetOfHandle(window);
    widget->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(widget)) << "the dialog did not become active";
    DialogUser dialogUser(window);
    user(dialogUser);
}

QPoint Centre(const QWidget* widget) {
    return widget->rect().center();
}

// In a plain-text edit, End moves only to the end of the line, so Ctrl+End is needed to reach the
// end of the text.
void MoveCaretToEnd(QWidget* control) {
    if (qobject_cast<QPlainTextEdit*>(control)) {
        QTest::keyClick(control, Qt::Key_End, Qt::ControlModifier);
    } else {
        QTest::keyClick(control, Qt::Key_End);
    }
}

// Keys for ASCII; anything else (Korean syllables, emoji) arrives from the input method
// as committed text, as it does for a user.
void TypeText(QWidget* control, const QString& text) {
    qsizetype start = 0;
    while (start < text.size()) {
        const bool ascii = text[start].unicode() < 0x80;
        qsizetype end = start;
        while (end < text.size() && (text[end].unicode() < 0x80) == ascii) {
            ++end;
        }
        const QString run = text.mid(start, end - start);
        if (ascii) {
            QTest::keyClicks(control, run);
        } else {
            QInputMethodEvent commit;
            commit.setCommitString(run);
            QApplication::sendEvent(control, &commit);
        }
        start = end;
    }
}

// Any other answer maps to NoButton, for which the box has no button, so AnswerNextBox reports it
// as a failure.
QMessageBox::StandardButton BoxButton(int answer) {
    switch (answer) {
    case IDOK:
        return QMessageBox::Ok;
    case IDCANCEL:
        return QMessageBox::Cancel;
    case IDYES:
        return QMessageBox::Yes;
    case IDNO:
        return QMessageBox::No;
    default:
        return QMessageBox::NoButton;
    }
}

// Button texts from left to right, as the user reads them.
std::vector<QString> ButtonTextsInOrder(const QMessageBox& box) {
    // Sorted by on-screen x, since the order of buttons() need not match what the user sees.
    QList<QAbstractButton*> buttons = box.buttons();
    std::sort(buttons.begin(), buttons.end(),
              [](const QAbstractButton* a, const QAbstractButton* b) {
                  return a->mapToGlobal(QPoint()).x() < b->mapToGlobal(QPoint()).x();
              });
    std::vector<QString> texts;
    for (const QAbstractButton* button : buttons) {
        texts.push_back(button->text());
    }
    return texts;
}

// The MB_* buttons and icon a box shows.
UINT ShownType(const QMessageBox& box) {
    // Only exact button sets match. Any set other than these, or Ok alone, is reported as a
    // failure and counted as MB_OK.
    const QMessageBox::StandardButtons buttons = box.standardButtons();
    UINT type = MB_OK;
    if (buttons == (QMessageBox::Ok | QMessageBox::Cancel)) {
        type = MB_OKCANCEL;
    } else if (buttons == (QMessageBox::Yes | QMessageBox::No)) {
        type = MB_YESNO;
    } else if (buttons == (QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel)) {
        type = MB_YESNOCANCEL;
    } else if (buttons != QMessageBox::Ok) {
        ADD_FAILURE() << "a message box with buttons " << buttons.toInt();
    }
    // A box without one of these four icons adds no icon flag.
    switch (box.icon()) {
    case QMessageBox::Critical:
        return type | MB_ICONERROR;
    case QMessageBox::Question:
        return type | MB_ICONQUESTION;
    case QMessageBox::Warning:
        return type | MB_ICONEXCLAMATION;
    case QMessageBox::Information:
        return type | MB_ICONINFORMATION;
    default:
        return type;
    }
}

// The environment variable, when set and not empty, overrides the folder built in at compile time.
QString ScreenshotFolder() {
    const QString configured = qEnvironmentVariable("TAV_TEST_SCREENSHOTS");
    return configured.isEmpty() ? QStringLiteral(TAV_TEST_SCREENSHOT_DIR) : configured;
}

// The window a failing test was looking at: a box or dialog in front, else any shown one.
QWidget* WindowUnderTest() {
    // A modal window wins. Otherwise the first visible top-level dialog is used, and a failure
    // with neither gets no screenshot.
    if (QWidget* modal = QApplication::activeModalWidget()) {
        return modal;
    }
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible() && qobject_cast<QDialog*>(widget)) {
            return widget;
        }
    }
    return nullptr;
}

// Fails a test that runs past its limit and then closes the window in front every second,
// so that the modal loops it is stuck in return and the next test can run.
class TestDeadline {
public:
    // The timer is made once and reused. Each start resets the expired flag and rearms the timer
    // with the full limit, counted from now.
    void Start(std::chrono::milliseconds limit) {
        if (timer_ == nullptr) {
            timer_ = new QTimer();
            QObject::connect(timer_, &QTimer::timeout, timer_, [this] { Expire(); });
        }
        limit_ = limit;
        expired_ = false;
        timer_->start(limit);
    }

    void Stop() {
        if (timer_ != nullptr) {
            timer_->stop();
        }
    }

private:
    // The first expiry reports the failure once and shortens the repeat to 1 s. Every tick after
    // that closes the window in front, until the test's modal loops return and Stop is called.
    void Expire() {
        if (!expired_) {
            expired_ = true;
            ADD_FAILURE() << "the test did not end within " << Seconds(limit_)
                          << " s; shown:" << ShownWindows();
            timer_->start(1000);
        }
        CloseWindowInFront();
    }

    QTimer* timer_ = nullptr;
    std::chrono::milliseconds limit_{};
    bool expired_ = false;
};

TestDeadline& CurrentTestDeadline() {
    static TestDeadline deadline;
    return deadline;
}

class DialogTestListener : public testing::EmptyTestEventListener {
public:
    void OnTestStart(const testing::TestInfo& test) override {
        // Clears limits set by the previous test before the deadline is armed with the test limit.
        CurrentLimits() = Limits();
        CurrentTestDeadline().Start(CurrentLimits().test);
        shotTaken_ = false;
        // Named now: gtest holds its lock while it reports a failure.
        testName_ = QStringLiteral("%1.%2").arg(test.test_suite_name(), test.name());
        // A parameterised name such as "Suite/Case.Name/0" holds slashes, which would make it a
        // path. They become underscores.
        testName_.replace(QLatin1Char('/'), QLatin1Char('_'));
    }

    void OnTestPartResult(const testing::TestPartResult& result) override {
        // Only the first failure that finds a window is photographed. A failure with no window
        // leaves the flag unset, so a later failure can still take the shot.
        if (!result.failed() || shotTaken_) {
            return;
        }
        QWidget* window = WindowUnderTest();
        if (window == nullptr) {
            return;
        }
        shotTaken_ = true;
        const QString folder = ScreenshotFolder();
        // The folder is created on demand. A failed save stays silent, so a missing screenshot
        // does not add a second failure.
        QDir().mkpath(folder);
        const QString path = QDir(folder).filePath(testName_ + QStringLiteral(".png"));
        if (window->grab().save(path, "PNG")) {
            fprintf(stderr, "screenshot of the failing dialog: %s\n", qPrintable(path));
        }
    }

    // The deadline is stopped first so it cannot fire into the next test.
    void OnTestEnd(const testing::TestInfo&) override {
        CurrentTestDeadline().Stop();
        // Waits of a finished test must not act on the next test's windows.
        for (QTimer* timer : PendingWaits()) {
            timer->stop();
            timer->deleteLater();
        }
        PendingWaits().clear();
    }

private:
    bool shotTaken_ = false;
    QString testName_;
};

} // namespace

QWidget* DialogUser::Window() const {
    return WidgetOfHandle(window_);
}

// A window that is gone reports 0 rather than failing.
UINT DialogUser::TemplateId() const {
    QWidget* window = Window();
    return window == nullptr ? 0 : window->property(kTemplateProperty).toUInt();
}

bool DialogUser::IsOpen() const {
    QWidget* window = Window();
    return window != nullptr && window->isVisible();
}

// Controls are found by their object name, which is the control id in decimal. A missing control
// fails the test but returns null, and every caller checks for that.
QWidget* DialogUser::Control(int id) const {
    QWidget* window = Window();
    QWidget* control =
        window == nullptr ? nullptr : window->findChild<QWidget*>(QString::number(id));
    EXPECT_NE(control, nullptr) << "no control " << id << " in dialog " << TemplateId();
    return control;
}

// Clicks in the middle, then moves the caret to the end, so the text is added after what the
// control already holds.
void DialogUser::Type(int id, const QString& text) {
    QWidget* control = Control(id);
    if (control == nullptr) {
        return;
    }
    QTest::mouseClick(control, Qt::LeftButton, Qt::NoModifier, Centre(control));
    Focus(id);
    MoveCaretToEnd(control);
    TypeText(control, text);
}

// Ctrl+A selects everything, and typing replaces the selection. For empty text, Delete clears the
// field, since there is nothing to type.
void DialogUser::Retype(int id, const QString& text) {
    QWidget* control = Control(id);
    if (control == nullptr) {
        return;
    }
    QTest::mouseClick(control, Qt::LeftButton, Qt::NoModifier, Centre(control));
    Focus(id);
    QTest::keyClick(control, Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty()) {
        QTest::keyClick(control, Qt::Key_Delete);
    } else {
        TypeText(control, text);
    }
}

// Sets the clipboard and then selects all before Ctrl+V, so the paste replaces the field's
// contents just as Retype does. The pasted text goes through the control's own paste handling.
void DialogUser::Paste(int id, const QString& text) {
    QWidget* control = Control(id);
    if (control == nullptr) {
        return;
    }
    QApplication::clipboard()->setText(text);
    QTest::mouseClick(control, Qt::LeftButton, Qt::NoModifier, Centre(control));
    Focus(id);
    QTest::keyClick(control, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(control, Qt::Key_V, Qt::ControlModifier);
}

void DialogUser::Press(int id, Qt::Key key, Qt::KeyboardModifiers modifiers) {
    if (QWidget* control = Control(id)) {
        Focus(id);
        QTest::keyClick(control, key, modifiers);
    }
}

// Sent to whatever has focus, or to the window when nothing does. This follows the keyboard focus,
// not a chosen control.
void DialogUser::PressKey(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QWidget* target = QApplication::focusWidget();
    QTest::keyClick(target != nullptr ? target : Window(), key, modifiers);
}

// Focus is set only when missing, so a control that already has it gets no extra focus event.
void DialogUser::Focus(int id) {
    QWidget* control = Control(id);
    if (control != nullptr && !control->hasFocus()) {
        control->setFocus(Qt::TabFocusReason);
    }
}

// A disabled control is reported but still clicked. This matches a user's click, which has no
// effect on a disabled control.
void DialogUser::Click(int id) {
    if (QWidget* control = Control(id)) {
        EXPECT_TRUE(control->isEnabled()) << "clicking disabled control " << id;
        QTest::mouseClick(control, Qt::LeftButton, Qt::NoModifier, ClickPoint(control));
    }
}

// ASSERT_NE returns from this method when the list or row is missing, before any use of the list.
// Scrolling first makes the row's rectangle fall inside the viewport.
void DialogUser::PickRow(int listId, int row) {
    auto* list = ControlAs<QTreeWidget>(listId);
    QTreeWidgetItem* item = list == nullptr ? nullptr : list->topLevelItem(row);
    ASSERT_NE(item, nullptr) << "no row " << row << " in list " << listId;
    list->scrollToItem(item);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                      list->visualItemRect(item).center());
}

// The single click first selects the row and scrolls to it, the way a real double click begins.
void DialogUser::DoubleClickRow(int listId, int row) {
    PickRow(listId, row);
    auto* list = ControlAs<QTreeWidget>(listId);
    QTreeWidgetItem* item = list == nullptr ? nullptr : list->topLevelItem(row);
    if (item != nullptr) {
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                           list->visualItemRect(item).center());
    }
}

// Clicks the middle of the section in the header viewport's coordinates, which the header's scroll
// position already shifts.
void DialogUser::ClickColumnHeader(int listId, int column) {
    auto* list = ControlAs<QTreeWidget>(listId);
    if (list == nullptr) {
        return;
    }
    QHeaderView* header = list->header();
    const int x = header->sectionViewportPosition(column) + header->sectionSize(column) / 2;
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(x, header->height() / 2));
}

// Moves by keys from the first entry: Home, then Down index times. Index 2 gives Home, Down, Down,
// and a negative index stays on the first entry.
void DialogUser::PickEntry(int comboId, int index) {
    auto* combo = ControlAs<QComboBox>(comboId);
    if (combo == nullptr) {
        return;
    }
    ASSERT_LT(index, combo->count()) << "no entry " << index << " in combo box " << comboId;
    Focus(comboId);
    QTest::keyClick(combo, Qt::Key_Home);
    for (int step = 0; step < index; ++step) {
        QTest::keyClick(combo, Qt::Key_Down);
    }
}

// Reads what the user sees for each kind of control. Anything else falls back to its "text"
// property, and a missing control gives an empty string.
QString DialogUser::Text(int id) const {
    QWidget* control = Control(id);
    if (auto* line = qobject_cast<QLineEdit*>(control)) {
        return line->text();
    }
    if (auto* plain = qobject_cast<QPlainTextEdit*>(control)) {
        return plain->toPlainText();
    }
    if (auto* combo = qobject_cast<QComboBox*>(control)) {
        return combo->currentText();
    }
    if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        return button->text();
    }
    return control == nullptr ? QString() : control->property("text").toString();
}

bool DialogUser::IsEnabled(int id) const {
    QWidget* control = Control(id);
    return control != nullptr && control->isEnabled();
}

bool DialogUser::IsChecked(int id) const {
    auto* button = ControlAs<QAbstractButton>(id);
    return button != nullptr && button->isChecked();
}

bool DialogUser::HasFocus(int id) const {
    QWidget* control = Control(id);
    return control != nullptr && control->hasFocus();
}

// True for anything but a line edit, including a missing control. A line edit counts only when its
// echo mode is Normal.
bool DialogUser::ShowsTypedText(int id) const {
    auto* line = ControlAs<QLineEdit>(id);
    return line == nullptr || line->echoMode() == QLineEdit::Normal;
}

// The wait is set up before DoModal so that its attempt runs inside the dialog's own modal loop.
// After the user steps, a dialog that is still open is ended with IDCANCEL, and DoModal returns.
INT_PTR RunModal(CHDDialog& dialog, const std::function<void(DialogUser&)>& user) {
    QTimer* wait = WaitFor("its dialog to show", [&dialog, &user] {
        QWidget* window = WidgetOfHandle(dialog.GetHWnd());
        if (window == nullptr || !window->isVisible()) {
            return false;
        }
        window->setProperty(kClaimedProperty, true);
        ActivateAndRun(dialog.GetHWnd(), user);
        if (QWidget* still = WidgetOfHandle(dialog.GetHWnd()); still && still->isVisible()) {
            dialog.EndDialog(IDCANCEL);
        }
        return true;
    });
    const INT_PTR result = dialog.DoModal();
    // Ended before it was shown (or never loaded).
    CancelWait(wait);
    return result;
}

// Matches only the modal window in front that has the template id and is not yet claimed. A dialog
// still open after the user steps gets Escape, as a user would press.
void WhenDialogOpens(UINT templateId, std::function<void(DialogUser&)> user) {
    WaitFor("dialog " + std::to_string(templateId) + " to open",
            [templateId, user = std::move(user)] {
                // The dialog just opened is the modal one in front; dialogs already being driven
                // (an outer one of the same template) are claimed.
                QWidget* widget = QApplication::activeModalWidget();
                if (widget == nullptr || !widget->isVisible() ||
                    widget->property(kClaimedProperty).toBool() ||
                    widget->property(kTemplateProperty).toUInt() != templateId) {
                    return false;
                }
                widget->setProperty(kClaimedProperty, true);
                const HWND window = HandleOfWindow(widget);
                ActivateAndRun(window, user);
                if (QWidget* still = WidgetOfHandle(window); still && still->isVisible()) {
                    QTest::keyClick(still, Qt::Key_Escape);
                }
                return true;
            });
}

// Answers the attachment file dialog by replacing its file-name box with the path and pressing OK.
void WhenFileDialogChooses(const std::u16string& path) {
    constexpr UINT kAttachmentFileDialog = 431;
    constexpr int kFileNameBox = 20510;
    WhenDialogOpens(kAttachmentFileDialog, [path](DialogUser& files) {
        files.Retype(kFileNameBox, Q(path));
        files.Click(IDOK);
    });
}

// seen is captured by reference and filled when the box shows, so it must stay alive until then or
// until the test ends. Any unclaimed visible box is taken, whatever its text.
void AnswerNextBox(int answer, MessageBoxSeen& seen) {
    WaitFor("a message box", [answer, &seen] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QMessageBox*>(widget);
            if (box == nullptr || !box->isVisible() || box->property(kClaimedProperty).toBool()) {
                continue;
            }
            box->setProperty(kClaimedProperty, true);
            seen.shown = true;
            seen.text = U16(box->text());
            seen.caption = U16(box->windowTitle());
            seen.textId = box->property(kBoxTextIdProperty).toUInt();
            seen.captionId = box->property(kBoxCaptionIdProperty).toUInt();
            seen.type = ShownType(*box);
            seen.buttonTexts = ButtonTextsInOrder(*box);
            QAbstractButton* button =
                answer == kCloseWithEscape ? nullptr : box->button(BoxButton(answer));
            // An answer the box has no button for is reported, and the box is closed with Escape
            // so the test can go on.
            if (answer == kCloseWithEscape) {
                QTest::keyClick(box, Qt::Key_Escape);
            } else if (button == nullptr) {
                ADD_FAILURE() << "the message box has no button for answer " << answer;
                QTest::keyClick(box, Qt::Key_Escape);
            } else {
                QTest::mouseClick(button, Qt::LeftButton);
            }
            return true;
        }
        return false;
    });
}

// A top-level window without the framework's handle property, holding a progress bar and a button
// named "2" (IDCANCEL). That button gets clicked and cancelled is set; the flag must outlive the
// wait.
void CancelNextWait(bool& cancelled) {
    WaitFor("a wait window", [&cancelled] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            // The base library's wait window: a progress bar and its Cancel button.
            auto* cancel = widget->findChild<QPushButton*>(QStringLiteral("2"));
            if (!widget->isVisible() || widget->property(kHandleProperty).isValid() ||
                widget->findChild<QProgressBar*>() == nullptr || cancel == nullptr ||
                widget->property(kClaimedProperty).toBool()) {
                continue;
            }
            widget->setProperty(kClaimedProperty, true);
            QTest::mouseClick(cancel, Qt::LeftButton);
            cancelled = true;
            return true;
        }
        return false;
    });
}

// seen records the prompt, title and starting text before anything is typed. The answer replaces
// all the text and Return accepts it.
void AnswerNextQuestion(const QString& answer, QuestionSeen& seen) {
    WaitFor("a question", [answer, &seen] {
        auto* question = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
        if (question == nullptr || !question->isVisible() ||
            question->property(kClaimedProperty).toBool()) {
            return false;
        }
        question->setProperty(kClaimedProperty, true);
        seen = {true, question->labelText(), question->windowTitle(), question->textValue()};
        auto* edit = question->findChild<QLineEdit*>();
        if (edit == nullptr) {
            ADD_FAILURE() << "the question has no text box";
            QTest::keyClick(question, Qt::Key_Escape);
            return true;
        }
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        TypeText(edit, answer);
        QTest::keyClick(edit, Qt::Key_Return);
        return true;
    });
}

// Records every direct item of the menu, skipping separators and submenus. It then clicks the item
// whose data equals id. With id 0 it only looks and closes the menu with Escape; an id that is
// missing or disabled is reported and also closed with Escape.
void ChooseNextMenuItem(UINT id, MenuSeen& seen) {
    WaitFor("a popup menu", [id, &seen] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menu == nullptr || !menu->isVisible() || menu->property(kClaimedProperty).toBool()) {
            return false;
        }
        menu->setProperty(kClaimedProperty, true);
        seen.shown = true;
        QAction* chosen = nullptr;
        for (QAction* action : menu->actions()) {
            if (action->isSeparator() || action->menu() != nullptr) {
                continue;
            }
            const UINT item = action->data().toUInt();
            seen.items.push_back(item);
            if (action->isChecked()) {
                seen.checked.push_back(item);
            }
            if (!action->isEnabled()) {
                seen.disabled.push_back(item);
            }
            if (item == id) {
                chosen = action;
            }
        }
        if (id != 0 && (chosen == nullptr || !chosen->isEnabled())) {
            ADD_FAILURE() << "the menu has no enabled item " << id;
        }
        if (id == 0 || chosen == nullptr || !chosen->isEnabled()) {
            QTest::keyClick(menu, Qt::Key_Escape);
        } else {
            QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier,
                              menu->actionGeometry(chosen).center());
        }
        // The same menu may pop up again.
        menu->setProperty(kClaimedProperty, false);
        return true;
    });
}

// Loaded once per language and cached. A failed load leaves null in the cache, so the next call
// for that language tries again.
HINSTANCE LanguageModule(const char* language) {
    static std::map<std::string, HINSTANCE> loaded;
    HINSTANCE& module = loaded[language];
    if (module == nullptr) {
        const QString path =
            QStringLiteral(TAV_STAGED_PROGRAM_DIR "/TavTwitter.") + QLatin1String(language);
        module = TavLoadLibrary(path.toStdU16String().c_str());
    }
    return module;
}

// Restarts the test deadline from now with the new limit. Waits already pending keep the wait
// limit they started with.
void SetDriverLimits(std::chrono::milliseconds wait, std::chrono::milliseconds test) {
    CurrentLimits() = {wait, test};
    CurrentTestDeadline().Start(test);
}

void InstallDialogTestListener() {
    // gtest owns listeners added this way. Without this call, no deadline, screenshot or clean-up
    // of pending waits happens.
    testing::UnitTest::GetInstance()->listeners().Append(new DialogTestListener);
}
