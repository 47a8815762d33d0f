#include "AccountRegistryValues.h"

std::u16string AccountValueName(long long index) {
    const std::string digits = std::to_string(index);
    return std::u16string(digits.begin(), digits.end());
}

DWORD ReadDwordOr(CTavRegistry& registry, const char16_t* name, DWORD missing) {
    DWORD value = 0;
    return registry.GetDwordValue(nullptr, name, value) ? value : missing;
}
