#pragma once
// Reading files the user names (pictures, documents to upload).
#include <cstddef>
#include <cstdint>
#include <string>

// Opens a regular file for reading (path in the locale's bytes). A named pipe, a device or
// a folder is refused at once (-1) rather than waited on. On success `size` is its length.
// The caller closes the descriptor.
int OpenRegularFileForReading(const std::string& path, uint64_t& size);

// Reads `count` bytes from `offset` into `into`; false when the file ends earlier or a
// read fails.
bool ReadExactlyAt(int fd, char* into, size_t count, uint64_t offset);
