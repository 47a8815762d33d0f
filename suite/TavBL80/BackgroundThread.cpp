#include "TavBL.h"
#include "WaitWindow.h"

#include <QApplication>
#include <QEventLoop>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <QWindow>

#include <atomic>
#include <exception>
#include <thread>

namespace {

constexpr int kWaitWindowDelayMs = 400;
constexpr int kProgressPollMs = 100;

std::atomic<uint64_t> progressDone{0};
std::atomic<uint64_t> progressTotal{0};
std::atomic<bool> awaitingAnswer{false};
std::atomic<bool> cancelRequested{false};

bool IsUserInput(QEvent::Type type) {
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
    case QEvent::ShortcutOverride:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::Close:
        return true;
    default:
        return false;
    }
}

bool IsWithin(const QObject* object, const QWidget* window) {
    for (; object != nullptr; object = object->parent()) {
        if (object == window) {
            return true;
        }
    }
    return false;
}

// While a job runs the program's windows keep painting but take no input: a second click
// on the button that started the job must not start another. The wait window's own Cancel
// stays usable. A user's key or click reaches the top-level window object (QWindow) first,
// which hands it on to the widget; both must pass for the wait window.
class InputBlocker : public QObject {
public:
    QPointer<QWidget> waitWindow;

    bool eventFilter(QObject* watched, QEvent* event) override {
        return event->spontaneous() && IsUserInput(event->type()) && !IsForWaitWindow(watched);
    }

private:
    bool IsForWaitWindow(const QObject* watched) const {
        return waitWindow &&
               (watched == waitWindow->windowHandle() || IsWithin(watched, waitWindow));
    }
};

void RunAndJoin(CTavMstJob* job) {
    std::exception_ptr failure;
    std::thread worker([job, &failure] {
        try {
            job->Run();
        } catch (...) {
            failure = std::current_exception();
        }
    });
    worker.join();
    if (failure) {
        std::rethrow_exception(failure);
    }
}

// True when the user cancelled.
bool RunWhileUiWaits(CTavMstJob* job, bool withWindow) {
    QEventLoop loop;
    InputBlocker blocker;
    QCoreApplication::instance()->installEventFilter(&blocker);
    // Guarded: the window is a child of the active window, which Qt may delete first.
    QPointer<tavbl::WaitWindow> window;

    QTimer showWindow;
    showWindow.setSingleShot(true);
    QObject::connect(&showWindow, &QTimer::timeout, [&] {
        // Cancelling ends the transfer and shows nothing more: the window goes at once,
        // input stays blocked until the job has noticed and returned.
        window = new tavbl::WaitWindow(QApplication::activeWindow(), [&] {
            cancelRequested = true;
            if (window) {
                window->hide();
            }
        });
        blocker.waitWindow = window.data();
        window->show();
    });
    QTimer progress;
    QObject::connect(&progress, &QTimer::timeout, [&] {
        if (window) {
            window->ShowProgress(progressDone.load(), progressTotal.load(), awaitingAnswer.load());
        }
    });
    if (withWindow) {
        showWindow.start(kWaitWindowDelayMs);
        progress.start(kProgressPollMs);
    }

    std::exception_ptr failure;
    std::thread worker([job, &failure, &loop] {
        try {
            job->Run();
        } catch (...) {
            failure = std::current_exception();
        }
        // Queued: the loop is running by the time the UI thread handles it.
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    loop.exec();
    worker.join();
    delete window.data();
    QCoreApplication::instance()->removeEventFilter(&blocker);
    if (failure) {
        std::rethrow_exception(failure);
    }
    return cancelRequested.load();
}

} // namespace

int TavMstBeginThread(CTavMstJob* job, int) {
    if (!job) {
        return -1;
    }
    progressDone = 0;
    progressTotal = 0;
    awaitingAnswer = false;
    cancelRequested = false;
    QCoreApplication* application = QCoreApplication::instance();
    if (!application || QThread::currentThread() != application->thread()) {
        RunAndJoin(job);
        return 0;
    }
    const bool cancelled =
        RunWhileUiWaits(job, qobject_cast<QApplication*>(application) != nullptr);
    return cancelled ? TAV_MST_CANCELLED : 0;
}

void TavMstReportProgress(uint64_t done, uint64_t total) {
    progressDone = done;
    progressTotal = total;
    awaitingAnswer = false;
}

void TavMstReportAwaitingAnswer() {
    awaitingAnswer = true;
}

bool TavMstCancelRequested() {
    return cancelRequested.load();
}
