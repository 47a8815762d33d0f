/*
 * Builds a message in one scan of the format, taking arguments in order through a single iterator.
 * Each placeholder that matches its argument's kind takes exactly the next argument.
 */
#include "TextFormat.h"

#include <string>

namespace {

std::u16string Decimal(int64_t value) {
    const std::string digits = std::to_string(value);
    return std::u16string(digits.begin(), digits.end());
}

} // namespace

std::u16string FormatText(std::u16string_view format,
                          const std::vector<FormatArgument>& arguments) {
    std::u16string text;
    auto next = arguments.begin();
    for (size_t i = 0; i < format.size(); ++i) {
        const char16_t unit = format[i];
        const char16_t kind = i + 1 < format.size() ? format[i + 1] : u'\0';
        // A '%' followed by anything but '%', 'd' or 's', or at the very end, is copied as an
        // ordinary unit.
        if (unit != u'%' || (kind != u'%' && kind != u'd' && kind != u's')) {
            text += unit;
            continue;
        }
        ++i;
        if (kind == u'%') {
            text += u'%';
        } else if (next != arguments.end() && kind == u'd' &&
                   std::holds_alternative<int64_t>(*next)) {
            text += Decimal(std::get<int64_t>(*next++));
        } else if (next != arguments.end() && kind == u's' &&
                   std::holds_alternative<std::u16string_view>(*next)) {
            text += std::get<std::u16string_view>(*next++);
        } else {
            // A mismatch does not advance next. So "%s %d" with one integer 5 gives "%s 5".
            text += u'%';
            text += kind;
        }
    }
    return text;
}
