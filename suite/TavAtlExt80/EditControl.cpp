// Edit wrappers over QLineEdit (single line) and QPlainTextEdit (multi-line).
#include "ControlAccess.h"
#include "EditWidgets.h"
#include "HandleRegistry.h"
#include "TavAtlControls.h"

#include <QTextCursor>
#include <QValidator>

#include <algorithm>

using namespace atlext;

namespace {

// Name of the dynamic property that holds the extended style once SetExtendedStyle has written it;
// before that, StyleOf derives the style from the widget.
constexpr char kStyleProperty[] = "tavExtendedStyle";
constexpr Qt::InputMethodHints kLatinHints = Qt::ImhLatinOnly | Qt::ImhNoPredictiveText;
// Length a line edit goes back to when LimitText gets zero or a negative count.
constexpr int kLineEditDefaultLimit = 32767;

QLineEdit* Line(HWND window) {
    return qobject_cast<QLineEdit*>(WidgetOf(window));
}
QPlainTextEdit* Plain(HWND window) {
    return qobject_cast<QPlainTextEdit*>(WidgetOf(window));
}

// A stored property wins; without one, a line edit whose template set password echo already
// reports HDES_PASSWORD, so the password bit survives the first SetExtendedStyle call.
DWORD StyleOf(const QWidget* edit) {
    const QVariant stored = edit->property(kStyleProperty);
    if (stored.isValid()) {
        return stored.toUInt();
    }
    const auto* line = qobject_cast<const QLineEdit*>(edit);
    return line && line->echoMode() == QLineEdit::Password ? HDES_PASSWORD : 0;
}

void ApplyLatinOnly(QWidget* edit, bool on) {
    const Qt::InputMethodHints hints = edit->inputMethodHints();
    edit->setInputMethodHints(on ? hints | kLatinHints : hints & ~kLatinHints);
}

// Decimal digits only. Blanks are dropped instead of refusing the whole input, so a code
// pasted with spaces around it (as web pages show them) arrives as its digits.
class DigitsValidator : public QValidator {
public:
    using QValidator::QValidator;
    // Walks backward so that removing a blank never shifts a character still to be visited, and
    // moves the caret back once for each blank before it. Example: " 12 3" with position 5 gives
    // position 4 at i=3, then 3 at i=0, and the input becomes "123" (Acceptable). An empty input
    // passes all_of and is Acceptable, so the field can be cleared.
    State validate(QString& input, int& position) const override {
        for (qsizetype i = input.size(); i-- > 0;) {
            if (input[i] == u' ') {
                input.remove(i, 1);
                position -= i < position ? 1 : 0;
            }
        }
        const bool digits =
            std::all_of(input.begin(), input.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
        return digits ? Acceptable : Invalid;
    }
};

// The old validator is deleted before the new one is set; SetExtendedStyle only calls this when
// the digits bit changes.
void ApplyDigitsOnly(QLineEdit* edit, bool on) {
    delete edit->validator();
    edit->setValidator(on ? new DigitsValidator(edit) : nullptr);
    const Qt::InputMethodHints hints = edit->inputMethodHints();
    edit->setInputMethodHints(on ? hints | Qt::ImhDigitsOnly : hints & ~Qt::ImhDigitsOnly);
}

// A line edit takes the position as is, clamped to its text. A plain edit takes it in "\r\n" units
// and converts it back with PlainPosition. With extend, the selection runs from the current
// selection start, or from the caret, to the target.
void SetCaret(HWND window, int position, bool extend) {
    if (QLineEdit* line = Line(window)) {
        const int target = std::clamp(position, 0, static_cast<int>(line->text().size()));
        if (extend) {
            const int anchor =
                line->hasSelectedText() ? line->selectionStart() : line->cursorPosition();
            line->setSelection(anchor, target - anchor);
        } else {
            line->setCursorPosition(target);
        }
    } else if (QPlainTextEdit* plain = Plain(window)) {
        QTextCursor cursor = plain->textCursor();
        cursor.setPosition(PlainPosition(plain->toPlainText(), position),
                           extend ? QTextCursor::KeepAnchor : QTextCursor::MoveAnchor);
        plain->setTextCursor(cursor);
    }
}

} // namespace

CHDCEditBase* CHDCEditBase::FromHandle(HWND window) {
    return KeptWrapper(window, &WindowEntry::editBase);
}

void CHDCEditBase::SetExtendedStyle(DWORD style) {
    QWidget* edit = WidgetOf(m_hWnd);
    if (!edit) {
        return;
    }
    // A password edit (by its template or an earlier call) stays one: a later style that
    // asks for Latin or digit input must never show the typed secret.
    style |= StyleOf(edit) & HDES_PASSWORD;
    // Taken after the password bit is forced on. Example: stored LATIN|PASSWORD and new DIGITS
    // give style DIGITS|PASSWORD and changed LATIN|DIGITS. The echo mode is left alone, the Latin
    // hints are removed and the digit validator is added.
    const DWORD changed = StyleOf(edit) ^ style;
    // Written before the bits are applied, so later StyleOf calls see the new style.
    edit->setProperty(kStyleProperty, static_cast<uint>(style));
    QLineEdit* line = Line(m_hWnd);
    if (line && (changed & HDES_PASSWORD)) {
        line->setEchoMode(style & HDES_PASSWORD ? QLineEdit::Password : QLineEdit::Normal);
    }
    // Latin hints apply to both edit kinds; password and digits only take effect on a line edit,
    // though a plain edit still stores the bits.
    if (changed & HDES_LATIN_ONLY) {
        ApplyLatinOnly(edit, style & HDES_LATIN_ONLY);
    }
    if (line && (changed & HDES_DIGITS_ONLY)) {
        ApplyDigitsOnly(line, style & HDES_DIGITS_ONLY);
    }
}

DWORD CHDCEditBase::GetExtendedStyle() const {
    const QWidget* edit = WidgetOf(m_hWnd);
    return edit ? StyleOf(edit) : 0;
}

int CHDCEditBase::GetCursorPos() const {
    if (const QLineEdit* line = Line(m_hWnd)) {
        return line->cursorPosition();
    }
    if (const QPlainTextEdit* plain = Plain(m_hWnd)) {
        // Qt's position counts a line break as one character; callers get it in "\r\n" units.
        return CrLfPosition(plain->toPlainText(), plain->textCursor().position());
    }
    return 0;
}

void CHDCEditBase::SetCursorPos(int position, BOOL extendSelection) {
    SetCaret(m_hWnd, position, extendSelection != FALSE);
}

void CHDCEditBase::SetCaretPos(int position) {
    SetCaret(m_hWnd, position, false);
}

void CHDCEditBase::LimitText(int units) {
    if (QLineEdit* line = Line(m_hWnd)) {
        // The dynamic_cast matches only notifying plain edits, which are the ones the template
        // loader creates; for them a textLimit of 0 means no limit.
        line->setMaxLength(units > 0 ? units : kLineEditDefaultLimit);
    } else if (auto* plain = dynamic_cast<NotifyingPlainTextEdit*>(WidgetOf(m_hWnd))) {
        plain->textLimit = std::max(units, 0);
    }
}

CHDCEdit* CHDCEdit::FromHandle(HWND window) {
    return KeptWrapper(window, &WindowEntry::edit);
}

void CHDCEdit::SetWindowTextConcat(const char16_t* text, BOOL keepCaret) {
    const QString more = FromU16(text);
    if (QLineEdit* line = Line(m_hWnd)) {
        const int caret = line->cursorPosition();
        // Moves the caret to the end without selecting, so the insert appends; keepCaret then puts
        // the caret back where it was.
        line->end(false);
        line->insert(more);
        if (keepCaret) {
            line->setCursorPosition(caret);
        }
    } else if (QPlainTextEdit* plain = Plain(m_hWnd)) {
        // A separate cursor on the document appends without touching the visible caret; only
        // without keepCaret does the caret follow to the end. Incoming line breaks are turned into
        // "\n" first.
        QTextCursor end(plain->document());
        end.movePosition(QTextCursor::End);
        end.insertText(FromCrLf(more));
        if (!keepCaret) {
            plain->setTextCursor(end);
        }
    }
}
