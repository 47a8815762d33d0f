#pragma once
#include <cstdint>
#include <string_view>

namespace tavbl {

// CRC-32 (IEEE 802.3, as zlib), continued from `crc` for data given in pieces.
uint32_t Crc32(std::string_view data, uint32_t crc = 0);

} // namespace tavbl
