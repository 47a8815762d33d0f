#pragma once
// Named shared-memory blocks (POSIX shm) that another process fills.
#include <cstddef>
#include <optional>
#include <string>

// The first `bytes` bytes of the block, copied with one read of its descriptor: a block
// that another process shrinks meanwhile gives a short read, never a fault. Nothing when
// the block is missing, cannot be opened, or holds fewer than `bytes` bytes.
std::optional<std::string> ReadSharedBlock(const char* name, size_t bytes);
