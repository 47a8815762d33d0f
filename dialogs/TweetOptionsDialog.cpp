/*
 * Describes the Twitter picture options dialog through a fixed identity: resource, class id, help
 * page and help map. It seeds the two public fields from the constructor, and MFC data exchange
 * moves them between the controls and those fields.
 */
#include "TweetOptionsDialog.h"

namespace {

constexpr int kFirstServiceRadio = 10040;
constexpr int kAutoShortenCheck = 4121;

// Read as pairs of control id and help id, closed by the 0, 0 pair.
constexpr DWORD kHelpMap[] = {1,     10118, 2,    10119, 1003, 12545, 10040, 12546,
                              10041, 12547, 1023, 12548, 4121, 12549, 0,     0};
constexpr DialogIdentity kIdentity{
    430,
    {0xBFEBC1D6, 0x6A75, 0x41D8, {0xAF, 0x2E, 0xBE, 0xEA, 0x7E, 0x19, 0x95, 0x61}},
    u"/tools/twitter/twitter(up).htm",
    kHelpMap};

} // namespace

TweetOptionsDialog::TweetOptionsDialog(int service, int autoShorten, HWND parent)
    : ProgramDialog(kIdentity, parent), service(service), autoShorten(autoShorten) {}

void TweetOptionsDialog::DoDataExchange(CDataExchange* pDX) {
    // MFC's DDX_Radio maps the group that starts at this button to a zero-based index, so checking
    // the group's second button gives service 1.
    DDX_Radio(pDX, kFirstServiceRadio, service);
    // DDX_Check moves 1 for checked and 0 for unchecked.
    DDX_Check(pDX, kAutoShortenCheck, autoShorten);
}

BOOL TweetOptionsDialog::OnInitDialog() {
    ProgramDialog::OnInitDialog();
    // TRUE lets Windows put the focus on the first control.
    return TRUE;
}
