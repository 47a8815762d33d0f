/*
 * Splits text into words and one-unit separators, rewrites link tokens in a copy, and joins them
 * back only when every shortening succeeds. ShortenLinkBeforeCaret runs this on the caret's line
 * up to the caret and writes back only a real change.
 */
#include "LinkShortening.h"

#include "TextRules.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace {

constexpr std::u16string_view kWebPrefix = u"www.";
constexpr std::u16string_view kAddedScheme = u"http://";
constexpr std::array<std::u16string_view, 3> kLinkPrefixes = {u"http://", u"https://", u"ftp://"};

bool IsSeparator(char16_t unit) {
    return unit == u' ' || unit == u'\r' || unit == u'\n';
}

bool StartsWithAnyLinkPrefix(const std::u16string& token) {
    return std::any_of(kLinkPrefixes.begin(), kLinkPrefixes.end(),
                       [&](std::u16string_view p) { return StartsWithNoCase(p.size(), token, p); });
}

} // namespace

std::vector<std::u16string> SplitLinkTokens(const std::u16string& text) {
    std::vector<std::u16string> tokens;
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (!IsSeparator(text[i])) {
            continue;
        }
        // Adjacent separators leave no empty token between them, since then i equals start.
        if (i > start) {
            tokens.push_back(text.substr(start, i - start));
        }
        tokens.push_back(text.substr(i, 1));
        start = i + 1;
    }
    // Always pushed, so the vector is never empty and tokens[0] exists: "a\n" gives "a", "\n", "",
    // and empty text gives one empty token.
    tokens.push_back(text.substr(start));
    return tokens;
}

int ShortenLinksInText(std::u16string& text, bool allTokens, const UrlShortener& shorten) {
    std::vector<std::u16string> tokens = SplitLinkTokens(text);
    // With allTokens false only tokens[0] is examined, which is safe because the vector is never
    // empty.
    const size_t examined = allTokens ? tokens.size() : 1;
    for (size_t i = 0; i < examined; ++i) {
        std::u16string& token = tokens[i];
        if (StartsWithNoCase(kWebPrefix.size(), token, kWebPrefix)) {
            token.insert(0, kAddedScheme);
        }
        if (token.size() > kShortenLinksLongerThan && StartsWithAnyLinkPrefix(token)) {
            std::u16string shortUrl;
            if (shorten(token, shortUrl) != 0) {
                // Returns before joining, so tokens already rewritten in the copy never reach
                // text.
                return -1;
            }
            token = shortUrl;
        }
    }
    std::u16string joined;
    for (const std::u16string& token : tokens) {
        joined += token;
    }
    text = joined;
    return 0;
}

bool ShortenLinkBeforeCaret(std::u16string& text, int& caret, const UrlShortener& shorten) {
    // Clamps a negative caret to 0 and one past the end to the text's size.
    const size_t end = std::min(static_cast<size_t>(std::max(caret, 0)), text.size());
    // Searches back from the unit before the caret; when end is 0, the next line sets lineStart to
    // 0 regardless of the result.
    const size_t lastLineFeed = text.find_last_of(u'\n', end == 0 ? 0 : end - 1);
    const size_t lineStart =
        end == 0 || lastLineFeed == std::u16string::npos ? 0 : lastLineFeed + 1;
    std::u16string segment = text.substr(lineStart, end - lineStart);
    if (ShortenLinksInText(segment, false, shorten) != 0) {
        return false;
    }
    const std::u16string edited = text.substr(0, lineStart) + segment + text.substr(end);
    // Rewriting the edit moves its caret, so only a real change is put back.
    if (edited != text) {
        text = edited;
        // The caret moves to the end of the rewritten segment, so it follows the segment's change
        // in length.
        caret = static_cast<int>(lineStart + segment.size());
    }
    return true;
}
