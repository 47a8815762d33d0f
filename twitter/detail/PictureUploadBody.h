#pragma once
// Form parts of the picture uploads' multipart bodies; AssembleUploadBody puts them around
// the picture's bytes.
#include <UploadBody.h>

#include <string>

constexpr char kUploadBoundary[] = "1F7I6ZfNwEtH4K6J4Tnt87kv";

// "--" boundary CR LF.
std::string DelimiterLine();
// A delimiter line, then a text field: its disposition, an empty line, the value, CR LF.
std::string TextField(const std::string& name, const std::string& value);
