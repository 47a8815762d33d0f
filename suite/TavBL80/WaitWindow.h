#pragma once
// The modal window shown while a background job runs: a busy message, and a progress bar
// once the job reports a total.
#include <QDialog>

class QCloseEvent;
class QProgressBar;

namespace tavbl {

class WaitWindow : public QDialog {
public:
    explicit WaitWindow(QWidget* owner);

    // Shows the latest reported progress; called periodically on the UI thread.
    void ShowProgress(uint64_t done, uint64_t total);

    // The user cannot dismiss the window: the job ends it.
    void reject() override {}

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QProgressBar* progress_;
};

} // namespace tavbl
