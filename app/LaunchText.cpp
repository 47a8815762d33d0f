#include "LaunchText.h"

#include "SharedBlock.h"
#include "TextConversion.h"

#include <algorithm>

namespace {

// The text ends at its terminator, or where a buffer of kLaunchTextUnits units must end.
std::u16string DecodeLaunchText(std::string_view block) {
    std::u16string text = UnpackUtf16Le(block.substr(0, 2 * (kLaunchTextUnits - 1)));
    text.resize(std::min(text.size(), text.find(u'\0')));
    return text;
}

} // namespace

std::u16string ReadLaunchText(const char* blockName) {
    const std::optional<std::string> block = ReadSharedBlock(blockName, kLaunchBlockBytes);
    if (!block) {
        return {};
    }
    return DecodeLaunchText(*block);
}

std::string EncodeLaunchBlock(const std::u16string& text) {
    std::string block = PackUtf16Le(std::u16string_view(text).substr(0, kLaunchTextUnits - 1));
    block.resize(kLaunchBlockBytes, '\0');
    return block;
}
