/*
 * Loads language modules, binary Qt resource files each registered under its own ':/tavmodule/<n>'
 * root, and serves their strings, dialogs, menus and bitmaps. A handle is the module's raw
 * address, recorded in a process-wide set guarded by one mutex. Every lookup checks the handle
 * against that set first, so a freed or foreign handle gets an empty answer. String tables are
 * parsed at load; the bitmap folder is listed on the first bitmap request.
 */
#include "LanguageModule.h"
#include "TavBL.h"
#include "TextBuffers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QResource>

#include <memory>
#include <mutex>
#include <set>
#include <unistd.h>

namespace tavbl {
namespace {

// The limit applies to the raw text, before escapes are decoded.
constexpr int kStringUnitsKept = 259; // the classic fixed lookup buffer, less its terminator

// A module may stay loaded until the process ends, or be freed by a global's destructor:
// the table of live modules is never destroyed, so it outlives every static destructor
// and keeps what is still loaded reachable.
std::mutex& ModulesMutex() {
    static auto* const mutex = new std::mutex;
    return *mutex;
}

std::set<const LanguageModule*>& LiveModules() {
    static auto* const modules = new std::set<const LanguageModule*>;
    return *modules;
}

QString ProgramDirectory() {
    char buffer[4096];
    // readlink writes no terminator, so the returned length bounds the text; on failure the
    // current directory is used.
    const ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (length <= 0) {
        return QDir::currentPath();
    }
    return QFileInfo(QString::fromLocal8Bit(buffer, length)).absolutePath();
}

QString ResolveModulePath(const QString& name) {
    if (QFileInfo(name).isAbsolute()) {
        return name;
    }
    // A relative name is resolved against the executable's folder, not the working directory.
    return ProgramDirectory() + QLatin1Char('/') + name;
}

std::unique_ptr<LanguageModule> Register(const QString& path) {
    // Only touched under ModulesMutex, since Register is called from TavLoadLibrary alone; roots
    // are never reused, so a new module cannot land on a freed one's root.
    static int nextRoot = 0;
    if (!QFileInfo(path).isFile()) {
        return nullptr;
    }
    auto module = std::make_unique<LanguageModule>();
    module->filePath = path;
    const QString root = QStringLiteral("/tavmodule/%1").arg(++nextRoot);
    if (!QResource::registerResource(path, root)) {
        return nullptr;
    }
    module->mapRoot = QLatin1Char(':') + root;
    const QDir tables(module->mapRoot + QStringLiteral("/strings"));
    for (const QString& entry : tables.entryList(QDir::Files, QDir::Name)) {
        QFile table(tables.filePath(entry));
        if (table.open(QIODevice::ReadOnly)) {
            ParseStringTable(table.readAll(), module->strings);
        }
    }
    return module;
}

QString EnglishSibling(const QString& path) {
    const QFileInfo info(path);
    // completeBaseName drops only the last suffix: a/x.KOR becomes a/x.ENU, a/b.c.d becomes
    // a/b.c.ENU.
    return info.absolutePath() + QLatin1Char('/') + info.completeBaseName() +
           QStringLiteral(".ENU");
}

bool ReadWhole(const QString& path, std::string& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return false;
    }
    const QByteArray data = file.readAll();
    bytes.assign(data.constData(), data.size());
    return true;
}

// "<stem>.<any extension>", the stem "<id>" or "<id>@<scale>x". Names are compared here: a name
// filter would compile a regular expression for every bitmap a dialog loads, and listing the folder
// for each bitmap checked every file of it again.
QString BitmapPath(const LanguageModule& module, const QString& stem) {
    std::call_once(module.bitmapsListed, [&module] {
        const QDir bitmaps(module.mapRoot + QStringLiteral("/bitmaps"));
        for (const QString& name : bitmaps.entryList(QDir::Files, QDir::Name)) {
            const qsizetype dot = name.indexOf(QLatin1Char('.'));
            if (dot > 0) {
                module.bitmapFiles.try_emplace(name.left(dot), bitmaps.filePath(name));
            }
        }
    });
    const auto found = module.bitmapFiles.find(stem);
    return found == module.bitmapFiles.end() ? QString() : found->second;
}

} // namespace

