#include "WebAddress.h"

#include "TextRules.h"

#include <algorithm>
#include <array>

namespace {

bool IsDirectionControl(char16_t unit) {
    return unit == 0x061C || unit == 0x200E || unit == 0x200F ||
           (unit >= 0x202A && unit <= 0x202E) || (unit >= 0x2066 && unit <= 0x2069);
}

bool IsPlainUnit(char16_t unit) {
    // Rejects space and C0 controls (up to 0x20), DEL and C1 (0x7F to 0x9F), and the listed
    // direction controls.
    return unit > 0x20 && !(unit >= 0x7F && unit <= 0x9F) && !IsDirectionControl(unit);
}

} // namespace

bool IsPlainWebAddress(std::u16string_view address) {
    constexpr std::array<std::u16string_view, 2> kSchemes = {u"http://", u"https://"};
    const bool webScheme = std::any_of(kSchemes.begin(), kSchemes.end(), [&](auto scheme) {
        return StartsWithNoCase(scheme.size(), address, scheme) && address.size() > scheme.size();
    });
    return webScheme && std::all_of(address.begin(), address.end(), IsPlainUnit);
}
