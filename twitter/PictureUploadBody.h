#pragma once
// Multipart bodies of the picture uploads: built in one buffer of exactly the form parts
// plus the picture's bytes, which are never re-encoded.
#include <string>

constexpr char kUploadBoundary[] = "1F7I6ZfNwEtH4K6J4Tnt87kv";

// "--" boundary CR LF.
std::string DelimiterLine();
// A delimiter line, then a text field: its disposition, an empty line, the value, CR LF.
std::string TextField(const std::string& name, const std::string& value);

// body = before + the file's bytes + after, sized from the file's length. -1 (body
// unchanged) when the file cannot be opened or not all of it can be read.
int AssembleUploadBody(const std::u16string& path, const std::string& before,
                       const std::string& after, std::string& body);
