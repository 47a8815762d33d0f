// Help of CTavDialogEx. The help files are the host's CHM files; Linux has no viewer
// that can open a topic inside one, so the file itself is handed to the desktop.
#include "ControlAccess.h"
#include "TavAtlDialog.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

using namespace atlext;

namespace {

// "file.CHM::/topic" -> "file.CHM"
QString HelpFile(const char16_t* path) {
    const QString text = FromU16(path);
    return text.left(text.indexOf(QStringLiteral("::")));
}

bool OpenHelpFile(const QString& file) {
    if (file.isEmpty() || !QFileInfo(file).isFile()) {
        return false;
    }
    return QDesktopServices::openUrl(QUrl::fromLocalFile(file));
}

} // namespace

void CTavDialogEx::OnHelpButton() {
    if (*GetHelpTopic()) {
        OpenHelpFile(HelpFile(GetHelpBasePath()));
    }
}

LRESULT CTavDialogEx::OnContextHelp(UINT, WPARAM wParam, LPARAM, BOOL& handled) {
    const DWORD* map = GetContextHelpMap();
    const auto control = static_cast<DWORD>(wParam);
    for (; map && (map[0] != 0 || map[1] != 0); map += 2) {
        if (map[0] == control) {
            OpenHelpFile(HelpFile(GetContextHelpPath()));
            handled = TRUE;
            return 1;
        }
    }
    handled = FALSE;
    return 0;
}
