#pragma once
// Value names, reads and rules that both account stores share: records "0", "1", …
// counted by "TotalAccountSize", and the index of the current account.
#include "TavBL.h"

#include <string>
#include <string_view>

inline constexpr const char16_t* kTotalAccountSize = u"TotalAccountSize";
inline constexpr const char16_t* kCurrentAccount = u"CurrentAccount";

// The decimal index without leading zeros.
std::u16string AccountValueName(long long index);
// The stored DWORD, or missing when it cannot be read.
DWORD ReadDwordOr(CTavRegistry& registry, const char16_t* name, DWORD missing);

// The number of records of a list read from a snapshot. When damage took the count, the
// records still there from "0" on are the list (at most maxAccounts).
DWORD StoredAccountCount(CTavRegistry& registry, bool snapshotDamaged, DWORD maxAccounts);

// A field the stores write: it reads back unchanged (FitsAccountRecordField) and holds no
// CR, LF or zero unit, which no name, token or password has (a screen name
// "bob;;;;;;;;;;;;1" would otherwise switch off the account's password).
bool StorableAccountField(std::u16string_view field);

// Holds the lock of one account list (by registry path id) while it lives: a load,
// change and save made under it never loses a change another instance saves meanwhile,
// because that save waits.
class AccountListLock {
public:
    explicit AccountListLock(int regPathId);
    AccountListLock(const AccountListLock&) = delete;
    AccountListLock& operator=(const AccountListLock&) = delete;
    bool Held() const { return held_; }

private:
    CTavRegistry registry_;
    bool held_ = false;
};
