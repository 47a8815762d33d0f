/*
 * Derives an upload's file name and a picture MIME type from a path. The name is the part after
 * the last '/', and the type comes from the name's last extension, lowered.
 */
#include "UploadNaming.h"

#include "TextEditing.h"

namespace {

std::u16string NameOf(const std::u16string& path) {
    size_t slash = path.rfind(u'/');
    return slash == std::u16string::npos ? path : path.substr(slash + 1);
}

std::u16string LowerExtension(const std::u16string& path) {
    std::u16string name = NameOf(path);
    size_t dot = name.rfind(u'.');
    // The dot stays in the extension, so "a/B.JPG" gives ".jpg". A name without a dot gives an
    // empty extension, which matches no type.
    return LowerAscii(dot == std::u16string::npos ? u"" : name.substr(dot));
}

} // namespace

int FileNameOfPath(const std::u16string& path, std::u16string& out) {
    out = NameOf(path);
    return 0;
}

int MimeTypeForFile(const std::u16string& path, std::u16string& out) {
    const std::u16string extension = LowerExtension(path);
    if (extension == u".jpg" || extension == u".jpeg") {
        out = u"image/jpg";
    } else if (extension == u".png") {
        out = u"image/png";
    } else if (extension == u".gif") {
        out = u"image/gif";
    }
    return 0;
}
