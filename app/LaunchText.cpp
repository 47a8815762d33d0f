#include "LaunchText.h"

#include "SharedBlock.h"

#include <algorithm>

namespace {

std::u16string DecodeLaunchText(const unsigned char* bytes) {
    std::u16string text;
    for (size_t unit = 0; unit + 1 < kLaunchTextUnits; ++unit) {
        const char16_t value = static_cast<char16_t>(bytes[2 * unit] | (bytes[2 * unit + 1] << 8));
        if (value == 0) {
            break;
        }
        text.push_back(value);
    }
    return text;
}

} // namespace

std::u16string ReadLaunchText(const char* blockName) {
    const std::optional<std::string> block = ReadSharedBlock(blockName, kLaunchBlockBytes);
    if (!block) {
        return {};
    }
    return DecodeLaunchText(reinterpret_cast<const unsigned char*>(block->data()));
}

std::string EncodeLaunchBlock(const std::u16string& text) {
    std::string block(kLaunchBlockBytes, '\0');
    const size_t units = std::min(text.size(), kLaunchTextUnits - 1);
    for (size_t unit = 0; unit < units; ++unit) {
        block[2 * unit] = static_cast<char>(text[unit] & 0xFF);
        block[2 * unit + 1] = static_cast<char>(text[unit] >> 8);
    }
    return block;
}
