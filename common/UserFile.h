#pragma once
// Files the user names (pictures, documents), seen the way their uploads will open them.
#include <cstdint>
#include <string>

// True when `path` names a regular file this user can open for reading; `size` is then its
// full length in bytes. A folder, a pipe, a device or a missing file gives false and leaves
// `size` alone.
bool ReadableFileSize(const std::u16string& path, uint64_t& size);
