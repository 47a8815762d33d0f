#pragma once
// The moment a page is on screen: after its load finished, the renderer has produced two
// animation frames (the second starts only once the first, holding the page, was drawn).
// The page then renames itself, which the view reports. Both sides of the benchmark use it.
#include <QWebEnginePage>
#include <QWebEngineView>

#include <functional>

inline void WhenPagePainted(QWebEngineView* view, std::function<void()> painted) {
    static const QString kMark = QStringLiteral("tav-painted");
    QObject::connect(view, &QWebEngineView::loadFinished, view, [view](bool ok) {
        if (ok) {
            view->page()->runJavaScript(
                QStringLiteral("requestAnimationFrame(() => requestAnimationFrame(() => "
                               "{ document.title = 'tav-painted'; }));"));
        }
    });
    QObject::connect(view, &QWebEngineView::titleChanged, view,
                     [painted = std::move(painted)](const QString& title) {
                         if (title == kMark) {
                             painted();
                         }
                     });
}
