#pragma once
// The edits that dialog templates get: Qt's line and plain-text edits that also report
// focus changes and completed words to the dialog's message map.
#include "TavAtlTypes.h"

#include <QLineEdit>
#include <QPlainTextEdit>

#include <functional>

namespace atlext {

using EditNotify = std::function<void(WORD code)>;

// Focus notifications come in pairs: window activation repeats Qt's focus events, but a
// dialog that saves state on EN_SETFOCUS must see it once per EN_KILLFOCUS.
class FocusReporter {
public:
    void FocusIn(const EditNotify& notify);
    void FocusOut(const EditNotify& notify);

private:
    bool focused_ = false;
};

class NotifyingLineEdit : public QLineEdit {
public:
    using QLineEdit::QLineEdit;
    EditNotify notify;

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    FocusReporter focus_;
};

class NotifyingPlainTextEdit : public QPlainTextEdit {
public:
    explicit NotifyingPlainTextEdit(QWidget* parent);
    EditNotify notify;
    // 0 = no limit; counted in units of the "\r\n" form of the text.
    int textLimit = 0;

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void EnforceLimit();
    FocusReporter focus_;
};

// The "\r\n" form of a multi-line text and back; positions between the two forms.
QString ToCrLf(const QString& text);
QString FromCrLf(const QString& text);
int CrLfPosition(const QString& text, int position);
int PlainPosition(const QString& text, int crLfPosition);

} // namespace atlext
