// The Facebook sign-in window from its construction to the stand-in's sign-in form on
// screen (cookies, template, engine start, page). Arguments: the language module and the
// stand-in's "host:port", where the Graph and web hosts are pointed (plain http) in the
// registry of the run's XDG_CONFIG_HOME before the clock starts.
#include "FacebookSignInDialog.h"
#include "FormPainted.h"
#include "Measure.h"
#include "ModuleRecord.h"
#include "ServiceSettingsWriter.h"
#include "TavAtlExt.h"
#include "TavBL.h"
#include "TavWebBrowser.h"

#include <QTimer>
#include <QWebEngineView>
#include <QWidget>

namespace {

class MeasuredSignInDialog : public FacebookSignInDialog {
public:
    explicit MeasuredSignInDialog(const Measure& measure)
        : FacebookSignInDialog(0), measure_(measure) {}

protected:
    // The view exists once a load started: watch it from there.
    bool HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override {
        if (message == WM_BROWSER_LOADSTART && !watching_) {
            auto* window = static_cast<QWidget*>(TavAtlWidgetFromHandle(GetHWnd()));
            if (auto* view = window->findChild<QWebEngineView*>()) {
                watching_ = true;
                WhenPagePainted(view, [this] {
                    measure_.Print();
                    QTimer::singleShot(0, [this] { EndDialog(IDOK); });
                });
            }
        }
        return FacebookSignInDialog::HandleMessage(message, wParam, lParam, result);
    }

private:
    const Measure& measure_;
    bool watching_ = false;
};

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        return 2;
    }
    const std::u16string host = QString::fromLocal8Bit(argv[2]).toStdU16String();
    WriteServiceString(u"GraphApiHost", u"graph." + host);
    WriteServiceString(u"GraphApiScheme", u"http");
    WriteServiceString(u"FacebookWebHost", u"www." + host);
    WriteServiceString(u"FacebookWebScheme", u"http");
    TavEnsureGuiApplication();
    const HINSTANCE module =
        TavLoadLibrary(QString::fromLocal8Bit(argv[1]).toStdU16String().c_str());
    if (!module) {
        return 2;
    }
    TavSetResourceInstance(&ModuleRecord(), module);
    TavWebBrowser::CTavWebBrowserInit();
    QTimer::singleShot(60000, [] { std::exit(1); });

    const Measure measure;
    MeasuredSignInDialog dialog(measure);
    const INT_PTR result = dialog.DoModal();
    TavWebBrowser::CTavWebBrowserShutdown();
    return result == IDOK ? 0 : 1;
}
