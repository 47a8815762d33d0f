#pragma once
// Storage of registry keys: one file per key, in a folder tree that mirrors the key path.
// Values are length-prefixed records, each with a CRC-32, so a damaged file is read up to
// its first bad record. Writers lock the key, re-read it, change one value and replace
// the file atomically, so concurrent writers of different values lose nothing.
#include "TavWinTypes.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace tavbl::registry {

enum class ValueType : uint32_t { String = 1, Binary = 3, Dword = 4 };

struct Value {
    ValueType type;
    std::string data; // strings as UTF-16LE units without terminator, DWORDs little-endian
};

using Values = std::map<std::u16string, Value>;

// Folder of a key, or nothing when the root is unknown or the path is refused (".." or
// "." components, a component too long for a file name).
std::optional<std::string> KeyDirectory(HKEY root, std::u16string_view keyPath);

enum class LoadResult { Intact, Damaged, Unreadable };

// The values of a key as far as its file is intact. A missing file is an empty key;
// Unreadable: the file exists but could not be read, and values stays empty.
LoadResult LoadValues(const std::string& keyDirectory, Values& values);

// Sets (value given) or deletes (null) one value under the key's lock. False when the
// change could not be stored, when a value to delete does not exist, or when the key's
// file exists but cannot be read (replacing it would drop its other values).
bool UpdateValue(const std::string& keyDirectory, const std::u16string& name, const Value* value);

// The file format, exposed for the damaged-file handling.
std::string Serialize(const Values& values);
bool Parse(std::string_view bytes, Values& values);

} // namespace tavbl::registry
