/*
 * Checks that a typed value survives the ";;" join and split of records.
 */
#include "AccountRecordField.h"

bool FitsAccountRecordField(std::u16string_view value) {
    return value.find(u";;") == std::u16string_view::npos &&
           (value.empty() || value.back() != u';');
}
