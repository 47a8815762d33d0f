// A string table of a language module, and every text looked up from it.
#include "FuzzInput.h"
#include "LanguageModule.h"

#include <QByteArray>

#include <map>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::map<UINT, std::u16string> table;
    tavbl::ParseStringTable(
        QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)), table);
    for (const auto& [id, text] : table) {
        // As a lookup gives it: the kept units, then their escapes.
        const std::u16string shown =
            tavbl::DecodeUnitEscapes(std::u16string_view(text).substr(0, 259));
        fuzz::Require(shown.size() <= 259, "an escape never lengthens a text");
    }
    // Escapes anywhere, also where no table line could put them.
    tavbl::DecodeUnitEscapes(fuzz::UnitsOf(data, size));
    return 0;
}
