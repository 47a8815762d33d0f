#pragma once
// Files the user names (pictures, documents), seen the way their uploads will open them.
#include <cstddef>
#include <cstdint>
#include <string>

// True when `path` names a regular file this user can open for reading; `size` is then its
// full length in bytes. A folder, a pipe, a device or a missing file gives false and leaves
// `size` alone.
bool ReadableFileSize(const std::u16string& path, uint64_t& size);
// True, with the file's first `count` bytes (all of a shorter file), when `path` names such a
// file; false as ReadableFileSize, leaving `bytes` alone.
bool ReadFileStart(const std::u16string& path, size_t count, std::string& bytes);
