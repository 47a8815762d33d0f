/*
 * Writes named string and DWORD values under the current user's registry, either in the program's
 * root key or in its Services subkey. A write that reports failure becomes a std::runtime_error.
 */
#include "ServiceSettingsWriter.h"

#include <TavBL.h>

#include <stdexcept>

namespace {

constexpr char16_t kProgramRoot[] = u"Software\\TAV\\TavTwitter\\8.0";
// The Services key is the root key path plus "\\Services".
const std::u16string kServices = std::u16string(kProgramRoot) + u"\\Services";

// Turns a zero result into an exception, so a test stops rather than run against settings that
// were never written.
void Check(BOOL written) {
    if (!written) {
        throw std::runtime_error("cannot write a setting");
    }
}

} // namespace

void WriteServiceString(const std::u16string& name, const std::u16string& value) {
    CTavRegistry registry(kServices.c_str(), HKEY_CURRENT_USER, 0);
    Check(registry.WriteStringValue(nullptr, name.c_str(), value.c_str()));
}

void WriteServiceDword(const std::u16string& name, DWORD value) {
    CTavRegistry registry(kServices.c_str(), HKEY_CURRENT_USER, 0);
    Check(registry.WriteDwordValue(nullptr, name.c_str(), value));
}

void WriteProgramString(const std::u16string& name, const std::u16string& value) {
    CTavRegistry registry(kProgramRoot, HKEY_CURRENT_USER, 0);
    Check(registry.WriteStringValue(nullptr, name.c_str(), value.c_str()));
}
