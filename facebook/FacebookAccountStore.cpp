/*
 * Keeps Facebook accounts as scrambled binary registry values named by index, with a count value
 * and a current-account value beside them. Each call opens its own CTavRegistry. LoadAll reads
 * through one snapshot. SaveAll checks every account before it writes anything, then renumbers the
 * records from 0 inside one BeginWrites/CommitWrites pair. Save rewrites one record in place.
 */
#include "FacebookAccountStore.h"

#include "AccountRegistryValues.h"
#include "FacebookAccountRecord.h"
#include "Scramble.h"
#include "TavBL.h"

#include <algorithm>
#include <memory>
#include <string>

namespace {

bool OpenAccountsKey(CTavRegistry& registry) {
    const char16_t* path = TavGetRegPath(TAV_REGPATH_FACEBOOK_ACCOUNTS);
    // A missing registry path counts as a key that cannot be opened.
    return path != nullptr && registry.SetRegistryKey(path, HKEY_CURRENT_USER);
}

// The record text of one index; empty when the value is missing or empty.
std::u16string ReadRecordText(CTavRegistry& registry, int index) {
    BYTE* raw = nullptr;
    DWORD size = 0;
    if (!registry.GetBinaryValue(nullptr, AccountValueName(index).c_str(), raw, size)) {
        return {};
    }
    // Takes ownership of the buffer GetBinaryValue filled, so it is freed on every path.
    const std::unique_ptr<BYTE[]> bytes(raw);
    return UnscrambleText(std::string(bytes.get(), bytes.get() + size), size);
}

bool FitsRecord(const FacebookAccount& account) {
    for (const std::u16string* field : {&account.email, &account.password, &account.accessToken,
                                        &account.publishUserId, &account.publishPassword}) {
        // Only the five text fields are checked; the flag is written as "1" or nothing.
        if (!StorableAccountField(*field)) {
            return false;
        }
    }
    return true;
}

// Stored with its terminating zero unit, scrambled as a whole.
void WriteRecord(CTavRegistry& registry, const FacebookAccount& account, int index) {
    const std::u16string text = SerializeFacebookAccount(account);
    std::string bytes;
    // The count of text.size() + 1 takes in the zero unit that std::u16string keeps after its
    // text.
    ScrambleText(text, static_cast<int>(text.size() + 1), bytes);
    registry.WriteBinaryValue(nullptr, AccountValueName(index).c_str(),
                              reinterpret_cast<const BYTE*>(bytes.data()),
                              static_cast<DWORD>(bytes.size()));
}

int CurrentInRange(int index) {
    // Values such as -1 or 31 become 0, while 5 stays 5.
    return index < 0 || index > FacebookAccountStore::kMaxCurrentAccount ? 0 : index;
}

} // namespace

FacebookAccountStore::ListLock::ListLock() : AccountListLock(TAV_REGPATH_FACEBOOK_ACCOUNTS) {}

int FacebookAccountStore::LoadAll(FacebookAccountMap& map) {
    CTavRegistry registry(0);
    if (!OpenAccountsKey(registry)) {
        return -1;
    }
    const int snapshot = registry.BeginSnapshot();
    if (snapshot == 0) {
        return -1;
    }
    // No record can lie beyond the three-digit names, whatever the count says.
    const DWORD total =
        std::min<DWORD>(StoredAccountCount(registry, snapshot == 2, kMaxAccounts), kMaxAccounts);
    for (int index = 0; index < static_cast<int>(total); ++index) {
        // emplace leaves an index already in the map untouched.
        map.emplace(index, ParseFacebookAccount(ReadRecordText(registry, index)));
    }
    return 0;
}

int FacebookAccountStore::SaveAll(const FacebookAccountMap& map) {
    CTavRegistry registry(0);
    // The size and field checks all run before BeginWrites, so a rejected list writes nothing.
    if (map.size() > static_cast<size_t>(kMaxAccounts) || !OpenAccountsKey(registry)) {
        return -1;
    }
    for (const auto& [key, account] : map) {
        if (!FitsRecord(account)) {
            return -1;
        }
    }
    registry.BeginWrites();
    int count = 0;
    for (const auto& [key, account] : map) {
        // Records are numbered by position, not by key: keys 3 and 7 are written as "0" and "1".
        WriteRecord(registry, account, count);
        ++count;
    }
    // The count goes into the same commit as the records, so it never outruns them.
    registry.WriteDwordValue(nullptr, kTotalAccountSize, static_cast<DWORD>(count));
    return registry.CommitWrites() ? 0 : -1;
}

int FacebookAccountStore::Save(const FacebookAccount& account, int index) {
    CTavRegistry registry(0);
    // The count is not touched, so an index at or beyond it is written but not listed.
    if (index < 0 || index >= kMaxAccounts || !FitsRecord(account) || !OpenAccountsKey(registry)) {
        return -1;
    }
    registry.BeginWrites();
    WriteRecord(registry, account, index);
    return registry.CommitWrites() ? 0 : -1;
}

int FacebookAccountStore::GetCurrent() {
    CTavRegistry registry(0);
    if (!OpenAccountsKey(registry)) {
        return 0;
    }
    // A missing value reads as 0.
    return CurrentInRange(static_cast<int>(ReadDwordOr(registry, kCurrentAccount, 0)));
}

void FacebookAccountStore::SetCurrent(int index) {
    CTavRegistry registry(0);
    if (OpenAccountsKey(registry)) {
        // The value is clamped to range before it is stored, matching the clamp on read.
        registry.WriteDwordValue(nullptr, kCurrentAccount,
                                 static_cast<DWORD>(CurrentInRange(index)));
    }
}
