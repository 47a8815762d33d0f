#pragma once
#include "TwitterAccount.h"

// Keeps every stored account, adds `account` after them and makes it current, all under
// the list's lock so a save by another instance meanwhile is not lost. Returns the new
// account's index, or -1 with nothing written when the stored list cannot be read whole
// (writing then could drop accounts) or the write fails.
int AddTwitterAccountAsCurrent(const TwitterAccount& account);
