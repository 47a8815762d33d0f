/*
 * Maps numeric path ids to registry key paths: the one-argument TavGetRegPath searches the
 * built-in table, the three-argument form searches any table the caller passes.
 */
#include "TavBL.h"

#include <iterator>

namespace {

constexpr _tagRegPathInfo kRegPaths[] = {
    {TAV_REGPATH_TWITTER_ACCOUNTS, u"Software\\TAV\\TavTwitter\\8.0\\TwitterAccounts"},
    {TAV_REGPATH_FACEBOOK_ACCOUNTS, u"Software\\TAV\\TavTwitter\\8.0\\FacebookAccounts"},
    {TAV_REGPATH_SUITE_LANGUAGE, u"Software\\TAV\\Common\\8.0\\Language"},
};

} // namespace

const char16_t* TavGetRegPath(int id) {
    return TavGetRegPath(id, kRegPaths, static_cast<int>(std::size(kRegPaths)));
}

const char16_t* TavGetRegPath(int id, const _tagRegPathInfo* table, int rowCount) {
    // A null table or a count of zero or less finds nothing, and if ids repeat the first row wins.
    for (int row = 0; table && row < rowCount; ++row) {
        if (table[row].id == id) {
            return table[row].path;
        }
    }
    return nullptr;
}
