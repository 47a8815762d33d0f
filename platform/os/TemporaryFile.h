#pragma once
// Private scratch files in the temporary directory ($TMPDIR, else /tmp).

// A new file (0600) that is unlinked as soon as it exists: it lives only while the
// returned descriptor is open, so it cannot outlive its user, not even a crash. -1 when
// none can be made. The caller closes the descriptor.
int OpenUnlinkedTemporaryFile();
