// The tweet compose dialog from its construction to its first paint, with a launch
// message of 140 units. Argument: the language module.
#include "FirstPaint.h"
#include "ModuleRecord.h"
#include "TavAtlExt.h"
#include "TavBL.h"
#include "TweetComposeDialog.h"

#include <QString>

namespace {

// Attaches the first-paint probe once the dialog's own initialization has run, so the measured
// interval covers construction, initialization and the first paint.
class MeasuredComposeDialog : public TweetComposeDialog {
public:
    MeasuredComposeDialog(TwitterAccount& account, ComposeInput input, FirstPaint::Mark start)
        : TweetComposeDialog(account, 0, std::move(input)), start_(start) {}

    BOOL OnInitDialog() override {
        const BOOL result = TweetComposeDialog::OnInitDialog();
        // The probe takes the dialog's widget as its QObject parent, and its callback ends the
        // modal loop with IDCANCEL.
        new FirstPaint(static_cast<QWidget*>(TavAtlWidgetFromHandle(GetHWnd())), start_,
                       [this] { EndDialog(IDCANCEL); });
        return result;
    }

private:
    FirstPaint::Mark start_;
};

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        return 2;
    }
    TavEnsureGuiApplication();
    const HINSTANCE module =
        TavLoadLibrary(QString::fromLocal8Bit(argv[1]).toStdU16String().c_str());
    if (!module) {
        return 2;
    }
    TavSetResourceInstance(&ModuleRecord(), module);

    TwitterAccount account;
    ComposeInput input;
    // Fourteen ten-unit blocks give the 140-unit launch message.
    for (int i = 0; i < 14; ++i) {
        input.message += u"0123456789";
    }
    // The mark is taken before the dialog is built, so its construction is counted.
    const FirstPaint::Mark start = FirstPaint::Start();
    MeasuredComposeDialog dialog(account, std::move(input), start);
    // Exit 0 only when the dialog ended with IDCANCEL, which the probe's close callback produces.
    return dialog.DoModal() == IDCANCEL ? 0 : 1;
}
