/*
 * Checks and reshapes UTF-16 text: unpaired surrogates, CR LF pairs folded into spaces, a bounded
 * case-insensitive prefix test and the separator put before appended text.
 */
#include "TextRules.h"

namespace {

// Maps 'a'-'z' to 'A'-'Z'. Because StartsWithNoCase applies it to both sides, only the folding
// itself matters.
char16_t FoldLower(char16_t unit) {
    return unit >= u'a' && unit <= u'z' ? static_cast<char16_t>(unit - u'a' + u'A') : unit;
}

bool IsHighSurrogate(char16_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool IsLowSurrogate(char16_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

} // namespace

size_t FirstUnpairedSurrogate(std::u16string_view text) {
    for (size_t i = 0; i < text.size(); ++i) {
        // A high unit followed by a low one is a pair and both are skipped. For a high unit
        // followed by 'a', position 0 is returned.
        if (IsHighSurrogate(text[i]) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
            ++i;
        } else if (IsHighSurrogate(text[i]) || IsLowSurrogate(text[i])) {
            return i;
        }
    }
    return std::u16string_view::npos;
}

std::u16string JoinLines(std::u16string_view text) {
    std::u16string joined;
    joined.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
            joined += u' ';
            ++i;
        } else {
            joined += text[i];
        }
    }
    return joined;
}

bool StartsWithNoCase(size_t count, std::u16string_view text, std::u16string_view prefix) {
    for (size_t i = 0; i < count; ++i) {
        const char16_t a = i < text.size() ? FoldLower(text[i]) : u'\0';
        const char16_t b = i < prefix.size() ? FoldLower(prefix[i]) : u'\0';
        if (a != b) {
            return false;
        }
        // Both sides ended together, so they matched up to here. "ab" against "AB" with count 7
        // returns true at i = 2.
        if (a == u'\0') {
            return true;
        }
    }
    return true;
}

std::u16string_view LineBreakBeforeAppending(std::u16string_view text) {
    if (text.empty() || text.back() == u'\r' || text.back() == u'\n') {
        return {};
    }
    return u"\r\n";
}
