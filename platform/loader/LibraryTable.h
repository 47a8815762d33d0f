#pragma once
// The suite's library table: every shared library the suite keeps in its common directory,
// by id, with the ids it needs loaded before it.
#include <span>
#include <string_view>

namespace tavloader {

constexpr int kLibraryCount = 49;
// The base library: also the file whose presence identifies the common directory.
constexpr int kProbeLibraryId = 7;

// File name of the library with this id; empty for an id outside the table.
std::string_view LibraryFileName(int id);

// Ids to load before the library, in load order (each loaded with its own first).
std::span<const int> LibraryDependencies(int id);

// Id of a file name, compared without regard to case; 0 when the table lacks it.
int IdOfName(std::string_view fileName);

} // namespace tavloader
