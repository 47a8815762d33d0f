/*
 * Parses the launch text into a LaunchCommand. Each option head gives a letter, its value runs to
 * the next marker, and StoreOption puts the value into the matching field, numbers through
 * WideToInt. A later option with the same letter overwrites an earlier one, and unknown letters or
 * absent options leave the defaults.
 */
#include "LaunchCommandParser.h"

#include <climits>

namespace {

bool IsWideSpace(char16_t unit) {
    return unit == u' ' || (unit >= u'\t' && unit <= u'\r');
}

// First position of a " -?:" marker at or after valueStart, else the end of the text.
size_t ValueEnd(std::u16string_view text, size_t valueStart) {
    const size_t n = text.size();
    // The marker's third unit is not compared, so " -x:" ends a value as well as " -?:"; p + 3 < n
    // keeps the colon inside the text.
    for (size_t p = valueStart; p + 3 < n; ++p) {
        if (text[p] == u' ' && text[p + 1] == u'-' && text[p + 3] == u':') {
            return p;
        }
    }
    return n;
}

void StoreOption(LaunchCommand& command, char16_t letter, std::u16string_view value) {
    switch (letter) {
    case u'S':
        command.service = WideToInt(value);
        break;
    case u'T':
        command.hostKind = WideToInt(value);
        break;
    case u'A':
        command.action = WideToInt(value);
        break;
    case u'H':
        command.hostWindow = WideToInt(value);
        break;
    case u'U':
        command.account = WideToInt(value);
        break;
    case u'M':
        command.message = value;
        break;
    case u'I':
        command.image = value;
        break;
    case u'D':
        command.document = value;
        break;
    default: // letters outside the table are skipped
        break;
    }
}

} // namespace

int32_t WideToInt(std::u16string_view text) {
    size_t i = 0;
    while (i < text.size() && IsWideSpace(text[i])) {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    int64_t magnitude = 0;
    // A negative value may reach 2147483648, whose negation is INT_MIN: "-9999999999" saturates
    // there and returns INT_MIN, and "+99999999999" returns INT_MAX.
    const int64_t limit = negative ? -int64_t{INT_MIN} : int64_t{INT_MAX};
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
        magnitude = magnitude * 10 + (text[i] - u'0');
        // Clamping at each digit keeps the magnitude within int64 however long the digit run is.
        if (magnitude > limit) {
            magnitude = limit;
        }
    }
    return static_cast<int32_t>(negative ? -magnitude : magnitude);
}

bool HoldsOptionMarker(std::u16string_view text) {
    return ValueEnd(text, 0) != text.size();
}

LaunchCommand ParseLaunchCommand(std::u16string_view text) {
    LaunchCommand command;
    const size_t n = text.size();
    // A text shorter than one option head ("-X:") carries no option.
    if (n < 3) {
        return command;
    }
    size_t i = 0;
    while (i < n) {
        // One of the two marks is enough; a head with neither ends the command.
        if (i + 2 < n && text[i] != u'-' && text[i + 2] != u':') {
            break;
        }
        const char16_t letter = text[i + 1];
        const size_t valueStart = i + 3;
        const size_t valueEnd = ValueEnd(text, valueStart);
        StoreOption(command, letter, text.substr(valueStart, valueEnd - valueStart));
        // Steps over the marker's space, so the next head starts at its '-'.
        i = valueEnd + 1;
    }
    return command;
}
