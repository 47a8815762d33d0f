/*
 * Windows the page opens become the browser's popups; none once detached.
 */
#include "EngineView.h"

#include "EngineBrowser.h"

QWebEngineView* EngineView::createWindow(QWebEnginePage::WebWindowType) {
    return browser_ != nullptr ? browser_->OpenPopup() : nullptr;
}
