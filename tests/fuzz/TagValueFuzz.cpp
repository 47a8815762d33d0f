// Element values read out of XML-like replies: any element name, any reply.
#include "FuzzInput.h"
#include "TextEditing.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The element's name, a zero unit, then the reply.
    const std::vector<std::u16string> pieces = fuzz::Split(fuzz::UnitsOf(data, size), u'\0', 2);
    std::u16string value = pieces[0];
    if (ExtractTagValue(value, pieces[1]) == 0) {
        fuzz::Require(pieces[1].find(u'<' + pieces[0] + u'>') != std::u16string::npos &&
                          pieces[1].find(value) != std::u16string::npos,
                      "a value is found only inside its element");
    } else {
        fuzz::Require(value == pieces[0], "a missing element leaves the name");
    }
    return 0;
}
