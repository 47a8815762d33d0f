#pragma once
// Request bodies that carry a file: the parts before and after plus the file's bytes, which
// are never re-encoded; either streamed from the file (OpenUploadFile, then
// HttpExchange::SendFile with the parts) or built in one buffer, so the file is held in
// memory once.
#include <cstdint>
#include <string>

// The file of an upload, opened for reading: a descriptor the caller closes, or -1 when the
// path cannot be converted, the file cannot be opened or is not a regular file. On success
// `size` is its length.
int OpenUploadFile(const std::u16string& path, uint64_t& size);

// body = before + the file's bytes + after, sized from the file's length. -1 (body
// unchanged) when the path cannot be converted, the file cannot be opened, is not a regular
// file, or not all of it can be read.
int AssembleUploadBody(const std::u16string& path, const std::string& before,
                       const std::string& after, std::string& body);
