/*
 * Wraps Qt's line and plain-text edits so that they report focus changes and word-ending keys
 * through an optional callback, and keeps the plain edit within a length counted in "\r\n" units.
 * A FocusReporter in each edit lets EN_SETFOCUS and EN_KILLFOCUS through only in alternation. The
 * free functions convert between the "\n" text Qt keeps and the "\r\n" form the callers count in.
 * They also map caret positions between the two forms; EnforceLimit and the edit wrappers rely on
 * them to agree.
 */
#include "EditWidgets.h"

#include <QKeyEvent>
#include <algorithm>

namespace atlext {
namespace {

// Space, Tab and both Enter keys count as ending a word; the edit processes the key before
// EN_WORDBREAK is sent.
bool EndsWord(const QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Space:
    case Qt::Key_Tab:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return true;
    default:
        return false;
    }
}

// The callback may be empty, for an edit that no dialog has wired up; then nothing is sent.
void Notify(const EditNotify& notify, WORD code) {
    if (notify) {
        notify(code);
    }
}

} // namespace

// A repeated focus-in without a focus-out between them is dropped, so every EN_SETFOCUS is matched
// by at most one EN_KILLFOCUS.
void FocusReporter::FocusIn(const EditNotify& notify) {
    if (focused_) {
        return;
    }
    focused_ = true;
    Notify(notify, EN_SETFOCUS);
}

void FocusReporter::FocusOut(const EditNotify& notify) {
    if (!focused_) {
        return;
    }
    focused_ = false;
    Notify(notify, EN_KILLFOCUS);
}

void NotifyingLineEdit::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    focus_.FocusIn(notify);
}

void NotifyingLineEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    focus_.FocusOut(notify);
}

void NotifyingLineEdit::keyPressEvent(QKeyEvent* event) {
    QLineEdit::keyPressEvent(event);
    if (EndsWord(event)) {
        Notify(notify, EN_WORDBREAK);
    }
}

NotifyingPlainTextEdit::NotifyingPlainTextEdit(QWidget* parent) : QPlainTextEdit(parent) {
    // Every change to the text, whether typed, pasted or set, passes through EnforceLimit.
    connect(this, &QPlainTextEdit::textChanged, this, [this] { EnforceLimit(); });
}

void NotifyingPlainTextEdit::focusInEvent(QFocusEvent* event) {
    QPlainTextEdit::focusInEvent(event);
    focus_.FocusIn(notify);
}

void NotifyingPlainTextEdit::focusOutEvent(QFocusEvent* event) {
    QPlainTextEdit::focusOutEvent(event);
    focus_.FocusOut(notify);
}

void NotifyingPlainTextEdit::keyPressEvent(QKeyEvent* event) {
    QPlainTextEdit::keyPressEvent(event);
    if (EndsWord(event)) {
        Notify(notify, EN_WORDBREAK);
    }
}

// What was typed or pasted past the limit is taken back from before the caret.
void NotifyingPlainTextEdit::EnforceLimit() {
    if (textLimit <= 0) {
        return;
    }
    const QString text = toPlainText();
    // The excess is measured in "\r\n" form: limit 5 and text "ab\ncd" give length 6, so excess is
    // 1.
    int excess = static_cast<int>(ToCrLf(text).size()) - textLimit;
    if (excess <= 0) {
        return;
    }
    QTextCursor cursor = textCursor();
    cursor.clearSelection();
    // A line break is two units of the limit but one character here.
    while (excess > 0 && cursor.position() > 0) {
        const bool lineBreak = text.at(cursor.position() - 1) == QLatin1Char('\n');
        cursor.movePosition(QTextCursor::Left, QTextCursor::KeepAnchor);
        excess -= lineBreak ? 2 : 1;
    }
    // The removal fires textChanged again, so this method runs once more and returns early when
    // the excess is gone.
    cursor.removeSelectedText();
    setTextCursor(cursor);
}

QString ToCrLf(const QString& text) {
    QString result = text;
    return result.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}

// "\r\n" pairs are replaced first, so that a pair becomes one '\n' and not two; any lone '\r' left
// then becomes '\n' too.
QString FromCrLf(const QString& text) {
    QString result = text;
    result.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return result.replace(QLatin1Char('\r'), QLatin1Char('\n'));
}

// Adds one unit per '\n' before the clamped position: for "a\nb", position 2 gives 2+1 = 3.
int CrLfPosition(const QString& text, int position) {
    const int clamped = std::clamp(position, 0, static_cast<int>(text.size()));
    return clamped + static_cast<int>(QStringView(text).left(clamped).count(QLatin1Char('\n')));
}

// Advances while the next character's units still fit. For "a\nb", 2 lands on 1, before the break,
// because 1+2 > 2; 3 gives 2. A position between '\r' and '\n' therefore lands before the break.
int PlainPosition(const QString& text, int crLfPosition) {
    int units = 0;
    int position = 0;
    while (position < text.size()) {
        const int width = text.at(position) == QLatin1Char('\n') ? 2 : 1;
        if (units + width > crLfPosition) {
            break;
        }
        units += width;
        ++position;
    }
    return position;
}

} // namespace atlext
