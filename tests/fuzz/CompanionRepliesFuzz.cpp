// One reply body as each companion service's reader takes it: the credential check's
// screen name, the TwitPic and twipl page addresses, Bitly's short address.
#include "FuzzInput.h"
#include "TextConversion.h"
#include "TextEditing.h"

#include <clocale>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Replies are decoded from the locale's charset.
    std::setlocale(LC_ALL, "C.UTF-8");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string body = fuzz::BytesOf(data, size);
    std::u16string decoded;
    AnsiToWide(body, decoded);

    std::u16string screenName = u"screen_name";
    ExtractTagValue(screenName, decoded);
    for (const char16_t* element : {u"url", u"mediaurl"}) {
        std::u16string pageUrl = element;
        ExtractTagValueA(pageUrl, body);
    }
    return 0;
}
