#pragma once
// Drives dialogs of the dialog framework the way a user does: keys and mouse clicks on
// the real widgets, message boxes answered by their buttons. See README.md.
#include "TavAtlExt.h"

#include <QString>
#include <QWidget>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

// Between the program's UTF-16 text and what the widgets show.
inline QString Q(const std::u16string& text) {
    return QString::fromStdU16String(text);
}
inline std::u16string U16(const QString& text) {
    return text.toStdU16String();
}

// A framework dialog on screen.
class DialogUser {
public:
    explicit DialogUser(HWND window) : window_(window) {}

    HWND Handle() const { return window_; }
    QWidget* Window() const;
    UINT TemplateId() const;
    // Still open (not yet ended).
    bool IsOpen() const;

    // The control with that numeric id; null and a test failure when there is none.
    QWidget* Control(int id) const;
    template <typename Widget> Widget* ControlAs(int id) const {
        return qobject_cast<Widget*>(Control(id));
    }

    // Clicks into the edit (it takes the focus) and types the text at the caret.
    void Type(int id, const QString& text);
    // Clicks into the edit, selects all of it and types the text over it.
    void Retype(int id, const QString& text);
    // Replaces the text as a user pasting it would (the clipboard, then Ctrl+V): the way
    // line breaks and other control characters reach a one-line edit.
    void Paste(int id, const QString& text);
    // One key on the control, which takes the focus first.
    void Press(int id, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // One key on whatever has the focus (Tab, Escape, Return, F1).
    void PressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // Moves the focus to the control without clicking it, as Tab would.
    void Focus(int id);
    // A mouse click on a push button, check box or radio button.
    void Click(int id);
    // A click on a row of a list; a double click; a click on a column header.
    void PickRow(int listId, int row);
    void DoubleClickRow(int listId, int row);
    void ClickColumnHeader(int listId, int column);
    // Picks entry `index` of a combo box with the keyboard (Home, then Down).
    void PickEntry(int comboId, int index);

    // Text as the user sees it (a password edit gives its real text).
    QString Text(int id) const;
    bool IsEnabled(int id) const;
    bool IsChecked(int id) const;
    bool HasFocus(int id) const;
    // Whether the typed text of the edit is shown in clear.
    bool ShowsTypedText(int id) const;

private:
    HWND window_;
};

// Shows the dialog modally and, once it is on screen and active, runs `user`. A dialog
// that `user` leaves open is cancelled. Returns what DoModal returned.
INT_PTR RunModal(CHDDialog& dialog, const std::function<void(DialogUser&)>& user);

// The next framework dialog with this template that opens runs `user` (say, the dialog
// that a button the test clicks next opens); left open, it is cancelled.
void WhenDialogOpens(UINT templateId, std::function<void(DialogUser&)> user);

// The next attachment file dialog that opens gets `path` typed into its file name box and
// OK, as a user choosing that file would.
void WhenFileDialogChooses(const std::u16string& path);

// What a message box showed.
struct MessageBoxSeen {
    bool shown = false;
    std::u16string text;
    std::u16string caption;
    // String ids when the box was shown by id, else 0.
    UINT textId = 0;
    UINT captionId = 0;
    // The MB_* buttons | MB_ICON* it showed.
    UINT type = 0;
    // The texts on its buttons, in the order they are shown.
    std::vector<QString> buttonTexts;
};

// An answer that closes the box with Escape, as a user may.
constexpr int kCloseWithEscape = 0;

// Answers the next message box by clicking the button of `answer` (IDOK, IDCANCEL, IDYES,
// IDNO; kCloseWithEscape) and records what it showed. A test that ends before the box
// appeared finds `seen.shown` false.
void AnswerNextBox(int answer, MessageBoxSeen& seen);

// Clicks Cancel in the next wait window of a background job, as a user giving up on it
// would, and sets `cancelled`.
void CancelNextWait(bool& cancelled);

// What a one-line question of the framework (say, a favourite's name) showed.
struct QuestionSeen {
    bool shown = false;
    QString label;
    QString caption;
    // The text the question offered before the answer was typed.
    QString offered;
};

// Answers the next one-line question by typing `answer` over its text and pressing Enter,
// and records what it showed.
void AnswerNextQuestion(const QString& answer, QuestionSeen& seen);

// What a popup menu showed: its command items, and which were checked or disabled.
struct MenuSeen {
    bool shown = false;
    std::vector<UINT> items;
    std::vector<UINT> checked;
    std::vector<UINT> disabled;
};

// Clicks item `id` of the next popup menu (0: dismisses it with Escape) and records what
// the menu showed.
void ChooseNextMenuItem(UINT id, MenuSeen& seen);

// The staged language module TavTwitter.<language> ("ENU", "KOR"), loaded once.
HINSTANCE LanguageModule(const char* language);

// A hung test fails within bounds: a wait above that finds nothing within `wait` fails the
// test, naming what it waited for; a test still running after `test` fails, naming the
// windows shown. Either closes the window in front so the test can end. Defaults (60 s,
// 90 s) come back for every test; tests of the driver itself set short ones.
void SetDriverLimits(std::chrono::milliseconds wait, std::chrono::milliseconds test);

// Once per process, before the tests run: cancels what a finished test still waits for
// and saves a PNG of the window under test at the first failure of a test (folder
// $TAV_TEST_SCREENSHOTS, else test-screenshots in the build folder).
void InstallDialogTestListener();
