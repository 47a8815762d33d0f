#pragma once
#include <string>

namespace tavloader {

// Tells the user about a loader failure: always on standard error, and in a message window
// titled "DllLoader error" when a display can be opened, returning once it is closed.
// Neither Qt nor a suite library may be used: the loader runs before they are bound.
void ShowLoaderError(const std::string& text);

} // namespace tavloader
