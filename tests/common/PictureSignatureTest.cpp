// A picture is what its first bytes say, not what its name says.
#include "PictureSignature.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace std::string_literals;

// Each row pairs a file's first bytes with whether IsPostablePicture takes them. Only complete
// JPEG, PNG and GIF87a or GIF89a starts pass. A start that is cut short, altered, of an unknown
// GIF version, of another format or empty fails.
TEST(PictureSignature, OnlyJpegPngAndGifStartsArePictures) {
    const struct {
        const char* name;
        std::string bytes;
        bool picture;
    } cases[] = {
        {"JPEG (JFIF)", "\xFF\xD8\xFF\xE0\0\x10JFIF"s, true},
        {"JPEG (Exif)", "\xFF\xD8\xFF\xE1"s, true},
        {"PNG", "\x89PNG\r\n\x1A\n\0\0\0\rIHDR"s, true},
        {"GIF 87a", "GIF87a\x01\0"s, true},
        {"GIF 89a", "GIF89a"s, true},
        {"PNG mangled by a text transfer", "\x89PNG\n\x1A\n\0"s, false},
        {"JPEG cut after two bytes", "\xFF\xD8"s, false},
        {"GIF of an unknown version", "GIF88a"s, false},
        {"BMP", "BM6\0\0\0"s, false},
        {"WebP", "RIFF\0\0\0\0WEBP"s, false},
        {"PDF", "%PDF-1.7"s, false},
        {"text", "hello world"s, false},
        {"empty file", ""s, false},
    };
    // The row's name goes into the failure message, so a failing case can be found without
    // counting rows.
    for (const auto& c : cases) {
        EXPECT_EQ(IsPostablePicture(c.bytes), c.picture) << c.name;
    }
}

} // namespace
