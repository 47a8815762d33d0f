/*
 * Reads the scramble key from the current user's program root on every call, and falls back to the
 * built-in key when the value is missing or has any length other than kScrambleKeyUnits.
 */
#include "ScrambleKey.h"

#include "ProgramRoot.h"

#include <TavBL.h>

namespace {

constexpr char16_t kDefaultScrambleKey[] = u"Tav$nS#8.0kEy!";
static_assert(std::char_traits<char16_t>::length(kDefaultScrambleKey) == kScrambleKeyUnits);

} // namespace

std::u16string ScrambleKey() {
    CTavRegistry registry(kProgramRootKey, HKEY_CURRENT_USER, 0);
    std::u16string key;
    if (registry.GetStringValue(nullptr, u"ScrambleKey", key) && key.size() == kScrambleKeyUnits) {
        return key;
    }
    return kDefaultScrambleKey;
}
