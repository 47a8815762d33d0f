#pragma once
// Natural order for list sorting: at the first position where both texts show a decimal
// digit, the longer digit run is the greater text ("file9" < "file10", "007" > "10"); with
// runs of equal length the rest decides unit by unit. Results: -1, 0 or 1.
#include <string>

int CompareNatural(const std::u16string& a, const std::u16string& b);
// The same on copies with ASCII A-Z lowered (the C-locale lowering rule).
int CompareNaturalNoCase(const std::u16string& a, const std::u16string& b);
