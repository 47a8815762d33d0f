#pragma once
// Value names and reads that both account stores share: records "0", "1", … counted by
// "TotalAccountSize", and the index of the current account.
#include "TavBL.h"

#include <string>

inline constexpr const char16_t* kTotalAccountSize = u"TotalAccountSize";
inline constexpr const char16_t* kCurrentAccount = u"CurrentAccount";

// The decimal index without leading zeros.
std::u16string AccountValueName(long long index);
// The stored DWORD, or missing when it cannot be read.
DWORD ReadDwordOr(CTavRegistry& registry, const char16_t* name, DWORD missing);
