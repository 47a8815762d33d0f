#pragma once
// Decoding of the bitmaps that language modules hold.
#include <QImage>

#include <string>

namespace atlext {

// Decodes a module bitmap. A format recognised by its signature is decoded by Qt's own
// reader at once; only other formats go through the image plugins' guesswork, which loads
// every plugin.
bool DecodeBitmap(const std::string& bytes, QImage& image);

} // namespace atlext
