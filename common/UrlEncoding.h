#pragma once
// The program's form encoding: ASCII letters, digits, '@' and '.' stay, a space becomes '+',
// everything else becomes '%' and two lower-case hexadecimal digits.
#include <string>

// Encodes the UTF-8 form of text in place. -1 when the text is empty (it stays empty) or
// holds an unpaired surrogate (it stays as it was).
int UrlEncodeUtf8(std::u16string& text);
// Encodes each unit in place; units from 0x100 up are encoded as their UTF-8 bytes (an
// unpaired surrogate as U+FFFD). Always 0.
int UrlEncodeWide(std::u16string& text);
