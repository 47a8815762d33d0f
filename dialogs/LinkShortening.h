#pragma once
// How the tweet compose dialog finds and shortens links in its text.
#include <functional>
#include <string>
#include <vector>

// Links are shortened only when longer than this.
inline constexpr size_t kShortenLinksLongerThan = 20;

// Same contract as the ShortenUrl starter: 0 with shortUrl set, or -1.
using UrlShortener = std::function<int(const std::u16string& longUrl, std::u16string& shortUrl)>;

// Words and separators in order: every space, CR and LF is a one-unit token, the runs
// between them are tokens, and what follows the last separator is one more token, even
// when empty. Joining the tokens gives the text back.
std::vector<std::u16string> SplitLinkTokens(const std::u16string& text);

// Puts "http://" before tokens that start with "www." (any case) and shortens the tokens
// longer than 20 units that start with "http://", "https://" or "ftp://" (any case).
// Examines every token, or only the first one. 0; -1 at the first failed shortening,
// and then the text is left as it was.
int ShortenLinksInText(std::u16string& text, bool allTokens, const UrlShortener& shorten);

// Automatic shortening after a word was completed at `caret` in `text`: only the first
// token of the caret's line, up to the caret, is examined. True (done) with the edited
// text and the caret behind the edited part; false when shortening failed, leaving both.
bool ShortenLinkBeforeCaret(std::u16string& text, int& caret, const UrlShortener& shorten);
