/*
 * Tests language modules opened by TavLoadLibrary from files such as TavTwitter.ENU and
 * TavTwitter.KOR. TavLoadResourceString serves strings by id, TavFindResource returns dialogs and
 * bitmaps as raw bytes, and TavFindScaledBitmap picks a bitmap by drawing scale. Missing ids, null
 * handles and foreign pointers give an empty string or false. A missing language file falls back
 * to English, and relative names resolve beside the executable. LoadedModule frees its handle at
 * scope exit; the last tests check that handles stay apart and that modules freed at exit, or
 * never freed, cause no trouble.
 */
#include "TavBL.h"

#include <gtest/gtest.h>

#include <QImage>

#include <filesystem>
#include <string>

namespace {

// Widens each byte to one UTF-16 unit, which is enough for ASCII paths.
std::u16string ModulePath(const char* name) {
    const std::string path = std::string(TAV_TEST_MODULE_DIR) + "/" + name;
    return std::u16string(path.begin(), path.end());
}

struct LoadedModule {
    explicit LoadedModule(const std::u16string& path) : handle(TavLoadLibrary(path.c_str())) {}
    ~LoadedModule() { TavFreeLibrary(handle); }
    HINSTANCE handle;
};

TEST(LanguageModule, BothLanguagesServeStringsDialogsAndBitmaps) {
    struct Case {
        const char* file;
        std::u16string waitText;
        const char* okCaption;
    };
    const Case cases[] = {
        {"TavTwitter.ENU", u"Working. Please wait...", "<string>OK</string>"},
        {"TavTwitter.KOR", u"작업 중입니다. 잠시 기다려 주십시오...", "<string>확인</string>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        LoadedModule module(ModulePath(c.file));
        ASSERT_NE(module.handle, nullptr);
        EXPECT_EQ(TavLoadResourceString(module.handle, 61001), c.waitText);

        std::string dialog;
        // The dialog comes back as text, searched for the localized OK caption element and a
        // control named 10038.
        ASSERT_TRUE(TavFindResource(module.handle, u"DIALOG", 428, dialog));
        EXPECT_NE(dialog.find(c.okCaption), std::string::npos);
        EXPECT_NE(dialog.find("name=\"10038\""), std::string::npos);

        std::string bitmap;
        ASSERT_TRUE(TavFindResource(module.handle, u"BITMAP", 9999, bitmap));
        const QImage image = QImage::fromData(reinterpret_cast<const uchar*>(bitmap.data()),
                                              static_cast<int>(bitmap.size()));
        // A 16 by 16 image is the drawing for scale 1.
        EXPECT_EQ(image.size(), QSize(16, 16));
    }
}

TEST(LanguageModule, BitmapsByTheScaleTheyAreDrawnFor) {
    LoadedModule module(ModulePath("TavTwitter.KOR"));
    struct Case {
        UINT id;
        int scale;
        int side; // 0: no such drawing
    };
    // Id 9999 has drawings for scales 1 (16 px) and 2 (32 px) only; scales 3 and 0, and id 999,
    // find nothing.
    for (const Case& c : {Case{9999, 1, 16}, Case{9999, 2, 32}, Case{9999, 3, 0}, Case{9999, 0, 0},
                          Case{999, 2, 0}}) {
        SCOPED_TRACE(testing::Message() << c.id << " at " << c.scale);
        std::string bytes;
        ASSERT_EQ(TavFindScaledBitmap(module.handle, c.id, c.scale, bytes) != FALSE, c.side > 0);
        if (c.side > 0) {
            const QImage image = QImage::fromData(reinterpret_cast<const uchar*>(bytes.data()),
                                                  static_cast<int>(bytes.size()));
            EXPECT_EQ(image.size(), QSize(c.side, c.side));
        }
    }
    std::string bytes;
    // A null module handle finds nothing.
    EXPECT_FALSE(TavFindScaledBitmap(nullptr, 9999, 2, bytes));
}

TEST(LanguageModule, MissingResourcesAndHandlesGiveNothing) {
    LoadedModule module(ModulePath("TavTwitter.ENU"));
    std::string bytes;
    EXPECT_FALSE(TavFindResource(module.handle, u"DIALOG", 1, bytes));
    EXPECT_FALSE(TavFindResource(module.handle, u"ICON", 9999, bytes));
    // Only the whole id before the extension names a bitmap (the module holds 9999.png).
    EXPECT_FALSE(TavFindResource(module.handle, u"BITMAP", 999, bytes));
    EXPECT_FALSE(TavFindResource(module.handle, u"BITMAP", 99999, bytes));
    EXPECT_EQ(TavLoadResourceString(module.handle, 1), u"");
    int notAModule = 0;
    // A pointer to an int rather than a module handle is rejected.
    EXPECT_FALSE(TavFindResource(&notAModule, u"DIALOG", 428, bytes));
    EXPECT_EQ(TavLoadResourceString(nullptr, 61001), u"");
}

TEST(LanguageModule, MissingModuleFallsBackToEnglish) {
    // No XYZ file exists, yet a handle is returned and it serves the English strings.
    LoadedModule module(ModulePath("TavTwitter.XYZ"));
    ASSERT_NE(module.handle, nullptr);
    EXPECT_EQ(TavLoadResourceString(module.handle, 61001), u"Working. Please wait...");

    // A missing file named by absolute path gets no fallback and gives null.
    EXPECT_EQ(TavLoadLibrary(u"/nonexistent/TavTwitter.KOR"), nullptr);
}

TEST(LanguageModule, RelativeNamesResolveBesideTheProgram) {
    // Reading /proc/self/exe finds the executable's folder, so this test needs Linux.
    const auto programDir = std::filesystem::read_symlink("/proc/self/exe").parent_path();
    const auto beside = programDir / "TavBlProbe.ENU";
    // The Korean module is copied under an ENU name, so Korean text proves which file was read.
    std::filesystem::copy_file(std::string(TAV_TEST_MODULE_DIR) + "/TavTwitter.KOR", beside,
                               std::filesystem::copy_options::overwrite_existing);
    {
        LoadedModule named(u"TavBlProbe.ENU");
        // No TavBlProbe.KOR exists beside the program, so this one falls back to the ENU-named
        // copy and also yields Korean text.
        LoadedModule fallback(u"TavBlProbe.KOR");
        EXPECT_EQ(TavLoadResourceString(named.handle, 61001).substr(0, 2), u"작업");
        EXPECT_EQ(TavLoadResourceString(fallback.handle, 61001).substr(0, 2), u"작업");
    }
    std::filesystem::remove(beside);
}

TEST(LanguageModule, EscapesDecodeAfterTheLookup) {
    LoadedModule module(ModulePath("TavTwitter.ENU"));
    const std::u16string about = TavLoadResourceString(module.handle, 61004);
    EXPECT_NE(about.find(u"\nCopyright \u00A9 2026"), std::u16string::npos);
}

TEST(LanguageModule, TwoModulesStayApartAndSurviveFreeingTheOther) {
    auto* english = TavLoadLibrary(ModulePath("TavTwitter.ENU").c_str());
    LoadedModule korean(ModulePath("TavTwitter.KOR"));
    TavFreeLibrary(english);
    // Freeing the English module leaves the Korean one working, and the freed handle then yields
    // an empty string.
    EXPECT_EQ(TavLoadResourceString(korean.handle, 61002), u"TavSNS");
    EXPECT_EQ(TavLoadResourceString(korean.handle, 61001).substr(0, 2), u"작업");
    EXPECT_EQ(TavLoadResourceString(english, 61001), u"");
}

// Frees, from its destructor at exit, a module a test left loaded: as a program's global
// would, after the library's own statics may have been destroyed.
struct FreedAtExit {
    ~FreedAtExit() {
        if (handle != nullptr) {
            TavFreeLibrary(handle);
        }
    }
    HINSTANCE handle = nullptr;
} freedAtExit;

TEST(LanguageModule, ModulesLeftLoadedOrFreedAtExitAreHandledWhole) {
    // The process ends with one module still loaded and one freed by a global's
    // destructor; the sanitizer run checks that neither leaks nor touches freed memory.
    const HINSTANCE keptLoaded = TavLoadLibrary(ModulePath("TavTwitter.ENU").c_str());
    // Left for freedAtExit's destructor to free.
    freedAtExit.handle = TavLoadLibrary(ModulePath("TavTwitter.KOR").c_str());
    ASSERT_NE(keptLoaded, nullptr);
    ASSERT_NE(freedAtExit.handle, nullptr);
    EXPECT_EQ(TavLoadResourceString(freedAtExit.handle, 61002), u"TavSNS");
}

} // namespace
