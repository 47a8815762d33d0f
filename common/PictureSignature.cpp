#include "PictureSignature.h"

#include <array>

namespace {

using namespace std::string_view_literals;

constexpr std::array kSignatures = {
    "\xFF\xD8\xFF"sv,      // JPEG: start of image, then a marker
    "\x89PNG\r\n\x1A\n"sv, // PNG
    "GIF87a"sv,            // GIF
    "GIF89a"sv,
};

} // namespace

bool IsPostablePicture(std::string_view firstBytes) {
    for (const std::string_view signature : kSignatures) {
        if (firstBytes.starts_with(signature)) {
            return true;
        }
    }
    return false;
}
