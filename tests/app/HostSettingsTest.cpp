/*
 * Checks the three host-dependent paths for each host kind: kinds 1 to 3 each have their own
 * product keys and help name, and 0, 4 and -1 all get the shared fallback keys with an empty help
 * name.
 */
#include "HostSettings.h"

#include <gtest/gtest.h>

namespace {

struct HostKindCase {
    int hostKind;
    std::u16string appRegistry;
    std::u16string inputMethodRegistry;
    std::u16string helpBase;
};

TEST(HostSettingsTest, PathsByHostKind) {
    const HostKindCase cases[] = {
        {1, u"Software\\TAV\\Quill\\8.0\\QuillFrame", u"Software\\TAV\\Quill\\8.0\\Qim", u"quill"},
        {2, u"Software\\TAV\\Easel\\8.0\\EaselFrame", u"Software\\TAV\\Easel\\8.0\\Qim", u"easel"},
        {3, u"Software\\TAV\\Ledger\\8.0\\LedgerFrame", u"Software\\TAV\\Ledger\\8.0\\Qim",
         u"ledger"},
        {0, u"Software\\TAV\\TavTwitter\\8.0", u"Software\\TAV\\Quill\\8.0\\Qim", u""},
        {4, u"Software\\TAV\\TavTwitter\\8.0", u"Software\\TAV\\Quill\\8.0\\Qim", u""},
        {-1, u"Software\\TAV\\TavTwitter\\8.0", u"Software\\TAV\\Quill\\8.0\\Qim", u""},
    };
    for (const HostKindCase& test : cases) {
        // Tags each failure with its host kind, since one test walks all rows.
        SCOPED_TRACE(test.hostKind);
        EXPECT_EQ(AppRegistryPath(test.hostKind), test.appRegistry);
        EXPECT_EQ(InputMethodRegistryPath(test.hostKind), test.inputMethodRegistry);
        EXPECT_EQ(HelpBaseName(test.hostKind), test.helpBase);
    }
}

} // namespace
