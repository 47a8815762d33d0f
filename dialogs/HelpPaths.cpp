/*
 * Holds the help paths in one function-local static: StoreHelpPaths replaces them, and both
 * getters return references into that same object.
 */
#include "HelpPaths.h"

namespace {

HelpPaths& StoredHelpPaths() {
    static HelpPaths paths;
    return paths;
}

} // namespace

void StoreHelpPaths(HelpPaths paths) {
    StoredHelpPaths() = std::move(paths);
}

const std::u16string& HelpFilePath() {
    return StoredHelpPaths().helpFile;
}

const std::u16string& ContextHelpPath() {
    return StoredHelpPaths().contextHelp;
}
