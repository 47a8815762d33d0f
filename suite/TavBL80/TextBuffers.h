#pragma once
// Conversions between the library's UTF-16 interface and Qt / byte strings.
#include <QString>

#include <string>
#include <string_view>

namespace tavbl {

inline QString ToQString(const char16_t* text) {
    return text ? QString::fromUtf16(text) : QString();
}

inline std::u16string ToU16(const QString& text) {
    return std::u16string(reinterpret_cast<const char16_t*>(text.utf16()), text.size());
}

inline std::string ToUtf8(const char16_t* text) {
    return ToQString(text).toStdString();
}

// Copies text and its terminator into a caller's buffer of `units` units; false (and
// nothing written) when it does not fit.
inline bool CopyToBuffer(std::u16string_view text, char16_t* out, int units) {
    if (!out || units <= 0 || text.size() >= static_cast<size_t>(units)) {
        return false;
    }
    text.copy(out, text.size());
    out[text.size()] = u'\0';
    return true;
}

} // namespace tavbl
