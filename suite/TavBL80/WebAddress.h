#pragma once
// Which addresses the base library hands to the user's browser. Needs nothing but the C++
// library, so other programs of the suite can apply the same rule by compiling
// WebAddress.cpp with this header.
#include <string_view>

namespace tavbl {

// An http:// or https:// address (scheme in any case) with something after "//", without blanks,
// control characters or direction controls: nothing in it can make it read as something else, or
// look like another address than the one it is.
bool IsPlainWebAddress(std::u16string_view address);

} // namespace tavbl
