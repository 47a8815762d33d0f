#pragma once
#include "TavWinTypes.h"

namespace tavbl {

// The language module last published with TavSetResourceInstance, or null.
HINSTANCE PublishedResourceModule();

} // namespace tavbl
