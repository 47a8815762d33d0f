// A bitmap of a language module: its first bytes pick the decoder.
#include "BitmapData.h"
#include "FuzzInput.h"

#include <QImage>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    QImage image;
    if (atlext::DecodeBitmap(fuzz::BytesOf(data, size), image)) {
        fuzz::Require(!image.isNull(), "a decoded bitmap has pixels");
    }
    return 0;
}
