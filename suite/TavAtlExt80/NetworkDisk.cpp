// The suite's network disk service: here a folder below the network disk's mount point,
// named by a setting.
#include "ControlAccess.h"
#include "TavFileDialog.h"

#include <QDir>
#include <QFileInfo>

namespace {

constexpr char16_t kSettingsKey[] = u"Software\\TAV\\Common\\8.0\\NetworkDisk";
constexpr char16_t kFolderValue[] = u"Folder";

// Reads the Folder value under the user's settings key. It returns an empty string when the value
// is missing or empty, or when it is a relative path. Otherwise it returns the path with duplicate
// separators and dot parts removed.
QString ServiceFolder() {
    CTavRegistry registry(kSettingsKey, HKEY_CURRENT_USER, 0);
    std::u16string folder;
    if (!registry.GetStringValue(nullptr, kFolderValue, folder) || folder.empty()) {
        return {};
    }
    const QString path = atlext::FromU16(folder.c_str());
    return QDir::isAbsolutePath(path) ? QDir::cleanPath(path) : QString();
}

} // namespace

BOOL CVandoDisk::Execute() {
    const QString folder = ServiceFolder();
    // The service counts as available only when the folder is configured and exists as a
    // directory.
    return !folder.isEmpty() && QFileInfo(folder).isDir() ? TRUE : FALSE;
}

BOOL GetVandoDiskDrive(char16_t* out, int units) {
    const std::u16string folder = atlext::ToU16(ServiceFolder());
    // units counts char16_t slots including the terminator. For example, "/mnt/nd" has 7 units, so
    // it needs units of at least 8.
    if (folder.empty() || !out || units <= 0 || folder.size() >= static_cast<size_t>(units)) {
        return FALSE;
    }
    folder.copy(out, folder.size());
    out[folder.size()] = u'\0';
    return TRUE;
}

int CTavFileDialog::GetFolderType(const char16_t* folder) {
    const QString service = ServiceFolder();
    if (service.isEmpty() || !folder) {
        return FOLDER_TYPE_PLAIN;
    }
    const QString path = QDir::cleanPath(atlext::FromU16(folder));
    // The slash test keeps "/mnt/nd2" outside "/mnt/nd". A service folder of "/" holds every path.
    const bool inside = path == service || path.startsWith(service + QLatin1Char('/')) ||
                        service == QLatin1String("/");
    return inside ? FOLDER_TYPE_NETWORK_DISK : FOLDER_TYPE_PLAIN;
}
