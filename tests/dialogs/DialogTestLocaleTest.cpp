// Dialog tests run in the locale their ctest entries set: the program's text conversions
// follow the locale's character set.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QtGlobal>

#include <langinfo.h>

namespace {

TEST(DialogTestLocale, RunsInTheLocaleItsTestEntrySets) {
    EXPECT_EQ(qgetenv("LANG"), QByteArray("C.UTF-8"));
    EXPECT_EQ(qgetenv("LC_ALL"), QByteArray("C.UTF-8"));
    // The application took the character set from the environment as it started.
    EXPECT_STREQ(nl_langinfo(CODESET), "UTF-8");
}

} // namespace
