/*
 * Compares two texts unit by unit, except at the first position where both show an ASCII digit.
 * There the shorter digit run makes the smaller text, and with runs of equal length a plain unit
 * comparison of everything from that position settles it. Units past the end read as zero, so a
 * text that is a prefix of another sorts first.
 */
#include "NaturalCompare.h"

#include "TextEditing.h"

namespace {

// Units past the end read as the terminator, as in a C string.
char16_t UnitAt(const std::u16string& text, size_t index) {
    return index < text.size() ? text[index] : u'\0';
}

bool IsDigit(char16_t unit) {
    return unit >= u'0' && unit <= u'9';
}

size_t DigitRun(const std::u16string& text, size_t from) {
    size_t end = from;
    while (IsDigit(UnitAt(text, end))) {
        ++end;
    }
    return end - from;
}

int PlainCompare(const std::u16string& a, const std::u16string& b, size_t from) {
    for (size_t i = from;; ++i) {
        char16_t ua = UnitAt(a, i);
        char16_t ub = UnitAt(b, i);
        if (ua != ub) {
            return ua < ub ? -1 : 1;
        }
        if (ua == u'\0') {
            return 0;
        }
    }
}

} // namespace

int CompareNatural(const std::u16string& a, const std::u16string& b) {
    for (size_t i = 0;; ++i) {
        char16_t ua = UnitAt(a, i);
        char16_t ub = UnitAt(b, i);
        if (IsDigit(ua) && IsDigit(ub)) {
            size_t runA = DigitRun(a, i);
            size_t runB = DigitRun(b, i);
            if (runA != runB) {
                return runA < runB ? -1 : 1;
            }
            // Only the first digit pair is read as numbers: "a10b9" against "a10b10" compares
            // "10b9" with "10b10" unit by unit, and '9' > '1' makes it greater.
            return PlainCompare(a, b, i);
        }
        if (ua != ub) {
            return ua < ub ? -1 : 1;
        }
        if (ua == u'\0') {
            return 0;
        }
    }
}

int CompareNaturalNoCase(const std::u16string& a, const std::u16string& b) {
    return CompareNatural(LowerAscii(a), LowerAscii(b));
}
