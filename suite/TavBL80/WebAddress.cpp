#include "WebAddress.h"

#include <algorithm>

namespace tavbl {
namespace {

bool StartsWithCaseBlind(std::u16string_view text, std::u16string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char16_t p, char16_t t) {
               return p == (t >= u'A' && t <= u'Z' ? t - u'A' + u'a' : t);
           });
}

bool IsControl(char16_t unit) {
    return unit < 0x20 || (unit >= 0x7F && unit <= 0x9F);
}

bool IsBlank(char16_t unit) {
    return unit == 0x20 || unit == 0xA0 || unit == 0x1680 || (unit >= 0x2000 && unit <= 0x200A) ||
           unit == 0x2028 || unit == 0x2029 || unit == 0x202F || unit == 0x205F || unit == 0x3000;
}

// Marks that reorder what follows them on screen (a right-to-left override makes
// "evil.com/fdp.exe" read otherwise).
bool IsDirectionControl(char16_t unit) {
    return unit == 0x061C || unit == 0x200E || unit == 0x200F ||
           (unit >= 0x202A && unit <= 0x202E) || (unit >= 0x2066 && unit <= 0x2069);
}

} // namespace

bool IsPlainWebAddress(std::u16string_view address) {
    // Something must follow the scheme: "http://" alone names no place.
    const auto webScheme = [&](std::u16string_view scheme) {
        return address.size() > scheme.size() && StartsWithCaseBlind(address, scheme);
    };
    return (webScheme(u"http://") || webScheme(u"https://")) &&
           std::none_of(address.begin(), address.end(), [](char16_t unit) {
               return IsControl(unit) || IsBlank(unit) || IsDirectionControl(unit);
           });
}

} // namespace tavbl
