/*
 * A modal window shown while a background job runs, with a message, a progress bar and a cancel
 * button. Its texts come from the published resource module, with English fallbacks when a string
 * is empty. Cancelling by the button or Escape only calls the given callback, and window close
 * requests are ignored, so the window stays open until it is closed from code.
 */
#include "WaitWindow.h"
#include "PublishedModule.h"
#include "TavBL.h"
#include "TextBuffers.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavbl {
namespace {

constexpr UINT kWaitTextId = 61001;
constexpr UINT kWaitTitleId = 61002;
constexpr UINT kAwaitingAnswerTextId = 61005;
constexpr UINT kCancelTextId = 61006;
constexpr int kProgressSteps = 1000;

QString Text(UINT id, const char* fallback) {
    const std::u16string text = TavLoadResourceString(PublishedResourceModule(), id);
    return text.empty() ? QString::fromUtf8(fallback)
                        : QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

WaitWindow::WaitWindow(QWidget* owner, std::function<void()> onCancel)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      message_(new QLabel(Text(kWaitTextId, "Working. Please wait..."), this)),
      progress_(new QProgressBar(this)), onCancel_(std::move(onCancel)) {
    setWindowTitle(Text(kWaitTitleId, "TavSNS"));
    setWindowModality(Qt::ApplicationModal);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(message_);
    progress_->setRange(0, kProgressSteps);
    // Stays hidden until ShowProgress gets a known total or an awaiting-answer report.
    progress_->setVisible(false);
    layout->addWidget(progress_);
    auto* buttons = new QHBoxLayout();
    buttons->addStretch();
    auto* cancel = new QPushButton(Text(kCancelTextId, "Cancel"), this);
    cancel->setObjectName(QStringLiteral("2"));
    connect(cancel, &QPushButton::clicked, this, &WaitWindow::reject);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    setMinimumWidth(300);
    ShowMessage(message_->text());
}

// A screen reader names the window by what it is doing, not by the program's name alone.
void WaitWindow::ShowMessage(const QString& text) {
    message_->setText(text);
    setAccessibleName(text);
}

void WaitWindow::ShowProgress(uint64_t done, uint64_t total, bool awaitingAnswer) {
    if (awaitingAnswer) {
        ShowMessage(Text(kAwaitingAnswerTextId, "Sent. Waiting for the answer..."));
        // A range of 0 to 0 turns the bar into a busy indicator, since the wait for the answer has
        // no known length.
        progress_->setRange(0, 0);
        progress_->setVisible(true);
        return;
    }
    // With no total there is no fraction to show, so the window stays as it was.
    if (total == 0) {
        return;
    }
    ShowMessage(Text(kWaitTextId, "Working. Please wait..."));
    // Done is scaled to kProgressSteps: 250 of 1000 bytes gives 250 of 1000 steps, and a done
    // above total shows as full.
    const uint64_t clamped = std::min(done, total);
    progress_->setRange(0, kProgressSteps);
    progress_->setValue(static_cast<int>(clamped * kProgressSteps / total));
    progress_->setVisible(true);
}

// Overrides QDialog's reject without calling it, so the cancel button and Escape only pass the
// request on to the job.
void WaitWindow::reject() {
    if (onCancel_) {
        onCancel_();
    }
}

void WaitWindow::closeEvent(QCloseEvent* event) {
    event->ignore();
}

} // namespace tavbl
