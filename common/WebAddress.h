#pragma once
// Whether an address that a peer sent back may go into a post or be opened.
#include <string_view>

// An http or https address (scheme in any case) with something after "//" and no blank,
// control character (C0, DEL, C1) or direction control: such text would hide another
// address, split the post's line or reorder what the user reads.
bool IsPlainWebAddress(std::u16string_view address);
