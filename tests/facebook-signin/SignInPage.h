#pragma once
// The sign-in page inside the dialog's browser, used the way a person does: clicks into a
// field and types, clicks a button. Scripts only find where things are and read back.
#include <QString>
#include <QVariant>

class QWebEngineView;
class QWidget;

class SignInPage {
public:
    // The browser inside `window`, once it exists (a test failure otherwise).
    explicit SignInPage(QWidget* window);

    bool Found() const { return view_ != nullptr; }
    // Waits until the page holds the element (bounded: false after a minute).
    bool WaitForElement(const QString& id);
    void Type(const QString& fieldId, const QString& text);
    void Click(const QString& id);
    // The element's text, "" when there is none.
    QString TextOf(const QString& id);
    QVariant Evaluate(const QString& script);

private:
    QWebEngineView* view_ = nullptr;
};
