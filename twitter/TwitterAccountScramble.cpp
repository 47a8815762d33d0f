/*
 * Converts a record's UTF-16 units to their stored form and back. Each scramble pass XORs every
 * unit with the key, rotated by the pass number plus the record length, and then swaps the bytes
 * of each unit.
 */
#include "TwitterAccountScramble.h"

namespace {

char16_t SwapBytes(char16_t unit) {
    return static_cast<char16_t>((unit << 8) | (unit >> 8));
}

// XOR of every unit with the key rotated left by pass + units.size().
void XorPass(std::u16string& units, const std::u16string& key, size_t pass) {
    const size_t rotation = pass + units.size();
    for (size_t j = 0; j < units.size(); ++j) {
        units[j] ^= key[(rotation + j) % key.size()];
    }
}

void SwapPass(std::u16string& units) {
    for (char16_t& unit : units) {
        unit = SwapBytes(unit);
    }
}

} // namespace

void ScrambleTwitterRecord(std::u16string& units, const std::u16string& key) {
    for (size_t pass = 0; pass < key.size(); ++pass) {
        XorPass(units, key, pass);
        SwapPass(units);
    }
}

void UnscrambleTwitterRecord(std::u16string& units, const std::u16string& key) {
    // Unscrambling walks the passes from last to first and swaps before it XORs, so each step
    // undoes its scramble twin.
    for (size_t pass = key.size(); pass-- > 0;) {
        SwapPass(units);
        XorPass(units, key, pass);
    }
}
