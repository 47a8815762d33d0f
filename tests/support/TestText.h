#pragma once
// ASCII text between the tests' byte strings and the program's UTF-16 strings, unit by
// unit (each unit keeps its low byte on the way back). Header only, so any test may use it.
#include <string>
#include <string_view>

inline std::u16string Widen(std::string_view ascii) {
    return std::u16string(ascii.begin(), ascii.end());
}

inline std::string Narrow(std::u16string_view units) {
    std::string bytes;
    bytes.reserve(units.size());
    for (const char16_t unit : units) {
        bytes.push_back(static_cast<char>(unit & 0xFF));
    }
    return bytes;
}
