#include "TweetOptionsDialog.h"

#include "DialogPreFilter.h"
#include "HelpPaths.h"
#include "ModuleRecord.h"

namespace {

constexpr UINT kTemplate = 430;
constexpr int kFirstServiceRadio = 10040;
constexpr int kAutoShortenCheck = 4121;

} // namespace

TweetOptionsDialog::TweetOptionsDialog(int service, int autoShorten, HWND parent)
    : CTavDialogEx(ResourceInstance(), kTemplate, parent), service(service),
      autoShorten(autoShorten) {}

BOOL TweetOptionsDialog::ProcessWindowMessage(HWND window, UINT message, WPARAM wParam,
                                              LPARAM lParam, LRESULT& result, DWORD msgMapId) {
    return DialogPreFilter(*this, window, message, wParam, lParam, result, msgMapId);
}

void TweetOptionsDialog::DoDataExchange(CDataExchange* pDX) {
    DDX_Radio(pDX, kFirstServiceRadio, service);
    DDX_Check(pDX, kAutoShortenCheck, autoShorten);
}

BOOL TweetOptionsDialog::OnInitDialog() {
    CTavDialogEx::OnInitDialog();
    return TRUE;
}

GUID TweetOptionsDialog::GetDialogClassId() {
    return {0xBFEBC1D6, 0x6A75, 0x41D8, {0xAF, 0x2E, 0xBE, 0xEA, 0x7E, 0x19, 0x95, 0x61}};
}

const char16_t* TweetOptionsDialog::GetHelpTopic() {
    return u"/tools/twitter/twitter(up).htm";
}

const DWORD* TweetOptionsDialog::GetContextHelpMap() {
    static const DWORD map[] = {1,     10118, 2,     10119, 1003,  12545, 10040, 12546,
                                10041, 12547, 1023,  12548, 4121,  12549, 0,     0};
    return map;
}

const char16_t* TweetOptionsDialog::GetHelpBasePath() {
    return HelpFilePath().c_str();
}

const char16_t* TweetOptionsDialog::GetContextHelpPath() {
    return ContextHelpPath().c_str();
}
