/*
 * Gives each object its own fresh directory as XDG_CONFIG_HOME and, on destruction, restores the
 * variable's earlier value or its absence before deleting the directory. RegistryKeyFile reads
 * XDG_CONFIG_HOME at call time, so it points into whichever home is current.
 */
#include "TempConfigHome.h"

#include "TavBL.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

TempConfigHome::TempConfigHome() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tav-config-XXXXXX").string();
    // mkdtemp rewrites the XXXXXX in place, so pattern holds the created path afterwards.
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot create a temporary config home");
    }
    path_ = pattern;
    if (const char* previous = std::getenv("XDG_CONFIG_HOME")) {
        previous_ = previous;
        hadPrevious_ = true;
    }
    setenv("XDG_CONFIG_HOME", path_.c_str(), 1);
}

TempConfigHome::~TempConfigHome() {
    if (hadPrevious_) {
        setenv("XDG_CONFIG_HOME", previous_.c_str(), 1);
    } else {
        unsetenv("XDG_CONFIG_HOME");
    }
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::filesystem::path RegistryKeyFile(int pathId) {
    std::string relative;
    // Each UTF-16 unit is cut to one byte and each backslash becomes a slash, so a key path "A\B"
    // maps to "A/B".
    for (const char16_t unit : std::u16string(TavGetRegPath(pathId))) {
        relative += unit == u'\\' ? '/' : static_cast<char>(unit);
    }
    return std::filesystem::path(std::getenv("XDG_CONFIG_HOME")) / "TAV" / relative / ".values";
}
