// The tweet compose rules on any UTF-16 text: the launch message's cut, the counter, the
// link tokens and their shortening (by a stand-in shortener that refuses every third call).
#include "FuzzInput.h"
#include "LinkShortening.h"
#include "TweetLength.h"

namespace {

// Each call bumps the shared counter. Every third call fails with -1; the others succeed with a
// short address whose last letter is 'a' plus the long address's length mod 26, e.g. length 30
// gives 'e'.
UrlShortener CountingShortener(int& calls) {
    return [&calls](const std::u16string& longUrl, std::u16string& shortUrl) {
        if (++calls % 3 == 0) {
            return -1;
        }
        shortUrl =
            u"http://sh.rt/" + std::u16string(1, static_cast<char16_t>(u'a' + longUrl.size() % 26));
        return 0;
    };
}

// True when the last unit is a high surrogate (0xD800 to 0xDBFF), so cutting right after it would
// split a surrogate pair.
bool CutsAPair(const std::u16string& text) {
    return !text.empty() && text.back() >= 0xD800 && text.back() <= 0xDBFF;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::u16string text = fuzz::UnitsOf(data, size);

    const std::u16string message = LaunchMessageForEdit(text);
    fuzz::Require(message.size() <= kTweetLimit, "a launch message fits the limit");
    // When the first kTweetLimit units end on a high surrogate, the message must come out shorter
    // than the limit. Keeping all kTweetLimit units would leave half a pair.
    fuzz::Require(text.size() <= kTweetLimit || !CutsAPair(text.substr(0, kTweetLimit)) ||
                      message.size() < kTweetLimit,
                  "the cut never leaves half a pair");
    fuzz::Require(CounterUnits(text) <= static_cast<int>(text.size()), "joining never adds units");

    std::u16string joined;
    for (const std::u16string& token : SplitLinkTokens(text)) {
        joined += token;
    }
    fuzz::Require(joined == text, "the tokens give the text back");

    // One counter serves every shortener below, so failures fall on every third call across both
    // token modes and the caret case together.
    int calls = 0;
    for (const bool allTokens : {true, false}) {
        std::u16string edited = text;
        if (ShortenLinksInText(edited, allTokens, CountingShortener(calls)) != 0) {
            fuzz::Require(edited == text, "a failed shortening leaves the text");
        }
    }
    // The caret anywhere, before and past the text.
    std::u16string edited = text;
    // The first byte minus 8 gives carets from -8 to 247, so negative carets and carets past the
    // end of the text are both tried.
    int caret = size > 0 ? static_cast<int>(data[0]) - 8 : 0;
    const int before = caret;
    if (!ShortenLinkBeforeCaret(edited, caret, CountingShortener(calls))) {
        fuzz::Require(edited == text && caret == before, "a failed shortening leaves both");
    } else if (caret != before) {
        fuzz::Require(caret >= 0 && caret <= static_cast<int>(edited.size()),
                      "a moved caret stays in the text");
    }
    return 0;
}
