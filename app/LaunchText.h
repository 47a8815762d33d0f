#pragma once
// The shared block through which a host hands TavSNS its launch text.
#include <cstddef>
#include <string>

inline constexpr const char* kLaunchBlockName = "/SNSMappedFile";
inline constexpr size_t kLaunchBlockBytes = 4096;
// Units of the text buffer, terminator included.
inline constexpr size_t kLaunchTextUnits = 2048;

// The NUL-terminated UTF-16LE text at the start of the block, from one copy of the
// block. A missing block, or one shorter than kLaunchBlockBytes (also when the host
// shrinks it while it is read), gives the empty text. A text without a
// terminator in the first 2047 units is cut there, as a 2048-unit buffer holds it.
std::u16string ReadLaunchText(const char* blockName = kLaunchBlockName);

// The block's bytes for a text: UTF-16LE, NUL-terminated, zero-filled to the block size;
// a longer text is cut to what the reader keeps.
std::string EncodeLaunchBlock(const std::u16string& text);
