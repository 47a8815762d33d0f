// The bitmaps of both languages of both modules, read from the source folders: each has its
// drawing at double resolution, and that drawing is crisp, not a smoothed-up copy.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QSet>

namespace {

constexpr char kDoubleSuffix[] = "@2x";

// The colours of an image, every fully transparent pixel as one.
QSet<QRgb> ColoursOf(const QImage& image) {
    const QImage pixels = image.convertToFormat(QImage::Format_ARGB32);
    QSet<QRgb> colours;
    for (int y = 0; y < pixels.height(); ++y) {
        for (int x = 0; x < pixels.width(); ++x) {
            const QRgb pixel = pixels.pixel(x, y);
            colours.insert(qAlpha(pixel) == 0 ? 0 : pixel);
        }
    }
    return colours;
}

TEST(BitmapScales, EveryBitmapIsDrawnCrisplyAtDoubleResolution) {
    for (const char* folder : {"resources/ENU", "resources/KOR", "suite/TavAtlExt80/resources/ENU",
                               "suite/TavAtlExt80/resources/KOR"}) {
        const QDir bitmaps(QStringLiteral(TAV_SOURCE_DIR "/%1/bitmaps").arg(folder));
        const QStringList names = bitmaps.entryList(QDir::Files);
        ASSERT_FALSE(names.isEmpty()) << folder;
        for (const QString& name : names) {
            SCOPED_TRACE(QStringLiteral("%1/%2").arg(folder, name).toStdString());
            const QString stem = name.section(u'.', 0, 0);
            if (stem.endsWith(QLatin1String(kDoubleSuffix))) {
                // A drawing at double resolution belongs to a bitmap.
                const QString base = stem.chopped(int(sizeof kDoubleSuffix) - 1);
                EXPECT_FALSE(bitmaps.entryList({base + ".*"}, QDir::Files).isEmpty());
                continue;
            }
            const QStringList doubles = bitmaps.entryList({stem + kDoubleSuffix + ".*"});
            ASSERT_EQ(doubles.size(), 1);
            const QImage oneX(bitmaps.filePath(name));
            const QImage twoX(bitmaps.filePath(doubles.first()));
            ASSERT_FALSE(oneX.isNull());
            EXPECT_EQ(twoX.size(), oneX.size() * 2);
            // Smoothing makes colours between those of the bitmap (and soft edges of its
            // transparent colour): a crisp drawing keeps to the bitmap's own.
            EXPECT_TRUE(ColoursOf(oneX).contains(ColoursOf(twoX)));
        }
    }
}

} // namespace
