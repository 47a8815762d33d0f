/*
 * Tests how locale environment variables map to Windows-style locale ids and three-letter
 * abbreviations. It also covers how TavGetResourceExt picks a module extension from the suite
 * language registry value or the user locale, and the suite package check. The Locale fixture
 * builds on TestHome and clears LC_ALL, LC_MESSAGES and LANG before each test, so only the
 * variables a test sets take effect.
 */
#include "TavBL.h"
#include "TestEnvironment.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

class Locale : public TestHome {
protected:
    void SetUp() override {
        TestHome::SetUp();
        unsetenv("LC_ALL");
        unsetenv("LC_MESSAGES");
        unsetenv("LANG");
    }

    // Returns the abbreviation only when the call reports 4 units, three letters plus the
    // terminator; otherwise it returns empty.
    static std::u16string Abbreviation(DWORD lcid) {
        char16_t buffer[4] = {};
        return TavGetLocaleInfo(lcid, LOCALE_SABBREVLANGNAME, buffer, 4) == 4 ? buffer : u"";
    }

    static std::u16string ResourceExt() {
        char16_t buffer[256] = {};
        EXPECT_TRUE(TavGetResourceExt(0xFFFF, buffer, 256));
        return buffer;
    }
};

TEST_F(Locale, UserLocalesMapToIdsAndAbbreviations) {
    struct Case {
        const char* lang;
        DWORD lcid;
        std::u16string abbreviation;
    };
    const Case cases[] = {
        {"ko_KR.UTF-8", 1042, u"KOR"},
        {"en_US.UTF-8", 1033, u"ENU"},
        {"en_GB", 2057, u"ENG"},
        {"fr_FR.UTF-8", 1036, u"FRA"},
        {"de_DE@euro", 1031, u"DEU"},
        {"ja_JP.eucJP", 1041, u"JPN"},
        {"zh_CN.GB18030", 2052, u"CHS"},
        {"zh_TW.UTF-8", 1028, u"CHT"},
        {"es_ES", 3082, u"ESN"},
        {"it_IT", 1040, u"ITA"},
        {"pt_BR", 1046, u"PTB"},
        {"ru_RU.KOI8-R", 1049, u"RUS"},
        {"C", 1033, u"ENU"},
        {"POSIX", 1033, u"ENU"},
        {"C.UTF-8", 1033, u"ENU"},
        {"sw_KE", 1033, u"ENU"},
        {"ko", 1042, u"KOR"},
        {"de_AT", 1031, u"DEU"},
    };
    // The language part decides the id. A country picks a variant only where one is known: en_GB
    // gives 2057, but de_AT gives 1031. Unknown languages such as sw_KE, and C and POSIX, give
    // 1033.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lang);
        setenv("LANG", c.lang, 1);
        EXPECT_EQ(TavGetUserLCID(), c.lcid);
        EXPECT_EQ(Abbreviation(c.lcid), c.abbreviation);
    }
}

TEST_F(Locale, MessagesLocaleFollowsThePrecedenceOfTheCLibrary) {
    setenv("LANG", "de_DE.UTF-8", 1);
    setenv("LC_MESSAGES", "fr_FR.UTF-8", 1);
    EXPECT_EQ(TavGetUserLCID(), 1036u);
    setenv("LC_ALL", "ko_KR.UTF-8", 1);
    EXPECT_EQ(TavGetUserLCID(), 1042u);
    // An empty LC_ALL is skipped, so LC_MESSAGES decides again.
    setenv("LC_ALL", "", 1);
    EXPECT_EQ(TavGetUserLCID(), 1036u);
    unsetenv("LC_MESSAGES");
    unsetenv("LANG");
    // With none of the three set, the id is 1033.
    EXPECT_EQ(TavGetUserLCID(), 1033u);
}

TEST_F(Locale, AbbreviationNeedsRoomAndAKnownId) {
    char16_t small[3] = {u'x', u'x', u'x'};
    // Three units are too few and give 0; a null buffer of size 0 returns the 4 units needed.
    EXPECT_EQ(TavGetLocaleInfo(1042, LOCALE_SABBREVLANGNAME, small, 3), 0);
    EXPECT_EQ(TavGetLocaleInfo(1042, LOCALE_SABBREVLANGNAME, nullptr, 0), 4);
    char16_t buffer[4] = {};
    EXPECT_EQ(TavGetLocaleInfo(9999, LOCALE_SABBREVLANGNAME, buffer, 4), 0);
    // Any info type other than LOCALE_SABBREVLANGNAME gives 0.
    EXPECT_EQ(TavGetLocaleInfo(1042, 0x2, buffer, 4), 0);
}

TEST_F(Locale, ResourceExtensionFollowsSuiteLanguageThenUserLocale) {
    setenv("LANG", "ko_KR.UTF-8", 1);
    EXPECT_EQ(ResourceExt(), u"KOR");
    // A suite language LCID in the registry takes precedence over LANG.
    CTavRegistry language(TavGetRegPath(TAV_REGPATH_SUITE_LANGUAGE), HKEY_CURRENT_USER, 0);
    ASSERT_TRUE(language.WriteDwordValue(nullptr, u"LCID", 1033));
    EXPECT_EQ(ResourceExt(), u"ENU");
    ASSERT_TRUE(language.WriteDwordValue(nullptr, u"LCID", 1042));
    setenv("LANG", "en_US.UTF-8", 1);
    EXPECT_EQ(ResourceExt(), u"KOR");

    char16_t buffer[4] = {};
    // An explicit 1036 yields ENU, and a 3-unit buffer cannot hold KOR plus its terminator.
    EXPECT_TRUE(TavGetResourceExt(1036, buffer, 4));
    EXPECT_EQ(std::u16string(buffer), u"ENU");
    EXPECT_FALSE(TavGetResourceExt(1042, buffer, 3));
}

TEST_F(Locale, SuitePackageIsAssumedUnlessTheMachineSaysOtherwise) {
    // With no machine value the package is assumed; a value of 0 turns it off.
    EXPECT_TRUE(TavCheckTavsuitePackage());
    CTavRegistry shared(u"Software\\TAV\\Shared\\Common8.0", HKEY_LOCAL_MACHINE, 0);
    ASSERT_TRUE(shared.WriteDwordValue(nullptr, u"TavsuitePackage", 0));
    EXPECT_FALSE(TavCheckTavsuitePackage());
}

} // namespace
