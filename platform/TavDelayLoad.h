#pragma once
// Hooks of the lazy binding of the suite libraries (see README.md). The defaults here are
// weak: a program that defines either function itself replaces it.

// Asked once for each library before its first use, with its SONAME. Returns a dlopen
// handle, or null to let the default search (the bare name) try.
void* TavDelayLoadNotify(const char* soname) noexcept;

// Told that a library could not be loaded (symbol is null) or lacks an exported function.
// The call that needed it cannot go on: the process ends even if this returns.
void TavDelayLoadFailure(const char* soname, const char* symbol) noexcept;
