/*
 * Both functions measure in UTF-16 units against kTweetLimit: one builds the text the compose edit
 * starts with, the other the number its counter shows.
 */
#include "TweetLength.h"

#include "TextEditing.h"
#include "TextRules.h"

namespace {

bool IsHighSurrogate(char16_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}

} // namespace

std::u16string LaunchMessageForEdit(const std::u16string& message) {
    std::u16string text;
    AssignLeft(text, message, kTweetLimit);
    // Half a surrogate pair could not be posted later.
    if (text.size() == kTweetLimit && message.size() > text.size() &&
        IsHighSurrogate(text.back())) {
        text.pop_back();
    }
    TrimWhitespace(text);
    return text;
}

int CounterUnits(const std::u16string& editText) {
    // For example, "ab", a line break, "c" and a trailing space count 4: the break is one unit and
    // the space is dropped.
    std::u16string text = JoinLines(editText);
    TrimTrailingWhitespace(text);
    return static_cast<int>(text.size());
}
