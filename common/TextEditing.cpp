/*
 * Trims, cuts and lowers UTF-16 text, and pulls an element's raw value out of a reply by plain
 * substring search for its open and close tags. The two-sided trims share one helper that keeps
 * the span from the first to the last unit outside a given set. The byte-reply variant decodes
 * through the locale charset first and then runs the same search.
 */
#include "TextEditing.h"

#include "TextConversion.h"

namespace {

constexpr std::u16string_view kWhitespace = u" \t\v\r\n";

void TrimUnits(std::u16string& text, std::u16string_view units) {
    size_t first = text.find_first_not_of(units);
    if (first == std::u16string::npos) {
        text.clear();
        return;
    }
    size_t last = text.find_last_not_of(units);
    // last is found from the end, so it is never before first. For "  ab " with spaces, first is 2
    // and last is 3, so 2 units are kept.
    text = text.substr(first, last - first + 1);
}

} // namespace

int TrimBlanks(std::u16string& text) {
    TrimUnits(text, u" ");
    return text.empty() ? -1 : 0;
}

int TrimWhitespace(std::u16string& text) {
    TrimUnits(text, kWhitespace);
    return 0;
}

void TrimTrailingWhitespace(std::u16string& text) {
    const size_t last = text.find_last_not_of(kWhitespace);
    text.erase(last == std::u16string::npos ? 0 : last + 1);
}

int AssignLeft(std::u16string& out, const std::u16string& source, int maxCount) {
    out = source.substr(0, maxCount > 0 ? static_cast<size_t>(maxCount) : 0);
    return 0;
}

int ExtractTagValue(std::u16string& name, const std::u16string& reply) {
    const std::u16string openTag = u"<" + name + u">";
    const std::u16string closeTag = u"</" + name + u">";
    size_t open = reply.find(openTag);
    if (open == std::u16string::npos) {
        return -1;
    }
    size_t valueStart = open + openTag.size();
    // The close tag is searched for only from the value start, so "</a><a>x</a>" gives "x" rather
    // than a negative span.
    size_t close = reply.find(closeTag, valueStart);
    if (close == std::u16string::npos) {
        return -1;
    }
    name = reply.substr(valueStart, close - valueStart);
    return 0;
}

int ExtractTagValueA(std::u16string& name, const std::string& replyBytes) {
    std::u16string reply;
    if (AnsiToWide(replyBytes, reply) != 0) {
        return -1;
    }
    return ExtractTagValue(name, reply);
}

std::u16string LowerAscii(std::u16string text) {
    for (char16_t& unit : text) {
        if (unit >= u'A' && unit <= u'Z') {
            unit = static_cast<char16_t>(unit - u'A' + u'a');
        }
    }
    return text;
}
