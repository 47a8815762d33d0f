/*
 * Builds the delimiter and text-field parts of multipart upload bodies around the shared boundary.
 */
#include "PictureUploadBody.h"

std::string DelimiterLine() {
    return std::string("--") + kUploadBoundary + "\r\n";
}

std::string TextField(const std::string& name, const std::string& value) {
    return DelimiterLine() + "Content-Disposition: form-data; name=\"" + name + "\"\r\n\r\n" +
           value + "\r\n";
}
