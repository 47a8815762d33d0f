#include "FrameworkTexts.h"

#include <QRegularExpression>

namespace atlext {
namespace {

// Used only when the framework's resource module cannot give the text.
QString BuiltInText(UINT id) {
    switch (id) {
    case kFolderErrorText:
        return QStringLiteral("The folder cannot be opened.\n%s");
    case kFileNotFoundText:
        return QStringLiteral("The file was not found.\n%s");
    case kPathTooLongText:
        return QStringLiteral("The path is too long: at most %d characters are possible.");
    case kNewFolderText:
        return QStringLiteral("New Folder");
    case kFavoriteNameText:
        return QStringLiteral("Name of the favourite:");
    case kLargeIconsText:
        return QStringLiteral("Large Icons");
    case kSmallIconsText:
        return QStringLiteral("Small Icons");
    case kDesktopText:
        return QStringLiteral("Desktop");
    case kDocumentsText:
        return QStringLiteral("Documents");
    case kHomeText:
        return QStringLiteral("Home");
    case kNetworkDiskText:
        return QStringLiteral("Network Disk");
    case kRecentText:
        return QStringLiteral("Recent");
    case kNewFolderErrorText:
        return QStringLiteral("The folder could not be made.\n%s");
    default:
        return {};
    }
}

} // namespace

QString FrameworkText(UINT id) {
    return BuiltInText(id);
}

QString Substitute(QString text, const QString& value) {
    static const QRegularExpression placeholder(QStringLiteral("%[sd]"));
    const QRegularExpressionMatch match = placeholder.match(text);
    if (match.hasMatch()) {
        text.replace(match.capturedStart(), match.capturedLength(), value);
    }
    return text;
}

} // namespace atlext
