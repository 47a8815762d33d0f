#include "EngineState.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QThread>
#include <QTimer>

#include <algorithm>

bool EnginePostTask(int threadId, TavEngineTask* task) {
    if (!EngineStarted() || threadId != kTavEngineIoThread || task == nullptr) {
        return false;
    }
    // Qt's cookie store lives on the GUI thread: that is where the engine's IO work is asked.
    task->AddRef();
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [task] {
            if (EngineStarted()) {
                task->Execute();
            }
            task->Release();
        },
        Qt::QueuedConnection);
    return true;
}

bool EngineWaitUntil(bool (*isDone)(void* context), void* context, uint32_t timeoutMs) {
    QElapsedTimer clock;
    clock.start();
    QCoreApplication* application = QCoreApplication::instance();
    const bool onGuiThread =
        application != nullptr && QThread::currentThread() == application->thread();
    // Wakes the last wait at the deadline when nothing else happens.
    QTimer deadline;
    deadline.setSingleShot(true);
    deadline.setTimerType(Qt::PreciseTimer);
    while (!isDone(context)) {
        const qint64 remaining = static_cast<qint64>(timeoutMs) - clock.elapsed();
        if (remaining <= 0) {
            return false;
        }
        if (onGuiThread) {
            // The engine's answers arrive as events here; the user's input waits.
            deadline.start(static_cast<int>(remaining));
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents |
                                            QEventLoop::WaitForMoreEvents);
        } else {
            QThread::msleep(static_cast<unsigned long>(std::min<qint64>(remaining, 5)));
        }
    }
    return true;
}
