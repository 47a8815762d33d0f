#pragma once
// Decoding of the bitmaps that language modules hold.
#include "TavAtlTypes.h"

#include <QIcon>
#include <QImage>
#include <QList>
#include <QSize>

#include <string>

class QColor;

namespace atlext {

// Decodes a module bitmap. A format recognised by its signature is decoded by Qt's own
// reader at once; only other formats go through the image plugins' guesswork, which loads
// every plugin.
bool DecodeBitmap(const std::string& bytes, QImage& image);

// A module bitmap as an icon: the 1x drawing and, when the module holds one, the drawing
// at double resolution (`<id>@2x.<ext>`), so that a screen of device pixel ratio 2 shows
// that one instead of the 1x pixels smoothed up. `size` is the size at scale 1.
struct ModuleImage {
    QIcon icon;
    QSize size;

    bool isNull() const { return icon.isNull(); }
};

// Bitmap `id` of a language module, pixels of the transparent colour (when given) left
// out; a null image when the module has no such bitmap.
ModuleImage ModuleBitmap(HINSTANCE module, UINT id, const QColor* transparent);

// The images of bitmap `id` cut into cells of `cell` (at scale 1) from the left, pixels of
// the transparent colour left out; none when the module has no such bitmap.
QList<QIcon> ModuleBitmapCells(HINSTANCE module, UINT id, QSize cell, const QColor& transparent);

} // namespace atlext
