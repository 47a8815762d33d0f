#include "UploadNaming.h"

namespace {

std::u16string NameOf(const std::u16string& path) {
    size_t slash = path.rfind(u'/');
    return slash == std::u16string::npos ? path : path.substr(slash + 1);
}

std::u16string LowerExtension(const std::u16string& path) {
    std::u16string name = NameOf(path);
    size_t dot = name.rfind(u'.');
    std::u16string extension = dot == std::u16string::npos ? u"" : name.substr(dot);
    for (char16_t& unit : extension) {
        if (unit >= u'A' && unit <= u'Z') {
            unit = static_cast<char16_t>(unit - u'A' + u'a');
        }
    }
    return extension;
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
