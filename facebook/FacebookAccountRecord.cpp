/*
 * Converts a Facebook account to and from its text record. The six fields always come in the same
 * order, each followed by ";;".
 */
#include "FacebookAccountRecord.h"

#include <array>

namespace {

constexpr std::u16string_view kSeparator = u";;";
constexpr std::u16string_view kFlagSet = u"1";

} // namespace

std::u16string SerializeFacebookAccount(const FacebookAccount& account) {
    std::u16string text;
    for (std::u16string_view field :
         {std::u16string_view(account.email), std::u16string_view(account.password),
          std::u16string_view(account.accessToken), std::u16string_view(account.publishUserId),
          std::u16string_view(account.publishPassword),
          account.skipPasswordPrompt ? kFlagSet : std::u16string_view()}) {
        // The separator follows every field, the last included: email "a", password "b", flag set
        // gives "a;;b;;;;;;;;1;;".
        text += field;
        text += kSeparator;
    }
    return text;
}

FacebookAccount ParseFacebookAccount(const std::u16string& text) {
    FacebookAccount account;
    std::u16string flag;
    const std::array<std::u16string*, 6> fields = {&account.email,           &account.password,
                                                   &account.accessToken,     &account.publishUserId,
                                                   &account.publishPassword, &flag};
    size_t position = 0;
    for (std::u16string* field : fields) {
        // The trailing separator brings position to the end, so any fields left over stay empty.
        if (position >= text.size()) {
            break;
        }
        const size_t separator = text.find(kSeparator, position);
        // Text that lacks its final separator gives the rest of the text to the current field.
        if (separator == std::u16string::npos) {
            *field = text.substr(position);
            break;
        }
        *field = text.substr(position, separator - position);
        position = separator + kSeparator.size();
    }
    // Only exactly "1" sets the flag; "0" or "11" leave it unset.
    account.skipPasswordPrompt = flag == kFlagSet;
    return account;
}
