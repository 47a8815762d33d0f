/*
 * Reads and writes the Twitter account list, the current-account index and two posting options as
 * values of the accounts registry key. Each method opens its own CTavRegistry on that key. LoadAll
 * and Load turn stored records into accounts through DecodeTwitterAccount. SaveAll builds records
 * through EncodeTwitterAccount and writes them with the count in one batch. A caller that loads,
 * changes and saves the list should hold a ListLock across the three calls.
 */
#include "TwitterAccountStore.h"

#include "AccountRegistryValues.h"
#include "TavBL.h"
#include "TwitterAccountRecord.h"

#include <memory>
#include <string>

namespace {

constexpr const char16_t* kPicService = u"PicService";
constexpr const char16_t* kAutoShortUrl = u"AutoShortUrl";

// A missing path for the key counts as failure, so the methods give -1 (GetCurrent gives 0)
// instead of opening some other key.
bool OpenAccountsKey(CTavRegistry& registry) {
    const char16_t* path = TavGetRegPath(TAV_REGPATH_TWITTER_ACCOUNTS);
    return path != nullptr && registry.SetRegistryKey(path, HKEY_CURRENT_USER);
}

// The record of one index; false when it cannot be read.
bool ReadRecord(CTavRegistry& registry, DWORD index, std::unique_ptr<BYTE[]>& bytes, DWORD& size) {
    BYTE* raw = nullptr;
    size = 0;
    if (!registry.GetBinaryValue(nullptr, AccountValueName(index).c_str(), raw, size)) {
        return false;
    }
    bytes.reset(raw);
    return true;
}

// Checked for every account before anything is written, so one unstorable field leaves the whole
// stored list untouched.
bool FitsRecord(const TwitterAccount& account) {
    for (const std::u16string* field :
         {&account.screenName, &account.password, &account.tokenKey, &account.tokenSecret,
          &account.publishUserId, &account.publishPassword}) {
        if (!StorableAccountField(*field)) {
            return false;
        }
    }
    return true;
}

} // namespace

TwitterAccountStore::ListLock::ListLock() : AccountListLock(TAV_REGPATH_TWITTER_ACCOUNTS) {}

int TwitterAccountStore::LoadAll(TwitterAccountMap& map) {
    CTavRegistry registry(0);
    if (!OpenAccountsKey(registry)) {
        return -1;
    }
    // A snapshot result of 0 ends the load with -1. A result of 2 switches to damaged mode, where
    // StoredAccountCount decides how many records to try.
    const int snapshot = registry.BeginSnapshot();
    if (snapshot == 0) {
        return -1;
    }
    const bool damaged = snapshot == 2;
    const DWORD total = StoredAccountCount(registry, damaged, kMaxAccounts);
    for (DWORD index = 0; index < total; ++index) {
        std::unique_ptr<BYTE[]> bytes;
        DWORD size = 0;
        if (!ReadRecord(registry, index, bytes, size)) {
            // Damage took this record alone; the ones after it keep their place.
            if (damaged) {
                map[static_cast<int>(index)] = TwitterAccount();
                continue;
            }
            return -1;
        }
        // A record of zero bytes ends the list: the accounts before it stay in the map and the
        // result is 0.
        if (size == 0) {
            return 0;
        }
        TwitterAccount account;
        // The decode result is not checked: a record it rejects leaves a default account at this
        // index.
        DecodeTwitterAccount(bytes.get(), size, account);
        map[static_cast<int>(index)] = std::move(account);
    }
    return 0;
}

int TwitterAccountStore::SaveAll(const TwitterAccountMap& map) {
    if (map.size() > static_cast<size_t>(kMaxAccounts)) {
        return -1;
    }
    for (const auto& [key, account] : map) {
        if (!FitsRecord(account)) {
            return -1;
        }
    }
    CTavRegistry registry(0);
    if (!OpenAccountsKey(registry)) {
        return -1;
    }
    // Value names follow the map's order, not its keys. A map holding keys 2 and 5 is stored as
    // "0" and "1".
    registry.BeginWrites();
    DWORD count = 0;
    for (const auto& [key, account] : map) {
        const std::vector<uint8_t> record = EncodeTwitterAccount(account);
        registry.WriteBinaryValue(nullptr, AccountValueName(count).c_str(), record.data(),
                                  static_cast<DWORD>(record.size()));
        ++count;
    }
    registry.WriteDwordValue(nullptr, kTotalAccountSize, count);
    return registry.CommitWrites() ? 0 : -1;
}

int TwitterAccountStore::Load(int index, TwitterAccount& account) {
    CTavRegistry registry(0);
    if (index < 0 || !OpenAccountsKey(registry)) {
        return -1;
    }
    // A missing count reads as 0, so every index is then out of range.
    const DWORD total = ReadDwordOr(registry, kTotalAccountSize, 0);
    std::unique_ptr<BYTE[]> bytes;
    DWORD size = 0;
    if (static_cast<DWORD>(index) >= total ||
        !ReadRecord(registry, static_cast<DWORD>(index), bytes, size)) {
        return -1;
    }
    DecodeTwitterAccount(bytes.get(), size, account);
    return 0;
}

int TwitterAccountStore::GetCurrent() {
    CTavRegistry registry(0);
    if (!OpenAccountsKey(registry)) {
        return 0;
    }
    return static_cast<int>(ReadDwordOr(registry, kCurrentAccount, 0));
}

int TwitterAccountStore::SetCurrent(int index) {
    CTavRegistry registry(0);
    if (index < 0 || !OpenAccountsKey(registry)) {
        return -1;
    }
    const DWORD total = ReadDwordOr(registry, kTotalAccountSize, 0);
    if (static_cast<DWORD>(index) > total) {
        return -1;
    }
    return registry.WriteDwordValue(nullptr, kCurrentAccount, static_cast<DWORD>(index)) ? 0 : -1;
}

int TwitterAccountStore::ReadOptions(DWORD& picService, DWORD& autoShortUrl) {
    CTavRegistry registry(0);
    if (OpenAccountsKey(registry)) {
        picService = ReadDwordOr(registry, kPicService, picService);
        autoShortUrl = ReadDwordOr(registry, kAutoShortUrl, autoShortUrl);
    }
    return 0;
}

int TwitterAccountStore::WriteOptions(DWORD picService, DWORD autoShortUrl) {
    CTavRegistry registry(0);
    // The two options are written one after the other, not in a batch. When the second write
    // fails, the first one stays stored.
    if (!OpenAccountsKey(registry) || !registry.WriteDwordValue(nullptr, kPicService, picService)) {
        return -1;
    }
    return registry.WriteDwordValue(nullptr, kAutoShortUrl, autoShortUrl) ? 0 : -1;
}
