#pragma once
// Text a user may type or paste that the program's fields and records handle badly when
// they are careless: line breaks, the account record's separators, very long text, half
// surrogate pairs and right-to-left text. Header only, so any dialog test may walk it.
#include <string>
#include <vector>

struct HostileText {
    const char* what;
    std::u16string text;
};

inline const std::vector<HostileText>& HostileTexts() {
    static const std::vector<HostileText> texts = {
        {"CR LF", u"ab\r\ncdef"},
        {"a lone LF", u"ab\ncdef"},
        {"a lone CR", u"ab\rcdef"},
        {"a tab", u"ab\tcdef"},
        {"a zero unit", std::u16string(u"ab\0cdef", 7)},
        {"';;' inside", u"ab;;cdef"},
        {"';' at the end", u"abcdef;"},
        {"10,000 units", std::u16string(10000, u'x')},
        {"a surrogate pair", u"pw\U0001F600ab"},
        {"an unpaired high surrogate", std::u16string(u"pwab") + char16_t(0xD83D) + u"cd"},
        {"an unpaired low surrogate", std::u16string(u"pwab") + char16_t(0xDE00) + u"cd"},
        {"right-to-left letters", u"\u05E9\u05DC\u05D5\u05DD12345"},
        {"a direction override", u"\u202Eabcdef"},
    };
    return texts;
}
