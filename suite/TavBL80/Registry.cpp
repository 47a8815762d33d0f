/*
 * Implements CTavRegistry over the file store: each object keeps a RegistryKey (root and path)
 * behind impl_, and the typed get and write calls turn DWORD, binary and UTF-16 values into byte
 * strings for Read and ApplyChange. BeginSnapshot caches the key's own values for later reads.
 * BeginWrites queues changes to the key's own values until CommitWrites writes them in one update.
 * LockKey holds the store's key lock until UnlockKey or destruction, and values under a subkey
 * always go straight to the files.
 */
#include "RegistryStore.h"
#include "TavBL.h"

#include <cstring>
#include <optional>
#include <vector>

using namespace tavbl::registry;

namespace {

// Per-object state: valid is set only by SetRegistryKey, when the path maps to a folder, and every
// read or write fails while it is false.
struct RegistryKey {
    HKEY root = 0;
    std::u16string path;
    bool valid = false;

    // While set, reads of the key itself are answered from these values instead of the file.
    std::optional<Values> snapshot;
    // While set, changes to the key itself are queued here until CommitWrites.
    std::optional<std::vector<Change>> pendingWrites;
    // The folder LockKey locked, kept so UnlockKey releases that same lock even if SetRegistryKey
    // later points the object elsewhere.
    std::optional<std::string> lockedDirectory;

    // Example: path Software\TAV and subKey Accounts give the folder of Software\TAV\Accounts,
    // joined with a backslash; a null or empty subKey names the key itself.
    std::optional<std::string> Directory(const char16_t* subKey) const {
        if (!valid) {
            return std::nullopt;
        }
        std::u16string full = path;
        if (subKey && *subKey) {
            full += u'\\' + std::u16string(subKey);
        }
        return KeyDirectory(root, full);
    }
    static bool IsKeyItself(const char16_t* subKey) { return !subKey || !*subKey; }
};

RegistryKey& KeyOf(void* impl) {
    return *static_cast<RegistryKey*>(impl);
}

// A null value name reads and writes the entry with the empty name.
std::u16string NameOf(const char16_t* valueName) {
    return valueName ? std::u16string(valueName) : std::u16string();
}

// A value stored under another type counts as missing, and reads do not see changes queued by
// BeginWrites.
bool Read(const RegistryKey& key, const char16_t* subKey, const char16_t* valueName, ValueType type,
          std::string& data) {
    Values loaded;
    const Values* values = nullptr;
    if (key.snapshot && RegistryKey::IsKeyItself(subKey)) {
        values = &*key.snapshot;
    } else {
        const std::optional<std::string> directory = key.Directory(subKey);
        if (!directory) {
            return false;
        }
        // The load result is not checked, so from a damaged file the lookup still sees whatever
        // Parse kept, and from an unreadable one nothing.
        LoadValues(*directory, loaded);
        values = &loaded;
    }
    const auto found = values->find(NameOf(valueName));
    if (found == values->end() || found->second.type != type) {
        return false;
    }
    data = found->second.data;
    return true;
}

// An empty value deletes the name; the folder is checked first, so even a queued change needs a
// valid key.
BOOL ApplyChange(RegistryKey& key, const char16_t* subKey, const char16_t* valueName,
                 std::optional<Value> value) {
    const std::optional<std::string> directory = key.Directory(subKey);
    if (!directory) {
        return FALSE;
    }
    if (key.pendingWrites && RegistryKey::IsKeyItself(subKey)) {
        key.pendingWrites->push_back({NameOf(valueName), std::move(value)});
        return TRUE;
    }
    return UpdateValues(*directory, {{NameOf(valueName), std::move(value)}}, true) ? TRUE : FALSE;
}

BOOL Write(RegistryKey& key, const char16_t* subKey, const char16_t* valueName, ValueType type,
           std::string data) {
    return ApplyChange(key, subKey, valueName, Value{type, std::move(data)});
}

} // namespace

CTavRegistry::CTavRegistry(int) : impl_(new RegistryKey) {}

CTavRegistry::CTavRegistry(const char16_t* keyPath, HKEY root, int) : impl_(new RegistryKey) {
    SetRegistryKey(keyPath, root);
}

// The lock is released before the state is freed, so a missing UnlockKey does not leave the key
// locked.
CTavRegistry::~CTavRegistry() {
    UnlockKey();
    delete static_cast<RegistryKey*>(impl_);
}

BOOL CTavRegistry::SetRegistryKey(const char16_t* keyPath, HKEY root) {
    RegistryKey& key = KeyOf(impl_);
    key.root = root;
    key.path = keyPath ? keyPath : u"";
    // Valid needs a known root and at least one usable path component, as KeyDirectory decides.
    key.valid = KeyDirectory(root, key.path).has_value();
    return key.valid ? TRUE : FALSE;
}

BOOL CTavRegistry::GetDwordValue(const char16_t* subKey, const char16_t* valueName, DWORD& value) {
    std::string data;
    // Only exactly four bytes count as a DWORD, decoded little-endian: bytes 78 56 34 12 give
    // 0x12345678.
    if (!Read(KeyOf(impl_), subKey, valueName, ValueType::Dword, data) || data.size() != 4) {
        return FALSE;
    }
    value = 0;
    for (int k = 3; k >= 0; --k) {
        value = (value << 8) | static_cast<uint8_t>(data[k]);
    }
    return TRUE;
}

