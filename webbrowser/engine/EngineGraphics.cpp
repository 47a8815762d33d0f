#include "EngineGraphics.h"

#include <QGuiApplication>
#include <QOpenGLContext>
#include <QQuickWindow>

// Exported by QtGui; its declaration is in a private header. It is what the application
// sets when it was asked for shared contexts.
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext* context);

void TavEnginePrepareGraphics() {
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr ||
        QOpenGLContext::globalShareContext() != nullptr) {
        return;
    }
    // Kept to the end of the process, like the application's own: the engine's contexts
    // share with it up to exit.
    auto* context = new QOpenGLContext;
    if (!context->create()) {
        // No GL here: the engine composes in software, and so must the views. The context
        // stays, invalid, because the engine reads the shared context's format.
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    }
    qt_gl_set_global_share_context(context);
}
