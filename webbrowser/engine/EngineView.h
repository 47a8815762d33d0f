#pragma once
// The view of one engine browser; windows that its page opens become popup browsers.
#include <QWebEngineView>

class EngineBrowser;

class EngineView final : public QWebEngineView {
public:
    EngineView(EngineBrowser* browser, QWidget* parent)
        : QWebEngineView(parent), browser_(browser) {}
    // The browser has closed: the page opens no more windows.
    void Detach() { browser_ = nullptr; }

protected:
    QWebEngineView* createWindow(QWebEnginePage::WebWindowType type) override;

private:
    EngineBrowser* browser_;
};
