#include "HostSettings.h"
#include "CenterOnCursorMonitor.h"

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
        SCOPED_TRACE(test.hostKind);
        EXPECT_EQ(AppRegistryPath(test.hostKind), test.appRegistry);
        EXPECT_EQ(InputMethodRegistryPath(test.hostKind), test.inputMethodRegistry);
        EXPECT_EQ(HelpBaseName(test.hostKind), test.helpBase);
    }
}

TEST(CenteredTopLeftTest, CentresOnTheWholeMonitorTruncatingTowardZero) {
    struct Case {
        RECT window;
        RECT monitor;
        LONG left;
        LONG top;
    };
    const Case cases[] = {
        {{10, 20, 410, 320}, {0, 0, 1920, 1080}, 760, 390},
        {{0, 0, 401, 301}, {0, 0, 1921, 1081}, 760, 390},
        // Monitor left of the primary: (-1921 + -1) / 2 = -961, not -962.
        {{5, 5, 406, 306}, {-1921, -1, -1, 1079}, -961 - 200, 539 - 150},
        {{-500, -500, -99, -199}, {-3, -3, 0, 0}, -1 - 200, -1 - 150},
    };
    for (const Case& test : cases) {
        const POINT topLeft = CenteredTopLeft(test.window, test.monitor);
        EXPECT_EQ(topLeft.x, test.left);
        EXPECT_EQ(topLeft.y, test.top);
    }
}

} // namespace
