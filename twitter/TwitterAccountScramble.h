#pragma once
#include <string>

// The Twitter store's own scrambling of a record of n units: 14 passes, each an XOR with
// the key rotated by pass + n and a byte swap of every unit. Covers only the record's own
// units.
void ScrambleTwitterRecord(std::u16string& units, const std::u16string& key);
void UnscrambleTwitterRecord(std::u16string& units, const std::u16string& key);
