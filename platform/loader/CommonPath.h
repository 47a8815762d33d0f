#pragma once
// The suite's common library directory and the program's PATH.
#include <optional>
#include <string>
#include <string_view>

namespace tavloader {

// The common directory, ending in '/': "../Common80", else "../Common", beside the
// program's folder when it holds the base library, else the folder the system-wide
// setting names when that holds it. Searched again on every call. When there is none the
// user is told (with the last folder tried), directory is left alone and the result is
// false.
bool FindCommonPath(std::string& directory);

// PATH with directory as its first entry: an equal entry further back is moved (its
// separator goes with it), otherwise the directory is put in front; a directory PATH
// cannot hold (empty, relative, or holding ':') is not added. Empty and relative entries
// are dropped, and a PATH left with no entry becomes DefaultSearchPath(). Nothing when
// PATH stays as it is.
// The system's default search path (what a program started without PATH searches).
std::string DefaultSearchPath();

std::optional<std::string> PathWithFirstEntry(std::string_view path, std::string_view directory);

} // namespace tavloader
