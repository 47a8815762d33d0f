#pragma once
// The modal window shown while a background job runs: a busy message, a progress bar once
// the job reports a total, "waiting for the answer" once its request is out, and Cancel.
#include <QDialog>

#include <functional>

class QCloseEvent;
class QLabel;
class QProgressBar;

namespace tavbl {

class WaitWindow : public QDialog {
public:
    // onCancel runs on the UI thread when the user clicks Cancel or presses Escape.
    WaitWindow(QWidget* owner, std::function<void()> onCancel);

    // Shows the latest report; called periodically on the UI thread. Waiting for the answer
    // shows a busy bar, not the full bar of a body that is all sent.
    void ShowProgress(uint64_t done, uint64_t total, bool awaitingAnswer);

    // Escape cancels, as the button does.
    void reject() override;

protected:
    // Closing from the title bar is not a way out: the job or Cancel ends the window.
    void closeEvent(QCloseEvent* event) override;

private:
    void ShowMessage(const QString& text);

    QLabel* message_;
    QProgressBar* progress_;
    std::function<void()> onCancel_;
};

} // namespace tavbl
