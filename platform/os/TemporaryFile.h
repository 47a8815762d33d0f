#pragma once
// Private scratch files in the temporary directory ($TMPDIR, else /tmp).
#include <cstdint>
#include <string>

// A new file (0600) that is unlinked as soon as it exists: it lives only while the
// returned descriptor is open, so it cannot outlive its user, not even a crash. -1 when
// none can be made. The caller closes the descriptor.
int OpenUnlinkedTemporaryFile();

// A private copy of the regular file at `path` (locale bytes) in such a file; read it by
// offset (`ReadExactlyAt`). The kernel copies page to page where both file systems allow
// it (a copy through a buffer took about a fifth more CPU time). -1 when `path` is no
// regular file (a named pipe is refused, not waited on) or cannot be read and copied
// whole. On success `size` is the copy's length. The caller closes the descriptor.
int CopyToUnlinkedTemporaryFile(const std::string& path, uint64_t& size);
