/*
 * Chooses between the English and the Korean Facebook sign-in. It reads the suite's LCID from the
 * registry first and falls back to the user locale's abbreviated language name.
 */
#include "FacebookAccountLocale.h"

#include "TavBL.h"

#include <string_view>

namespace {

constexpr DWORD kKorean = 1042;
constexpr DWORD kEnglishUnitedStates = 1033;

DWORD SuiteLanguage() {
    const char16_t* path = TavGetRegPath(TAV_REGPATH_SUITE_LANGUAGE);
    CTavRegistry registry(0);
    DWORD lcid = 0;
    if (path == nullptr || !registry.SetRegistryKey(path, HKEY_CURRENT_USER) ||
        !registry.GetDwordValue(nullptr, u"LCID", lcid)) {
        // Any failure gives 0, which goes to the user-locale test.
        return 0;
    }
    return lcid;
}

bool UserLocaleIsKorean() {
    char16_t language[4] = {};
    TavGetLocaleInfo(TavGetUserLCID(), LOCALE_SABBREVLANGNAME, language, 4);
    // Forces the end after three units, so the name compares as, say, "KOR".
    language[3] = u'\0';
    return std::u16string_view(language) == u"KOR";
}

} // namespace

bool UseEnglishFacebookLocale() {
    switch (SuiteLanguage()) {
    case kKorean:
        return false;
    case kEnglishUnitedStates:
        return true;
    default:
        // Any other suite language, or none, uses English unless the user's locale is Korean.
        return !UserLocaleIsKorean();
    }
}
