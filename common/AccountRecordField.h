#pragma once
// Account records of both services join their fields with ";;" and split at the first ";;"
// without escaping. A value that holds ";;" or ends in ';' would move the text after it
// into the next field, so dialogs refuse such typed values before anything is stored.
#include <string_view>

// True when value reads back unchanged from a stored account record.
bool FitsAccountRecordField(std::u16string_view value);
