#include "BitmapData.h"

#include "TavBL.h"

#include <QBitmap>
#include <QBuffer>
#include <QColor>
#include <QImageReader>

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

const char* FormatOf(std::string_view bytes) {
    for (const Signature& signature : kSignatures) {
        if (bytes.starts_with(signature.leadingBytes)) {
            return signature.format;
        }
    }
    return nullptr;
}

} // namespace

bool DecodeBitmap(const std::string& bytes, QImage& image) {
    const QByteArray data =
        QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()));
    if (const char* format = FormatOf(bytes)) {
        QBuffer buffer;
        buffer.setData(data);
        // Guessing asks every plugin first, even with the format named.
        QImageReader reader(&buffer, format);
        reader.setAutoDetectImageFormat(false);
        if (reader.read(&image)) {
            return true;
        }
    }
    return image.loadFromData(data);
}

QPixmap ModuleBitmap(HINSTANCE module, UINT id, const QColor* transparent) {
    std::string bytes;
    QImage image;
    if (!TavFindResource(module, u"BITMAP", id, bytes) || !DecodeBitmap(bytes, image)) {
        return {};
    }
    QPixmap bitmap = QPixmap::fromImage(image);
    if (transparent) {
        bitmap.setMask(bitmap.createMaskFromColor(*transparent, Qt::MaskInColor));
    }
    return bitmap;
}

} // namespace atlext
