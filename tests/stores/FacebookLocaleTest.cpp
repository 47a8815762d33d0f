/*
 * Checks UseEnglishFacebookLocale against the suite language stored under LCID and the locale in
 * the environment. Per the cases, 1042 and 1033 decide whatever the locale says; with no LCID or
 * with 1036, ko_KR gives false and the other locales true.
 */
#include "FacebookAccountLocale.h"
#include "PrivateRegistry.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// Each case sets only LC_ALL, so LC_ALL, LC_MESSAGES and LANG are saved and cleared first and
// restored after.
class FacebookLocaleTest : public PrivateRegistryTest {
protected:
    void SetUp() override {
        PrivateRegistryTest::SetUp();
        for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
            if (const char* value = getenv(name)) {
                saved_.emplace_back(name, value);
            }
            unsetenv(name);
        }
    }
    void TearDown() override {
        // The test sets LC_ALL even when there was none to restore, so it is cleared before the
        // saved values go back.
        unsetenv("LC_ALL");
        for (const auto& [name, value] : saved_) {
            setenv(name.c_str(), value.c_str(), 1);
        }
        PrivateRegistryTest::TearDown();
    }

private:
    std::vector<std::pair<std::string, std::string>> saved_;
};

TEST_F(FacebookLocaleTest, SuiteLanguageDecidesAndUserLocaleBreaksTheTie) {
    struct Case {
        std::optional<DWORD> suiteLanguage;
        const char* userLocale;
        bool english;
    };
    const Case cases[] = {
        {1042, "en_US.UTF-8", false},         {1033, "ko_KR.UTF-8", true},
        {std::nullopt, "ko_KR.UTF-8", false}, {std::nullopt, "fr_FR.UTF-8", true},
        {1036, "ko_KR.UTF-8", false},         {1036, "fr_FR.UTF-8", true},
    };
    for (const Case& c : cases) {
        CTavRegistry registry(TavGetRegPath(TAV_REGPATH_SUITE_LANGUAGE), HKEY_CURRENT_USER, 0);
        if (c.suiteLanguage) {
            ASSERT_TRUE(registry.WriteDwordValue(nullptr, u"LCID", *c.suiteLanguage));
        } else {
            // The case needs no suite language; the result is not checked, as the value may
            // already be absent.
            registry.DeleteValue(nullptr, u"LCID");
        }
        setenv("LC_ALL", c.userLocale, 1);
        EXPECT_EQ(UseEnglishFacebookLocale(), c.english)
            << c.userLocale << " " << c.suiteLanguage.value_or(0);
    }
}

} // namespace
