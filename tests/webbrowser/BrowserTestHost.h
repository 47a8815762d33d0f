#pragma once
// A host window for browser tests: a framework window that records every notification
// with the address GetURL gives while it is handled.
#include "EventWait.h"
#include "TavAtlHostedWindows.h"
#include "TavWebBrowser.h"
#include "TestText.h"

#include <QWidget>

#include <optional>
#include <string>
#include <vector>

struct Notice {
    UINT message;
    WPARAM wParam;
    std::optional<std::u16string> url; // GetURL at the time; none for null
    bool operator==(const Notice&) const = default;
};

class BrowserTestHost : public QWidget {
public:
    explicit BrowserTestHost(const QString& title = QStringLiteral("host")) {
        setWindowTitle(title);
        setGeometry(40, 30, 640, 480);
        show();
        handle = TavAtlAttachWindow(this, &BrowserTestHost::Record, this);
    }

    // Whose GetURL the notices record.
    TavWebBrowser::CTavWebBrowser* browser = nullptr;
    HWND handle = 0;
    std::vector<Notice> notices;

    size_t Count(UINT message) const {
        size_t count = 0;
        for (const Notice& notice : notices) {
            count += notice.message == message ? 1 : 0;
        }
        return count;
    }

private:
    static LRESULT Record(void* context, UINT message, WPARAM wParam, LPARAM) {
        auto* host = static_cast<BrowserTestHost*>(context);
        const char16_t* url = host->browser != nullptr ? host->browser->GetURL() : nullptr;
        host->notices.push_back(
            Notice{message, wParam, url ? std::optional<std::u16string>(url) : std::nullopt});
        return 0;
    }
};

inline RECT ClientRect(const QWidget& host) {
    return RECT{0, 0, host.width(), host.height()};
}
