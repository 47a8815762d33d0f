#pragma once
// Turning a fuzzer's bytes into the inputs of a parser, and the check every target uses.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace fuzz {

inline std::string BytesOf(const uint8_t* data, size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

// The bytes as UTF-16LE units, an odd last byte dropped: any unit can occur, unpaired
// surrogates and zero units included.
inline std::u16string UnitsOf(const uint8_t* data, size_t size) {
    std::u16string units;
    units.reserve(size / 2);
    for (size_t i = 0; i + 1 < size; i += 2) {
        units += static_cast<char16_t>(data[i] | data[i + 1] << 8);
    }
    return units;
}

// `text` cut at each `separator` into `count` pieces: the last piece keeps the rest
// (separators included), missing pieces are empty.
template <typename Text>
std::vector<Text> Split(const Text& text, typename Text::value_type separator, size_t count) {
    std::vector<Text> pieces;
    size_t start = 0;
    while (pieces.size() + 1 < count) {
        const size_t end = text.find(separator, start);
        if (end == Text::npos) {
            break;
        }
        pieces.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    pieces.push_back(start <= text.size() ? text.substr(start) : Text());
    pieces.resize(count);
    return pieces;
}

// A broken promise of the parser: reported like a crash, so the fuzzer keeps the input.
inline void Require(bool holds, const char* what) {
    if (!holds) {
        std::fprintf(stderr, "broken: %s\n", what);
        std::abort();
    }
}

} // namespace fuzz
