// One reply body as each publishing step reads it: the session values, the file index,
// the result and the file_url with the public address inside it.
#include "DocPublishRequests.h"
#include "FuzzInput.h"
#include "TextConversion.h"
#include "TextEditing.h"

#include <clocale>

namespace {

std::u16string Element(const char16_t* name, const std::u16string& reply) {
    std::u16string value = name;
    ExtractTagValue(value, reply);
    return value;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Replies are decoded from the locale's charset.
    std::setlocale(LC_ALL, "C.UTF-8");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::u16string reply;
    AnsiToWide(fuzz::BytesOf(data, size), reply);
    for (const char16_t* name : {u"vkey", u"uid", u"did", u"id", u"result"}) {
        HoldsLineBreak(Element(name, reply));
    }
    std::u16string url;
    if (PublicUrlOfFileUrl(Element(u"file_url", reply), url)) {
        fuzz::Require(!url.empty() && url.find_first_of(u"[]") == std::u16string::npos,
                      "a public address is the non-empty text inside the brackets");
    }
    // The file_url reading on any text, not only what a reply's element can hold.
    std::u16string anyUrl;
    PublicUrlOfFileUrl(fuzz::UnitsOf(data, size), anyUrl);
    return 0;
}
