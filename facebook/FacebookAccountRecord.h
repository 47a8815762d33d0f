#pragma once
#include "FacebookAccount.h"

// The text form of an account: every field followed by ";;", the flag as "1" or nothing.
// There is no escaping, so a field holding ";;" does not read back unchanged.
std::u16string SerializeFacebookAccount(const FacebookAccount& account);

// The inverse. Fields after the last separator are empty; the flag is set only by "1".
FacebookAccount ParseFacebookAccount(const std::u16string& text);
