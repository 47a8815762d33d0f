#include "TwitterAccountRecord.h"

#include "ScrambleKey.h"
#include "TextConversion.h"
#include "TwitterAccountScramble.h"

#include <array>
#include <utility>

namespace {

constexpr std::u16string_view kSeparator = u";;";

std::u16string RecordText(const TwitterAccount& account) {
    std::u16string text;
    for (const std::u16string* field :
         {&account.screenName, &account.password, &account.tokenKey, &account.tokenSecret,
          &account.publishUserId, &account.publishPassword}) {
        text += *field;
        text += kSeparator;
    }
    if (account.skipPasswordPrompt) {
        text += u'1';
    }
    text += kSeparator;
    return text;
}

// Reads the six stored fields in order; the flag follows the sixth separator.
int ParseRecordText(const std::u16string& text, TwitterAccount& account) {
    const std::array<std::u16string*, 6> fields = {
        &account.screenName,  &account.password,      &account.tokenKey,
        &account.tokenSecret, &account.publishUserId, &account.publishPassword};
    size_t position = 0;
    for (std::u16string* field : fields) {
        const size_t separator = text.find(kSeparator, position);
        if (separator == std::u16string::npos) {
            return -1;
        }
        if (separator != position) {
            *field = text.substr(position, separator - position);
        }
        position = separator + kSeparator.size();
    }
    // Only a written "1" skips the password prompt, so a damaged tail never does.
    account.skipPasswordPrompt = text.compare(position, 1, u"1") == 0;
    account.pin.clear();
    return 0;
}

} // namespace

std::vector<uint8_t> EncodeTwitterAccount(const TwitterAccount& account) {
    std::u16string units = RecordText(account);
    ScrambleTwitterRecord(units, ScrambleKey());
    const std::string bytes = PackUtf16Le(units);
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

int DecodeTwitterAccount(const uint8_t* bytes, size_t size, TwitterAccount& account) {
    // A trailing odd byte is not part of any unit and is ignored.
    const size_t unitCount = size / 2;
    if (bytes == nullptr || unitCount == 0) {
        return -1;
    }
    std::u16string text =
        UnpackUtf16Le(std::string_view(reinterpret_cast<const char*>(bytes), unitCount * 2));
    UnscrambleTwitterRecord(text, ScrambleKey());
    // The record is read as a zero-terminated text: a zero unit ends it.
    if (const size_t end = text.find(u'\0'); end != std::u16string::npos) {
        text.resize(end);
    }
    TwitterAccount decoded = account;
    if (ParseRecordText(text, decoded) != 0) {
        return -1;
    }
    account = std::move(decoded);
    return 0;
}
