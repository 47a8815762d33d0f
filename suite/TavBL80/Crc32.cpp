/*
 * Computes a table-driven, bit-reflected CRC-32 over bytes, with the table built at compile time.
 */
#include "Crc32.h"

#include <array>

namespace tavbl {
namespace {

constexpr std::array<uint32_t, 256> MakeTable() {
    std::array<uint32_t, 256> table{};
    for (uint32_t n = 0; n < 256; ++n) {
        uint32_t c = n;
        for (int k = 0; k < 8; ++k)
            c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}

constexpr std::array<uint32_t, 256> kTable = MakeTable();

} // namespace

uint32_t Crc32(std::string_view data, uint32_t crc) {
    // Inverting on entry undoes the final inversion, so Crc32(b, Crc32(a)) equals Crc32(a+b);
    // empty data returns crc unchanged.
    crc = ~crc;
    for (const char byte : data)
        crc = kTable[(crc ^ static_cast<uint8_t>(byte)) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

} // namespace tavbl
