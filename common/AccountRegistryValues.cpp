/*
 * Names, reads and counts the account-list values that both stores share, and holds a list's
 * registry lock for a lock object's lifetime.
 */
#include "AccountRegistryValues.h"

#include "AccountRecordField.h"

std::u16string AccountValueName(long long index) {
    const std::string digits = std::to_string(index);
    return std::u16string(digits.begin(), digits.end());
}

DWORD ReadDwordOr(CTavRegistry& registry, const char16_t* name, DWORD missing) {
    DWORD value = 0;
    return registry.GetDwordValue(nullptr, name, value) ? value : missing;
}

DWORD StoredAccountCount(CTavRegistry& registry, bool snapshotDamaged, DWORD maxAccounts) {
    DWORD count = 0;
    // A readable count is returned as stored, and an intact snapshot without one means an empty
    // list; only a damaged snapshot probes "0", "1", … until a record is missing or maxAccounts is
    // reached.
    if (registry.GetDwordValue(nullptr, kTotalAccountSize, count) || !snapshotDamaged) {
        return count;
    }
    BYTE* bytes = nullptr;
    DWORD size = 0;
    while (count < maxAccounts &&
           registry.GetBinaryValue(nullptr, AccountValueName(count).c_str(), bytes, size)) {
        // Each probe's buffer is freed here; only the record's presence matters.
        delete[] bytes;
        bytes = nullptr;
        ++count;
    }
    return count;
}

bool StorableAccountField(std::u16string_view field) {
    // The view is three units long so that it holds the zero unit, where a view built from the
    // literal alone would end before it.
    return FitsAccountRecordField(field) &&
           field.find_first_of(std::u16string_view(u"\r\n\0", 3)) == std::u16string_view::npos;
}

AccountListLock::AccountListLock(int regPathId) : registry_(0) {
    const char16_t* path = TavGetRegPath(regPathId);
    // Held stays false when the path id has no path, the key cannot be opened or the lock fails.
    held_ =
        path != nullptr && registry_.SetRegistryKey(path, HKEY_CURRENT_USER) && registry_.LockKey();
}