const LanguageModule* FindLanguageModule(HINSTANCE handle) {
    const auto* module = static_cast<const LanguageModule*>(handle);
    std::lock_guard lock(ModulesMutex());
    // The handle is only compared against the set, never dereferenced, before it is known to be
    // live.
    return LiveModules().count(module) ? module : nullptr;
}

} // namespace tavbl

using namespace tavbl;

HINSTANCE TavLoadLibrary(const char16_t* fileName) {
    const QString name = ToQString(fileName);
    if (name.isEmpty()) {
        return nullptr;
    }
    std::lock_guard lock(ModulesMutex());
    const QString path = ResolveModulePath(name);
    std::unique_ptr<LanguageModule> module = Register(path);
    // The English sibling is tried only when the file is absent, not when it exists but fails to
    // register.
    if (!module && !QFileInfo(path).isFile()) {
        module = Register(EnglishSibling(path));
    }
    if (!module) {
        return nullptr;
    }
    LiveModules().insert(module.get());
    // Ownership moves to the live set; the handle is the module's address.
    return module.release();
}

void TavFreeLibrary(HINSTANCE handle) {
    std::unique_ptr<const LanguageModule> module;
    {
        std::lock_guard lock(ModulesMutex());
        const auto* candidate = static_cast<const LanguageModule*>(handle);
        // erase finds nothing for an unknown or already freed handle, so a second free does
        // nothing.
        if (!LiveModules().erase(candidate)) {
            return;
        }
        module.reset(candidate);
    }
    // Runs outside the lock and before module deletes the entry at scope end; mid(1) drops the ':'
    // to give the root registered earlier.
    QResource::unregisterResource(module->filePath, module->mapRoot.mid(1));
}

std::u16string TavLoadResourceString(HINSTANCE handle, UINT id) {
    const LanguageModule* module = FindLanguageModule(handle);
    if (!module) {
        return {};
    }
    const auto found = module->strings.find(id);
    if (found == module->strings.end()) {
        return {};
    }
    const std::u16string_view text(found->second);
    return DecodeUnitEscapes(text.substr(0, kStringUnitsKept));
}

BOOL TavFindResource(HINSTANCE handle, const char16_t* kind, UINT id, std::string& bytes) {
    const LanguageModule* module = FindLanguageModule(handle);
    if (!module) {
        return FALSE;
    }
    const QString kindName = ToQString(kind);
    QString path;
    // Kinds compare case-insensitively; any other kind leaves path empty and returns FALSE.
    if (kindName.compare(QStringLiteral("DIALOG"), Qt::CaseInsensitive) == 0) {
        path = module->mapRoot + QStringLiteral("/dialogs/%1.ui").arg(id);
    } else if (kindName.compare(QStringLiteral("BITMAP"), Qt::CaseInsensitive) == 0) {
        path = BitmapPath(*module, QString::number(id));
    } else if (kindName.compare(QStringLiteral("MENU"), Qt::CaseInsensitive) == 0) {
        path = module->mapRoot + QStringLiteral("/menus/%1.txt").arg(id);
    }
    return !path.isEmpty() && ReadWhole(path, bytes) ? TRUE : FALSE;
}

BOOL TavFindScaledBitmap(HINSTANCE handle, UINT id, int scale, std::string& bytes) {
    const LanguageModule* module = FindLanguageModule(handle);
    if (!module || scale < 1) {
        return FALSE;
    }
    // Scale 1 uses the plain stem, so id 12 gives 12 at scale 1 and 12@2x at scale 2.
    const QString stem =
        scale == 1 ? QString::number(id) : QStringLiteral("%1@%2x").arg(id).arg(scale);
    const QString path = BitmapPath(*module, stem);
    return !path.isEmpty() && ReadWhole(path, bytes) ? TRUE : FALSE;
}
