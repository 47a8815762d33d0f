#pragma once
// Request bodies that carry a file: built in one buffer of exactly the parts before and after
// plus the file's bytes, which are never re-encoded, so the file is held in memory once.
#include <string>

// body = before + the file's bytes + after, sized from the file's length. -1 (body
// unchanged) when the path cannot be converted, the file cannot be opened, is not a regular
// file, or not all of it can be read.
int AssembleUploadBody(const std::u16string& path, const std::string& before,
                       const std::string& after, std::string& body);
