#pragma once
#include "TwitterAccount.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// The stored form of one account: its fields joined by ";;" as UTF-16LE, scrambled with
// the shared scramble key. There is no escaping, so a field holding ";;" (or ending in ';')
// does not read back unchanged.
std::vector<uint8_t> EncodeTwitterAccount(const TwitterAccount& account);

// Fills the account from a stored record: 0, or -1 for an empty or damaged record (fewer
// than six separators), which leaves the account as it was. An empty stored field keeps
// the account's old value; the pin always comes back empty.
int DecodeTwitterAccount(const uint8_t* bytes, size_t size, TwitterAccount& account);
