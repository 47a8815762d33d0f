#include "WaitWindow.h"
#include "PublishedModule.h"
#include "TavBL.h"
#include "TextBuffers.h"

#include <QCloseEvent>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

namespace tavbl {
namespace {

constexpr UINT kWaitTextId = 61001;
constexpr UINT kWaitTitleId = 61002;
constexpr int kProgressSteps = 1000;

QString Text(UINT id, const char* fallback) {
    const std::u16string text = TavLoadResourceString(PublishedResourceModule(), id);
    return text.empty() ? QString::fromUtf8(fallback)
                        : QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

WaitWindow::WaitWindow(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      progress_(new QProgressBar(this)) {
    setWindowTitle(Text(kWaitTitleId, "TavSNS"));
    setWindowModality(Qt::ApplicationModal);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(Text(kWaitTextId, "Working. Please wait..."), this));
    progress_->setRange(0, kProgressSteps);
    progress_->setVisible(false);
    layout->addWidget(progress_);
    setMinimumWidth(300);
}

void WaitWindow::ShowProgress(uint64_t done, uint64_t total) {
    if (total == 0) {
        return;
    }
    const uint64_t clamped = std::min(done, total);
    progress_->setValue(static_cast<int>(clamped * kProgressSteps / total));
    progress_->setVisible(true);
}

void WaitWindow::closeEvent(QCloseEvent* event) {
    event->ignore();
}

} // namespace tavbl
