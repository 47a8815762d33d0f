/*
 * Form-encodes text in place: each byte is kept, turned into '+' for a space, or written as '%'
 * and two hex digits. UrlEncodeUtf8 encodes the strict UTF-8 conversion of the whole text.
 * UrlEncodeWide takes units below 0x100 as single bytes and passes runs of higher units through a
 * lenient UTF-8 encoder of its own.
 */
#include "UrlEncoding.h"

#include "TextConversion.h"

namespace {

bool IsKept(unsigned value) {
    return (value >= '0' && value <= '9') || (value >= 'A' && value <= 'Z') ||
           (value >= 'a' && value <= 'z') || value == '@' || value == '.';
}

void AppendEncodedByte(std::u16string& out, unsigned char value) {
    static constexpr char16_t kHex[] = u"0123456789abcdef";
    if (IsKept(value)) {
        out.push_back(value);
    } else if (value == ' ') {
        out.push_back(u'+');
    } else {
        out.push_back(u'%');
        // High nibble first, then low nibble; 0x2F gives "%2f".
        out.push_back(kHex[value >> 4]);
        out.push_back(kHex[value & 0xF]);
    }
}

void AppendUtf8(std::string& out, char32_t code) {
    if (code < 0x80) {
        out.push_back(static_cast<char>(code));
    } else if (code < 0x800) {
        // Two bytes cover U+0080 to U+07FF: U+00E9 gives 0xC3 0xA9.
        out.push_back(static_cast<char>(0xC0 | code >> 6));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else if (code < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | code >> 12));
        out.push_back(static_cast<char>(0x80 | (code >> 6 & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | code >> 18));
        out.push_back(static_cast<char>(0x80 | (code >> 12 & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code >> 6 & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
}

bool IsHighSurrogate(char16_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}
bool IsLowSurrogate(char16_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

// UTF-8 of the units, every unpaired surrogate as U+FFFD.
std::string LenientUtf8(const std::u16string& text) {
    std::string bytes;
    for (size_t i = 0; i < text.size(); ++i) {
        char16_t unit = text[i];
        if (IsHighSurrogate(unit) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
            // Combines the pair into one code point. D83D DE00 gives 0x10000 + (0x3D << 10) +
            // 0x200 = 0x1F600.
            AppendUtf8(bytes, 0x10000 + ((unit - 0xD800) << 10) + (text[i + 1] - 0xDC00));
            ++i;
        } else if (IsHighSurrogate(unit) || IsLowSurrogate(unit)) {
            AppendUtf8(bytes, 0xFFFD);
        } else {
            AppendUtf8(bytes, unit);
        }
    }
    return bytes;
}

} // namespace

int UrlEncodeUtf8(std::u16string& text) {
    if (text.empty()) {
        return -1;
    }
    std::string bytes;
    if (WideToUtf8(text, bytes) != 0) {
        return -1;
    }
    std::u16string encoded;
    // Each byte yields at most three units, so this reserve covers the whole result.
    encoded.reserve(bytes.size() * 3 + 3);
    for (char byte : bytes) {
        AppendEncodedByte(encoded, static_cast<unsigned char>(byte));
    }
    text = std::move(encoded);
    return 0;
}

int UrlEncodeWide(std::u16string& text) {
    std::u16string encoded;
    encoded.reserve(text.size() * 3 + 3);
    for (size_t i = 0; i < text.size(); ++i) {
        // Units below 0x100 count as one byte each, so U+00E9 becomes "%e9" here, not its UTF-8
        // form.
        if (text[i] < 0x100) {
            AppendEncodedByte(encoded, static_cast<unsigned char>(text[i]));
            continue;
        }
        size_t end = i + 1;
        // Gathers the whole run of units from 0x100 up, so a surrogate pair inside it is encoded
        // together. A run cannot split a pair, since all surrogates lie above 0x100.
        while (end < text.size() && text[end] >= 0x100) {
            ++end;
        }
        for (char byte : LenientUtf8(text.substr(i, end - i))) {
            AppendEncodedByte(encoded, static_cast<unsigned char>(byte));
        }
        i = end - 1;
    }
    text = std::move(encoded);
    return 0;
}
