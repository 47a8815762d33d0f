/*
 * Shows a modal message box for Windows-style message box calls and returns the matching ID
 * answer. The low bits of the type choose the buttons and the answer that stands for cancelling,
 * and the next bits choose the icon. ShowMessageBox builds the box, ties it to its owner window
 * and places it, then runs a local event loop until the box finishes. While that loop runs, a
 * ModalSession is registered, so a posted quit hides the box and ends the loop with the cancel
 * answer. The two TavMessageBox overloads differ only in where the texts come from: given strings,
 * or resource strings loaded by id.
 */
#include "ControlAccess.h"
#include "FocusShown.h"
#include "FrameworkApplication.h"
#include "ModalSessions.h"
#include "ParentWindow.h"
#include "TavAtlServices.h"
#include "TavBL.h"

#include <QEventLoop>
#include <QGuiApplication>
#include <QMessageBox>

using namespace atlext;

namespace {

// The low four bits of the type pick the button set, and the next four pick the icon.
constexpr UINT kButtonsMask = 0x0F;
constexpr UINT kIconMask = 0xF0;

struct Answer {
    QMessageBox::StandardButton button;
    int value;
};

// Lists the buttons in the order they are added, each with the ID value it returns. Any other
// button code, MB_OK included, gets one OK button.
std::vector<Answer> Answers(UINT buttons) {
    switch (buttons) {
    case MB_OKCANCEL:
        return {{QMessageBox::Ok, IDOK}, {QMessageBox::Cancel, IDCANCEL}};
    case MB_YESNOCANCEL:
        return {
            {QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}, {QMessageBox::Cancel, IDCANCEL}};
    case MB_YESNO:
        return {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}};
    default:
        return {{QMessageBox::Ok, IDOK}};
    }
}

// What Escape, closing or a quit answer.
int CancelAnswer(UINT buttons) {
    switch (buttons) {
    case MB_OKCANCEL:
    case MB_YESNOCANCEL:
        return IDCANCEL;
    case MB_YESNO:
        return IDNO;
    default:
        return IDOK;
    }
}

QMessageBox::Icon Icon(UINT type) {
    switch (type & kIconMask) {
    case MB_ICONERROR:
        return QMessageBox::Critical;
    case MB_ICONQUESTION:
        return QMessageBox::Question;
    case MB_ICONWARNING:
        return QMessageBox::Warning;
    case MB_ICONINFORMATION:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

// Shows the box; the string ids (0 for given texts) stay on it for tests.
int ShowMessageBox(HWND window, const char16_t* text, const char16_t* caption, UINT type,
                   UINT textId, UINT captionId) {
    const UINT buttons = type & kButtonsMask;
    const int cancelAnswer = CancelAnswer(buttons);
    EnsureFrameworkApplication();
    // Once a quit is posted, no box is shown and the caller gets the cancel answer at once, e.g.
    // IDNO for MB_YESNO.
    if (QuitPosted()) {
        return cancelAnswer;
    }

    QMessageBox box;
    // Texts may carry what a server sent: never interpret them as markup.
    box.setTextFormat(Qt::PlainText);
    box.setText(FromU16(text));
    box.setWindowTitle(caption ? FromU16(caption) : QGuiApplication::applicationDisplayName());
    box.setIcon(Icon(type));
    box.setProperty("tavTextId", textId);
    box.setProperty("tavCaptionId", captionId);
    const std::vector<Answer> answers = Answers(buttons);
    for (const Answer& answer : answers) {
        box.addButton(answer.button);
    }
    // SetOwnerWindow returns false for no owner or an owner that is gone; the box then stays a
    // standalone application-modal window.
    SetOwnerWindow(&box, window);
    box.setWindowModality(Qt::ApplicationModal);

    QEventLoop loop;
    // Closing the box by any button or by Escape emits finished, which ends the local loop below.
    QObject::connect(&box, &QMessageBox::finished, &loop, &QEventLoop::quit);
    bool aborted = false;
    // The session is registered before the loop starts, so a quit posted while the box is up is
    // caught. It is unregistered when the function returns.
    const ModalSession session([&] {
        aborted = true;
        box.hide();
        loop.exit();
    });
    ShowWithFocusShown(&box);
    // The box takes its size when shown.
    PlaceOverOwner(&box, window);
    // The loop blocks here until finished fires or a quit aborts it.
    loop.exec(QEventLoop::DialogExec);
    // A quit, or a close that clicked no button, gives the cancel answer.
    if (aborted || !box.clickedButton()) {
        return cancelAnswer;
    }
    // Maps the clicked button back to its ID value through the same list that added the buttons.
    const QMessageBox::StandardButton clicked = box.standardButton(box.clickedButton());
    for (const Answer& answer : answers) {
        if (answer.button == clicked) {
            return answer.value;
        }
    }
    return cancelAnswer;
}

} // namespace

// The trailing DWORD is ignored, and both string ids recorded on the box are 0.
int TavMessageBox(HWND window, const char16_t* text, const char16_t* caption, UINT type, DWORD) {
    return ShowMessageBox(window, text, caption, type, 0, 0);
}

int TavMessageBox(HWND window, HINSTANCE module, UINT textId, UINT captionId, UINT type, DWORD) {
    const std::u16string text = TavLoadResourceString(module, textId);
    // A caption id of 0 means no caption text, so ShowMessageBox falls back to the application's
    // display name.
    if (captionId == 0) {
        return ShowMessageBox(window, text.c_str(), nullptr, type, textId, 0);
    }
    const std::u16string caption = TavLoadResourceString(module, captionId);
    return ShowMessageBox(window, text.c_str(), caption.c_str(), type, textId, captionId);
}