BOOL CTavRegistry::WriteDwordValue(const char16_t* subKey, const char16_t* valueName, DWORD value) {
    std::string data;
    for (int shift = 0; shift < 32; shift += 8) {
        data += static_cast<char>((value >> shift) & 0xFF);
    }
    return Write(KeyOf(impl_), subKey, valueName, ValueType::Dword, std::move(data));
}

BOOL CTavRegistry::GetBinaryValue(const char16_t* subKey, const char16_t* valueName, BYTE*& bytes,
                                  DWORD& size) {
    std::string data;
    if (!Read(KeyOf(impl_), subKey, valueName, ValueType::Binary, data)) {
        return FALSE;
    }
    // The caller owns this new[] array and frees it with delete[]; an empty value still allocates
    // a zero-length array and sets size to 0.
    bytes = new BYTE[data.size()];
    std::memcpy(bytes, data.data(), data.size());
    size = static_cast<DWORD>(data.size());
    return TRUE;
}

BOOL CTavRegistry::WriteBinaryValue(const char16_t* subKey, const char16_t* valueName,
                                    const BYTE* bytes, DWORD size) {
    // A null buffer is accepted only with size 0, which stores an empty value.
    if (!bytes && size != 0) {
        return FALSE;
    }
    std::string data(reinterpret_cast<const char*>(bytes), bytes ? size : 0);
    return Write(KeyOf(impl_), subKey, valueName, ValueType::Binary, std::move(data));
}

BOOL CTavRegistry::GetStringValue(const char16_t* subKey, const char16_t* valueName,
                                  std::u16string& value) {
    std::string data;
    if (!Read(KeyOf(impl_), subKey, valueName, ValueType::String, data)) {
        return FALSE;
    }
    value.clear();
    // Stored as UTF-16LE with no terminator; an odd trailing byte is dropped.
    for (size_t i = 0; i + 1 < data.size(); i += 2) {
        value += static_cast<char16_t>(static_cast<uint8_t>(data[i]) |
                                       static_cast<uint8_t>(data[i + 1]) << 8);
    }
    return TRUE;
}

BOOL CTavRegistry::WriteStringValue(const char16_t* subKey, const char16_t* valueName,
                                    const char16_t* value) {
    std::string data;
    // A null string stores an empty value, and the terminator is never stored.
    for (const char16_t* unit = value ? value : u""; *unit; ++unit) {
        data += static_cast<char>(*unit & 0xFF);
        data += static_cast<char>(*unit >> 8);
    }
    return Write(KeyOf(impl_), subKey, valueName, ValueType::String, std::move(data));
}

BOOL CTavRegistry::DeleteValue(const char16_t* subKey, const char16_t* valueName) {
    return ApplyChange(KeyOf(impl_), subKey, valueName, std::nullopt);
}

// Returns 1 when the file was read whole or is absent, 2 when it was damaged and the snapshot
// holds what survived, and 0 when the key is invalid or its file unreadable.
int CTavRegistry::BeginSnapshot() {
    RegistryKey& key = KeyOf(impl_);
    // Emplacing replaces any earlier snapshot with an empty map before loading.
    key.snapshot.emplace();
    const std::optional<std::string> directory = key.Directory(nullptr);
    if (!directory) {
        return 0;
    }
    switch (LoadValues(*directory, *key.snapshot)) {
    case LoadResult::Intact:
        return 1;
    case LoadResult::Damaged:
        return 2;
    case LoadResult::Unreadable:
        break;
    }
    return 0;
}

void CTavRegistry::EndSnapshot() {
    KeyOf(impl_).snapshot.reset();
}

void CTavRegistry::BeginWrites() {
    KeyOf(impl_).pendingWrites.emplace();
}

// Returns FALSE without a BeginWrites; the queue is taken and cleared before writing, so a failed
// commit drops its changes and later writes go straight to the file.
BOOL CTavRegistry::CommitWrites() {
    RegistryKey& key = KeyOf(impl_);
    if (!key.pendingWrites) {
        return FALSE;
    }
    const std::vector<tavbl::registry::Change> changes = std::move(*key.pendingWrites);
    key.pendingWrites.reset();
    const std::optional<std::string> directory = key.Directory(nullptr);
    return directory && UpdateValues(*directory, changes, false) ? TRUE : FALSE;
}

BOOL CTavRegistry::LockKey() {
    RegistryKey& key = KeyOf(impl_);
    const std::optional<std::string> directory = key.Directory(nullptr);
    // Also fails while this object already holds a lock, so locks do not nest.
    if (key.lockedDirectory || !directory || !AcquireKeyLock(*directory)) {
        return FALSE;
    }
    key.lockedDirectory = directory;
    return TRUE;
}

void CTavRegistry::UnlockKey() {
    RegistryKey& key = KeyOf(impl_);
    if (key.lockedDirectory) {
        ReleaseKeyLock(*key.lockedDirectory);
        key.lockedDirectory.reset();
    }
}
