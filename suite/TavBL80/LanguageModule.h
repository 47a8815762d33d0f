#pragma once
// A loaded language module: a binary Qt resource file mapped under its own root.
#include "TavWinTypes.h"

#include <QString>

#include <map>
#include <mutex>
#include <string>

namespace tavbl {

struct LanguageModule {
    QString filePath;
    QString mapRoot; // ":/tavmodule/<n>"
    std::map<UINT, std::u16string> strings;
    // "<id>" -> the first bitmap file "<id>.<extension>" by name; the folder is listed once,
    // at the first bitmap asked for.
    mutable std::once_flag bitmapsListed;
    mutable std::map<QString, QString> bitmapFiles;
};

// The module behind a handle, or null when the handle is not a loaded module. The
// pointer stays valid until the handle is freed.
const LanguageModule* FindLanguageModule(HINSTANCE handle);

// Parses string table text ("ID<TAB>text" lines, see resources/README.md) into table;
// an ID already present keeps its first text.
void ParseStringTable(const QByteArray& text, std::map<UINT, std::u16string>& table);

// "/uXXXX" and "/UXXXX" become the UTF-16 unit XXXX.
std::u16string DecodeUnitEscapes(std::u16string_view text);

} // namespace tavbl
