#pragma once
// What the tests of several instances saving one account list at once check: a value
// written beside the list that no save may lose, and whether a stored list is whole.
#include "TavBL.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

inline constexpr char16_t kKeptValue[] = u"KeptBesideTheList";
inline constexpr DWORD kKept = 0x5EED;

inline void WriteKept(int pathId) {
    CTavRegistry registry(TavGetRegPath(pathId), HKEY_CURRENT_USER, 0);
    ASSERT_TRUE(registry.WriteDwordValue(nullptr, kKeptValue, kKept));
}

inline DWORD ReadKept(int pathId) {
    CTavRegistry registry(TavGetRegPath(pathId), HKEY_CURRENT_USER, 0);
    DWORD value = 0;
    return registry.GetDwordValue(nullptr, kKeptValue, value) ? value : 0;
}

// "" for a whole list: no gap in its keys, the accounts that list saves wrote all carry one
// save's stamp, and every account a post flow added (`AddedName` gives its name, "" for
// the others) appears once. Otherwise what is wrong.
template <typename AccountMap, typename AddedName, typename StampOf>
std::string ListDamage(const AccountMap& accounts, AddedName addedName, StampOf stampOf) {
    std::set<std::u16string> stamps;
    std::set<std::u16string> added;
    int index = 0;
    for (const auto& [key, account] : accounts) {
        if (key != index++) {
            return "a gap before index " + std::to_string(key);
        }
        const std::u16string name = addedName(account);
        if (name.empty()) {
            stamps.insert(stampOf(account));
        } else if (!added.insert(name).second) {
            return "an added account twice";
        }
    }
    return stamps.size() > 1 ? "accounts of " + std::to_string(stamps.size()) + " saves" : "";
}
