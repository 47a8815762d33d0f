#pragma once
// Names for uploads, from a file's path ('/' separates folders).
#include <string>

// out = the file name with its extension. Always 0.
int FileNameOfPath(const std::u16string& path, std::u16string& out);
// out = "image/jpg" (.jpg, .jpeg), "image/png" or "image/gif", matched without regard to
// case; any other extension leaves out as it was. Always 0.
int MimeTypeForFile(const std::u16string& path, std::u16string& out);
