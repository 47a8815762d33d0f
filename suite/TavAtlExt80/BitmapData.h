#pragma once
// Decoding of the bitmaps that language modules hold.
#include "TavAtlTypes.h"

#include <QImage>
#include <QPixmap>

#include <string>

class QColor;

namespace atlext {

// Decodes a module bitmap. A format recognised by its signature is decoded by Qt's own
// reader at once; only other formats go through the image plugins' guesswork, which loads
// every plugin.
bool DecodeBitmap(const std::string& bytes, QImage& image);

// Bitmap `id` of a language module, pixels of the transparent colour (when given) left
// out; a null pixmap when the module has no such bitmap.
QPixmap ModuleBitmap(HINSTANCE module, UINT id, const QColor* transparent);

} // namespace atlext
