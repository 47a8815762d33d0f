#pragma once
// Storage of registry keys: one file per key, in a folder tree that mirrors the key path.
// Every value is a record of its own with a mark, its lengths and a CRC-32, so a reader
// that meets damage skips to the next intact record and keeps every value it can check.
// Writers lock the key, re-read it, apply their changes and replace the file atomically,
// so concurrent writers of different values lose nothing.
//
// The reading half (RegistryReading.cpp) needs nothing but the C library, so other
// programs can read the store by compiling that one file with this header.
#include "TavWinTypes.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavbl::registry {

enum class ValueType : uint32_t { String = 1, Binary = 3, Dword = 4 };

struct Value {
    ValueType type;
    std::string data; // strings as UTF-16LE units without terminator, DWORDs little-endian
};

using Values = std::map<std::u16string, Value>;

// Far beyond any real key; a larger file is damage (or an attack), never read whole.
inline constexpr size_t kMaxKeyFileBytes = 16 * 1024 * 1024;

// ---- Reading (RegistryReading.cpp) ----

// Root folder of HKEY_CURRENT_USER or HKEY_LOCAL_MACHINE; empty for another root.
std::string RootDirectory(HKEY root);

// Folder of a key, or nothing when the root is unknown or the path is refused (".." or
// "." components, a component too long for a file name).
std::optional<std::string> KeyDirectory(HKEY root, std::u16string_view keyPath);

enum class LoadResult { Intact, Damaged, Unreadable };

// The values of a key that its file holds intact. A missing file is an empty key;
// Damaged: some of the file could not be checked (those values are left out, every intact
// one is there), or the file is larger than kMaxKeyFileBytes (then nothing is read);
// Unreadable: the file exists but could not be read, and values stays empty.
LoadResult LoadValues(const std::string& keyDirectory, Values& values);

// CRC-32 (IEEE 802.3, as zlib), continued from `crc` for data given in pieces.
uint32_t Crc32(std::string_view data, uint32_t crc = 0);

// Reads either file format; true when every byte of the file was accounted for.
bool Parse(std::string_view bytes, Values& values);

// ---- Writing (RegistryWriting.cpp) ----

// One change of a key: a value set, or deleted when `value` is empty.
struct Change {
    std::u16string name;
    std::optional<Value> value;
};

// Applies the changes together under the key's lock: all are stored or none. False when
// they could not be stored, when the key's file exists but cannot be read (replacing it
// would drop its other values), or, with strictDeletes, when a value to delete does not
// exist.
bool UpdateValues(const std::string& keyDirectory, const std::vector<Change>& changes,
                  bool strictDeletes);

// Holds a key's lock (an flock, so other processes wait) until released. While this
// thread holds it, its own writes to the key take it again without waiting; other threads
// and processes wait. Nested holds of one thread count.
bool AcquireKeyLock(const std::string& keyDirectory);
void ReleaseKeyLock(const std::string& keyDirectory);

// The current file format.
std::string Serialize(const Values& values);

} // namespace tavbl::registry
