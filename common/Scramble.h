#pragma once
// Reversible scrambling of records kept in the registry, keyed by ScrambleKey().
#include <string>

// Fills buffer with unitCount * 2 bytes: text and its terminator (unitCount is normally
// length + 1; a shorter count cuts the text, a longer one pads with zero units), scrambled.
// false (buffer untouched) for unitCount < 1.
bool ScrambleText(const std::u16string& text, int unitCount, std::string& buffer);
// The inverse over the first byteCount bytes of buffer (never more than it holds; an odd
// last byte is ignored); the text ends at the first zero unit or at the end of the buffer.
std::u16string UnscrambleText(const std::string& buffer, size_t byteCount);
