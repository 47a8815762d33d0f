#pragma once
// Keeps every stored account of the service, adds `account` after them and makes it
// current, all under the list's lock so a save by another instance meanwhile is not lost.
// Returns the new account's index, or -1 with nothing written when the stored list cannot
// be read whole (writing then could drop accounts) or the write fails.
template <typename Flow> int AddAccountAsCurrent(const typename Flow::Account& account);
