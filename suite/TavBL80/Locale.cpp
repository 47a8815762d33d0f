/*
 * Maps the POSIX messages locale to Windows language ids through a fixed table, and answers
 * abbreviation and resource-extension queries from the same table.
 */
#include "TavBL.h"
#include "TextBuffers.h"

#include <cstdlib>
#include <string>
#include <string_view>

namespace {

constexpr DWORD kEnglishUnitedStates = 1033;
constexpr DWORD kKorean = 1042;

struct LocaleRow {
    std::string_view name; // language_TERRITORY, or a bare language as its usual country
    DWORD lcid;
    std::u16string_view abbreviation;
};

constexpr LocaleRow kLocales[] = {
    {"ko_KR", 1042, u"KOR"}, {"en_US", 1033, u"ENU"}, {"en_GB", 2057, u"ENG"},
    {"fr_FR", 1036, u"FRA"}, {"de_DE", 1031, u"DEU"}, {"ja_JP", 1041, u"JPN"},
    {"zh_CN", 2052, u"CHS"}, {"zh_TW", 1028, u"CHT"}, {"es_ES", 3082, u"ESN"},
    {"it_IT", 1040, u"ITA"}, {"pt_BR", 1046, u"PTB"}, {"ru_RU", 1049, u"RUS"},
    {"ko", 1042, {}},        {"en", 1033, {}},        {"fr", 1036, {}},
    {"de", 1031, {}},        {"ja", 1041, {}},        {"zh", 2052, {}},
    {"es", 3082, {}},        {"it", 1040, {}},        {"pt", 1046, {}},
    {"ru", 1049, {}},
};

// The locale that decides the language of messages, as the C library would choose it.
std::string_view MessagesLocale() {
    // The first non-empty of these wins, empty values being skipped.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value && *value) {
            return value;
        }
    }
    return "C";
}

DWORD SuiteLanguage() {
    CTavRegistry key(TavGetRegPath(TAV_REGPATH_SUITE_LANGUAGE), HKEY_CURRENT_USER, 0);
    DWORD lcid = 0;
    // A missing or zero LCID in the suite's registry key falls back to the user's locale.
    if (key.GetDwordValue(nullptr, u"LCID", lcid) && lcid != 0) {
        return lcid;
    }
    return TavGetUserLCID();
}

} // namespace

DWORD TavGetUserLCID() {
    std::string_view locale = MessagesLocale();
    // Codeset and modifier are cut: ko_KR.UTF-8 becomes ko_KR, de_AT@euro becomes de_AT.
    locale = locale.substr(0, locale.find_first_of(".@"));
    // The full name is tried before the bare language: de_AT matches no row, then de gives 1031; C
    // matches neither and gives 1033.
    for (const std::string_view candidate : {locale, locale.substr(0, locale.find('_'))}) {
        for (const LocaleRow& row : kLocales) {
            if (row.name == candidate) {
                return row.lcid;
            }
        }
    }
    return kEnglishUnitedStates;
}

int TavGetLocaleInfo(DWORD lcid, DWORD type, char16_t* buffer, int units) {
    if (type != LOCALE_SABBREVLANGNAME) {
        return 0;
    }
    for (const LocaleRow& row : kLocales) {
        // Bare-language rows carry no abbreviation and are passed over.
        if (row.lcid != lcid || row.abbreviation.empty()) {
            continue;
        }
        // Counts the terminator: KOR needs 4; units of 0 asks for this size alone.
        const int needed = static_cast<int>(row.abbreviation.size()) + 1;
        if (units == 0) {
            return needed;
        }
        return tavbl::CopyToBuffer(row.abbreviation, buffer, units) ? needed : 0;
    }
    return 0;
}

BOOL TavGetResourceExt(DWORD languageId, char16_t* buffer, int units) {
    // 0xFFFF selects the suite's configured language.
    const DWORD lcid = languageId == 0xFFFF ? SuiteLanguage() : languageId;
    // Only Korean yields KOR; every other language maps to ENU.
    return tavbl::CopyToBuffer(lcid == kKorean ? u"KOR" : u"ENU", buffer, units) ? TRUE : FALSE;
}

BOOL TavCheckTavsuitePackage() {
    CTavRegistry key(u"Software\\TAV\\Shared\\Common8.0", HKEY_LOCAL_MACHINE, 0);
    // installed starts at 1 and the read's result is not checked.
    DWORD installed = 1;
    key.GetDwordValue(nullptr, u"TavsuitePackage", installed);
    return installed != 0 ? TRUE : FALSE;
}
