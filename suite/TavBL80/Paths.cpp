/*
 * Turns suite paths, with backslashes and an optional leading ${Name} variable, into POSIX paths
 * built on HOME and XDG folders. The results are copied to caller buffers or created as
 * directories. It also picks a per-language sibling of a file when one exists.
 */
#include "TavBL.h"
#include "TextBuffers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

using tavbl::CopyToBuffer;
using tavbl::ToQString;
using tavbl::ToU16;

namespace {

QString EnvironmentPath(const char* name, const QString& fallback) {
    const QString value = qEnvironmentVariable(name);
    // Only absolute values count; unset, empty or relative values give the fallback.
    return value.startsWith(QLatin1Char('/')) ? value : fallback;
}

QString HomeFolder() {
    return EnvironmentPath("HOME", QDir::homePath());
}

// XDG_DOCUMENTS_DIR="$HOME/Documents" in the user's user-dirs.dirs, else ~/Documents.
QString DocumentsFolder() {
    const QString config = EnvironmentPath("XDG_CONFIG_HOME", HomeFolder() + "/.config");
    QFile dirs(config + QStringLiteral("/user-dirs.dirs"));
    if (dirs.open(QIODevice::ReadOnly | QIODevice::Text)) {
        // Compiled once; the multiline option lets ^ and $ match at each line, and the first
        // matching line is used.
        static const QRegularExpression line(QStringLiteral("^XDG_DOCUMENTS_DIR=\"(.*)\"$"),
                                             QRegularExpression::MultilineOption);
        const QRegularExpressionMatch match = line.match(QString::fromUtf8(dirs.readAll()));
        if (match.hasMatch()) {
            QString folder = match.captured(1);
            // Only $HOME is expanded, e.g. $HOME/Docs becomes /home/u/Docs; a result still not
            // absolute falls back to ~/Documents.
            folder.replace(QStringLiteral("$HOME"), HomeFolder());
            if (folder.startsWith(QLatin1Char('/'))) {
                return folder;
            }
        }
    }
    return HomeFolder() + QStringLiteral("/Documents");
}

QString FolderOfVariable(const QString& name) {
    // Names compare case-insensitively; an unknown one gives an empty string, which ExpandPath
    // turns into failure.
    if (name.compare(QStringLiteral("UserData"), Qt::CaseInsensitive) == 0) {
        return EnvironmentPath("XDG_DATA_HOME", HomeFolder() + "/.local/share") +
               QStringLiteral("/TAV");
    }
    if (name.compare(QStringLiteral("Temp"), Qt::CaseInsensitive) == 0) {
        return EnvironmentPath("TMPDIR", QStringLiteral("/tmp"));
    }
    if (name.compare(QStringLiteral("Home"), Qt::CaseInsensitive) == 0) {
        return HomeFolder();
    }
    if (name.compare(QStringLiteral("Documents"), Qt::CaseInsensitive) == 0) {
        return DocumentsFolder();
    }
    return {};
}

// Backslashes are separators too; a leading "${Name}" becomes its folder. Null for an
// unknown variable.
QString ExpandPath(const char16_t* path) {
    QString text = ToQString(path);
    text.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (!text.startsWith(QStringLiteral("${"))) {
        return text;
    }
    const qsizetype close = text.indexOf(QLatin1Char('}'));
    // An unclosed ${ fails.
    if (close < 0) {
        return {};
    }
    const QString folder = FolderOfVariable(text.mid(2, close - 2));
    if (folder.isEmpty()) {
        return {};
    }
    QString rest = text.mid(close + 1);
    // Adds one separator where none follows the variable: ${Temp}x gives /tmp/x, ${Temp} alone
    // gives /tmp.
    if (!rest.isEmpty() && !rest.startsWith(QLatin1Char('/'))) {
        rest.prepend(QLatin1Char('/'));
    }
    return folder + rest;
}

} // namespace

BOOL TavPathToAbsolute(const char16_t* path, char16_t* out, int outUnits) {
    const QString expanded = ExpandPath(path);
    // Also fails for an empty path.
    if (expanded.isEmpty()) {
        return FALSE;
    }
    return CopyToBuffer(ToU16(expanded), out, outUnits) ? TRUE : FALSE;
}

BOOL TavPathCreate(const char16_t* path) {
    const QString expanded = ExpandPath(path);
    if (expanded.isEmpty()) {
        return FALSE;
    }
    // mkpath creates every missing parent and succeeds when the folder already exists.
    return QDir().mkpath(expanded) ? TRUE : FALSE;
}

// The localized sibling of a/b/name is a/b/<resource extension>/name, e.g. Help/KOR/x.CHM
// for a Korean interface; the path itself is kept when that sibling does not exist.
BOOL TavPathToLangFilePath(const char16_t* path, char16_t* out, int outUnits, int) {
    const std::u16string original = path ? path : u"";
    const size_t separator = original.find_last_of(u"/\\");
    char16_t extension[8] = {};
    // A path with no separator is copied back unchanged.
    if (separator != std::u16string::npos && TavGetResourceExt(0xFFFF, extension, 8)) {
        // The extension folder reuses the path's own separator: Help\x.CHM with KOR gives
        // Help\KOR\x.CHM.
        std::u16string localized = original.substr(0, separator + 1) + extension +
                                   original[separator] + original.substr(separator + 1);
        QString onDisk = ToQString(localized.c_str());
        // Backslashes become slashes only for the existence check; the caller still gets its own
        // separators.
        onDisk.replace(QLatin1Char('\\'), QLatin1Char('/'));
        if (QFileInfo(onDisk).isFile()) {
            return CopyToBuffer(localized, out, outUnits) ? TRUE : FALSE;
        }
    }
    return CopyToBuffer(original, out, outUnits) ? TRUE : FALSE;
}
