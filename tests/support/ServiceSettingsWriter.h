#pragma once
// Writes the service settings that the program reads (current user's registry).
#include <TavWinTypes.h>

#include <string>

void WriteServiceString(const std::u16string& name, const std::u16string& value);
void WriteServiceDword(const std::u16string& name, DWORD value);
void WriteProgramString(const std::u16string& name, const std::u16string& value);
