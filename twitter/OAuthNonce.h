#pragma once

#include <cstdint>
#include <string>

// The nonce for a request signed at the given second: the second's decimal digits followed by
// one to three lower-case hex digits of a number below 1000. The number comes from a generator
// seeded once per process, and no number repeats within one second until all 1000 are used, so
// two requests signed in the same second never share a nonce.
std::string MakeOAuthNonce(std::int64_t secondsSinceEpoch);
