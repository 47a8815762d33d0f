/*
 * Encodes a key's value map in the layout described below and decodes it back. Serialize writes
 * each entry followed by its CRC, and Parse checks each record's lengths, type and CRC before
 * storing it.
 */
#include "Crc32.h"
#include "RegistryStore.h"

// File layout: the magic line, then per value
//   u32 name bytes, u32 type, u32 data bytes, name (UTF-16LE), data, u32 CRC-32 of all before
// with every integer little-endian.

namespace tavbl::registry {
namespace {

constexpr std::string_view kMagic = "TAVREG1\n";
// The three u32 fields before the name: name bytes, type and data bytes.
constexpr size_t kHeaderBytes = 12;
// Upper bound on a name's byte length; a record claiming more is treated as damage.
constexpr uint32_t kMaxNameBytes = 32 * 1024;

// Little-endian: 0x12345678 becomes 78 56 34 12; GetU32 reverses it.
void PutU32(std::string& out, uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8)
        out += static_cast<char>((value >> shift) & 0xFF);
}

uint32_t GetU32(std::string_view bytes, size_t at) {
    uint32_t value = 0;
    for (int k = 3; k >= 0; --k)
        value = (value << 8) | static_cast<uint8_t>(bytes[at + k]);
    return value;
}

// Two bytes per UTF-16 unit, low byte first, with no terminator.
std::string NameBytes(const std::u16string& name) {
    std::string bytes;
    for (const char16_t unit : name) {
        bytes += static_cast<char>(unit & 0xFF);
        bytes += static_cast<char>(unit >> 8);
    }
    return bytes;
}

// An odd trailing byte would be dropped, but Parse accepts only even name lengths.
std::u16string NameFromBytes(std::string_view bytes) {
    std::u16string name;
    for (size_t i = 0; i + 1 < bytes.size(); i += 2)
        name += static_cast<char16_t>(static_cast<uint8_t>(bytes[i]) |
                                      static_cast<uint8_t>(bytes[i + 1]) << 8);
    return name;
}

bool KnownType(uint32_t type) {
    return type == static_cast<uint32_t>(ValueType::String) ||
           type == static_cast<uint32_t>(ValueType::Binary) ||
           type == static_cast<uint32_t>(ValueType::Dword);
}

} // namespace

std::string Serialize(const Values& values) {
    std::string out(kMagic);
    for (const auto& [name, value] : values) {
        const size_t start = out.size();
        const std::string nameBytes = NameBytes(name);
        PutU32(out, static_cast<uint32_t>(nameBytes.size()));
        PutU32(out, static_cast<uint32_t>(value.type));
        PutU32(out, static_cast<uint32_t>(value.data.size()));
        out += nameBytes;
        out += value.data;
        // The CRC covers this record only, from its header through its data. Example: name "A"
        // with DWORD 1 gives a 12-byte header, name 41 00 and data 01 00 00 00, so the CRC is over
        // 18 bytes and the record takes 22.
        PutU32(out, Crc32(std::string_view(out).substr(start)));
    }
    return out;
}

bool Parse(std::string_view bytes, Values& values) {
    // A first line other than the magic counts as valid only for an empty file.
    if (bytes.substr(0, kMagic.size()) != kMagic)
        return bytes.empty();
    size_t at = kMagic.size();
    while (at < bytes.size()) {
        if (bytes.size() - at < kHeaderBytes)
            return false;
        const uint32_t nameBytes = GetU32(bytes, at);
        const uint32_t type = GetU32(bytes, at + 4);
        const uint32_t dataBytes = GetU32(bytes, at + 8);
        const size_t remaining = bytes.size() - at - kHeaderBytes;
        // Checking remaining < 4 first keeps remaining - 4 from wrapping below zero; the rest must
        // hold the name, the data and the 4-byte CRC.
        if (nameBytes > kMaxNameBytes || nameBytes % 2 != 0 || !KnownType(type) || remaining < 4 ||
            remaining - 4 < static_cast<size_t>(nameBytes) + dataBytes)
            return false;
        const size_t recordBytes = kHeaderBytes + nameBytes + dataBytes;
        // On the first bad record Parse returns false, but records before it stay in values.
        if (Crc32(bytes.substr(at, recordBytes)) != GetU32(bytes, at + recordBytes))
            return false;
        const std::string_view name = bytes.substr(at + kHeaderBytes, nameBytes);
        const std::string_view data = bytes.substr(at + kHeaderBytes + nameBytes, dataBytes);
        values[NameFromBytes(name)] = Value{static_cast<ValueType>(type), std::string(data)};
        // Skips the record and its trailing CRC.
        at += recordBytes + 4;
    }
    return true;
}

} // namespace tavbl::registry
