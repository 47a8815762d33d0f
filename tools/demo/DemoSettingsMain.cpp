// Writes service settings (string values) into the current user's registry, so the demo
// can point the program at the stand-in services through the same store the program reads.
//
//     tav-demo-settings NAME=VALUE...
#include "TextConversion.h"

#include <TavBL.h>

#include <cstdio>
#include <string>

namespace {

constexpr char16_t kServicesKey[] = u"Software\\TAV\\TavTwitter\\8.0\\Services";

bool WriteSetting(CTavRegistry& registry, const std::string& assignment) {
    const size_t equals = assignment.find('=');
    std::u16string name;
    std::u16string value;
    if (equals == std::string::npos || equals == 0 ||
        !Utf8ToWide(assignment.substr(0, equals), name) ||
        !Utf8ToWide(assignment.substr(equals + 1), value)) {
        std::fprintf(stderr, "tav-demo-settings: not NAME=VALUE: %s\n", assignment.c_str());
        return false;
    }
    if (!registry.WriteStringValue(nullptr, name.c_str(), value.c_str())) {
        std::fprintf(stderr, "tav-demo-settings: cannot write %s\n", assignment.c_str());
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: tav-demo-settings NAME=VALUE...\n");
        return 2;
    }
    CTavRegistry registry(kServicesKey, HKEY_CURRENT_USER, 0);
    for (int i = 1; i < argc; ++i) {
        if (!WriteSetting(registry, argv[i])) {
            return 1;
        }
    }
    return 0;
}
