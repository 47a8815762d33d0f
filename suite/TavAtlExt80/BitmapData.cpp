/*
 * Turns bitmaps stored in language modules into Qt icons. TavFindScaledBitmap fetches the raw
 * bytes at scale 1 and at scale 2. DecodeBitmap sends formats recognised by their signature
 * straight to QImageReader and everything else to QImage's own guessing. Drawings holds both
 * scales and drops the 2x image when it does not measure exactly double. Icon then builds a QIcon
 * from a cut-out rectangle at each scale, applying an optional colour mask and a device pixel
 * ratio. ModuleBitmapCells cuts the 1x bitmap into equal cells from the left.
 */
#include "BitmapData.h"

#include "TavBL.h"

#include <QBitmap>
#include <QBuffer>
#include <QColor>
#include <QImageReader>
#include <QPixmap>
#include <QRect>

#include <string_view>

namespace atlext {
namespace {

struct Signature {
    std::string_view leadingBytes;
    const char* format;
};

// Formats Qt reads without a plugin.
constexpr Signature kSignatures[] = {
    {"\x89PNG\r\n\x1a\n", "PNG"},
    {"BM", "BMP"},
    {"/* XPM */", "XPM"},
};

// Returns the first signature the bytes start with. Anything else, such as JPEG, gives nullptr and
// goes to loadFromData.
const char* FormatOf(std::string_view bytes) {
    for (const Signature& signature : kSignatures) {
        if (bytes.starts_with(signature.leadingBytes)) {
            return signature.format;
        }
    }
    return nullptr;
}

// The scale of the drawings a module may hold beside its bitmaps.
constexpr int kDoubleScale = 2;

QImage ScaledBitmap(HINSTANCE module, UINT id, int scale) {
    std::string bytes;
    QImage image;
    // A failure either to find or to decode gives a null QImage.
    if (!TavFindScaledBitmap(module, id, scale, bytes) || !DecodeBitmap(bytes, image)) {
        return {};
    }
    return image;
}

QPixmap Masked(const QImage& image, const QColor* transparent, int scale) {
    QPixmap pixmap = QPixmap::fromImage(image);
    if (transparent) {
        // Pixels exactly equal to the colour become transparent. With no colour given, the pixmap
        // keeps whatever alpha the image has.
        pixmap.setMask(pixmap.createMaskFromColor(*transparent, Qt::MaskInColor));
    }
    // A ratio of 2 makes a 64x64 pixmap lay out as 32x32, the same size as the 1x drawing.
    pixmap.setDevicePixelRatio(scale);
    return pixmap;
}

// The 1x bitmap and its double-resolution drawing; a drawing that does not measure twice
// the bitmap would not line up with it and is left out.
struct Drawings {
    Drawings(HINSTANCE module, UINT id)
        : oneX(ScaledBitmap(module, id, 1)), twoX(ScaledBitmap(module, id, kDoubleScale)) {
        // Example: a 1x image of 16x16 keeps only a 2x image of exactly 32x32.
        if (twoX.size() != oneX.size() * kDoubleScale) {
            twoX = QImage();
        }
    }

    QIcon Icon(const QRect& cell, const QColor* transparent) const {
        QIcon icon(Masked(oneX.copy(cell), transparent, 1));
        if (!twoX.isNull()) {
            // Example: cell (16,0) of size 16x16 maps to (32,0) of size 32x32 in the 2x drawing.
            const QRect doubled(cell.topLeft() * kDoubleScale, cell.size() * kDoubleScale);
            icon.addPixmap(Masked(twoX.copy(doubled), transparent, kDoubleScale));
        }
        return icon;
    }

    QImage oneX;
    QImage twoX;
};

} // namespace

bool DecodeBitmap(const std::string& bytes, QImage& image) {
    // fromRawData does not copy, so bytes must outlive data; both are only used within this call.
    const QByteArray data =
        QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()));
    if (const char* format = FormatOf(bytes)) {
        QBuffer buffer;
        buffer.setData(data);
        // Guessing asks every plugin first, even with the format named.
        QImageReader reader(&buffer, format);
        reader.setAutoDetectImageFormat(false);
        // If the named reader fails, the code falls through to loadFromData's guessing.
        if (reader.read(&image)) {
            return true;
        }
    }
    return image.loadFromData(data);
}

ModuleImage ModuleBitmap(HINSTANCE module, UINT id, const QColor* transparent) {
    const Drawings drawings(module, id);
    if (drawings.oneX.isNull()) {
        return {};
    }
    // The whole 1x image counts as one cell. size is reported at scale 1.
    return {drawings.Icon(drawings.oneX.rect(), transparent), drawings.oneX.size()};
}

QList<QIcon> ModuleBitmapCells(HINSTANCE module, UINT id, QSize cell, const QColor& transparent) {
    const Drawings drawings(module, id);
    QList<QIcon> cells;
    // Example: an image 50 wide with cells 16 wide gives cells at 0, 16 and 32. The last 2 columns
    // are dropped. A null image is 0 wide and gives no cells.
    for (int left = 0; left + cell.width() <= drawings.oneX.width(); left += cell.width()) {
        cells.append(drawings.Icon(QRect(QPoint(left, 0), cell), &transparent));
    }
    return cells;
}

} // namespace atlext
