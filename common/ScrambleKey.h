#pragma once
// The key of the account-record scramblers: the setting "ScrambleKey" under the program root
// "Software\TAV\TavTwitter\8.0" (current user). Its built-in default must never change:
// records stored with it are read back with it.
#include <cstddef>
#include <string>

constexpr size_t kScrambleKeyUnits = 14;

// The setting when it holds exactly 14 units, else the built-in default.
std::u16string ScrambleKey();
