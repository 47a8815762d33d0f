/*
 * Tests path handling: expanding ${Name} folder variables with either separator, creating folder
 * chains, finding a localized sibling of a file, and taking display names from paths. The Paths
 * fixture's Absolute turns a refusal into the text "<refused>", so success and failure compare the
 * same way.
 */
#include "TavBL.h"
#include "TestEnvironment.h"
#include "TestText.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

class Paths : public TestHome {
protected:
    std::u16string Absolute(const char16_t* path) {
        char16_t out[260] = {};
        return TavPathToAbsolute(path, out, 260) ? out : u"<refused>";
    }
};

TEST_F(Paths, FolderVariablesExpandWithEitherSeparator) {
    setenv("TMPDIR", "/var/tmp", 1);
    const std::string data = (home_ / "data").string();
    const std::string home = home_.string();
    // Variable names match regardless of case; UserData is the data folder plus TAV, and
    // backslashes become slashes.
    EXPECT_EQ(Absolute(u"${UserData}\\Office\\Recent\\"), Widen(data + "/TAV/Office/Recent/"));
    EXPECT_EQ(Absolute(u"${userdata}/x"), Widen(data + "/TAV/x"));
    EXPECT_EQ(Absolute(u"${Temp}\\a"), u"/var/tmp/a");
    EXPECT_EQ(Absolute(u"${Home}"), Widen(home));
    EXPECT_EQ(Absolute(u"${Documents}\\report.txt"), Widen(home + "/Documents/report.txt"));
    EXPECT_EQ(Absolute(u"/plain\\path"), u"/plain/path");
    // An unknown variable or an unclosed brace is refused.
    EXPECT_EQ(Absolute(u"${Nowhere}\\a"), u"<refused>");
    EXPECT_EQ(Absolute(u"${UserData"), u"<refused>");

    unsetenv("XDG_DATA_HOME");
    // Without XDG_DATA_HOME, UserData falls back to .local/share under the home folder.
    EXPECT_EQ(Absolute(u"${UserData}"), Widen(home + "/.local/share/TAV"));

    std::filesystem::create_directories(home_ / "config");
    // Documents is read from user-dirs.dirs, with $HOME replaced by the home folder.
    std::ofstream(home_ / "config/user-dirs.dirs")
        << "# written by xdg-user-dirs-update\nXDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n";
    EXPECT_EQ(Absolute(u"${Documents}"), Widen(home + "/Dokumente"));

    char16_t tiny[8] = {};
    // Eight units cannot hold the expanded path, so the call fails.
    EXPECT_FALSE(TavPathToAbsolute(u"${UserData}", tiny, 8));
}

TEST_F(Paths, CreateMakesTheWholeFolderChain) {
    EXPECT_TRUE(TavPathCreate(u"${UserData}\\Office\\Recent\\"));
    EXPECT_TRUE(std::filesystem::is_directory(home_ / "data/TAV/Office/Recent"));
    // Creating a chain that already exists still succeeds.
    EXPECT_TRUE(TavPathCreate(u"${UserData}\\Office\\Recent\\"));
    EXPECT_FALSE(TavPathCreate(u"${Nowhere}\\x"));
}

TEST_F(Paths, LanguageFileIsTheLocalizedSiblingWhenItExists) {
    setenv("LANG", "ko_KR.UTF-8", 1);
    std::filesystem::create_directories(home_ / "Help/KOR");
    std::ofstream(home_ / "Help/KOR/quill.CHM") << "help";
    const std::string help = home_.string() + "\\Help\\";
    char16_t out[260] = {};

    // In a Korean locale, the KOR subfolder copy exists, so its path is returned; tavctx.CHM has
    // no copy and stays as given, and an English locale leaves quill.CHM unchanged.
    ASSERT_TRUE(TavPathToLangFilePath(Widen(help + "quill.CHM").c_str(), out, 260, 0));
    EXPECT_EQ(std::u16string(out), Widen(help + "KOR\\quill.CHM"));

    ASSERT_TRUE(TavPathToLangFilePath(Widen(help + "tavctx.CHM").c_str(), out, 260, 0));
    EXPECT_EQ(std::u16string(out), Widen(help + "tavctx.CHM"));

    setenv("LANG", "en_US.UTF-8", 1);
    ASSERT_TRUE(TavPathToLangFilePath(Widen(help + "quill.CHM").c_str(), out, 260, 0));
    EXPECT_EQ(std::u16string(out), Widen(help + "quill.CHM"));
}

TEST(FileInfo, DisplayNameIsTheLastPathComponent) {
    struct Case {
        const char16_t* path;
        std::u16string name;
    };
    const Case cases[] = {
        {u"/home/u/Pictures/cat.png", u"cat.png"},
        {u"C:\\docs\\report.docx", u"report.docx"},
        {u"/home/u/folder/", u"folder"},
        {u"plain", u"plain"},
    };
    for (const Case& c : cases) {
        SHFILEINFOW info{};
        EXPECT_NE(TavSHGetFileInfo(c.path, 0, &info, sizeof info, SHGFI_PIDL | SHGFI_DISPLAYNAME),
                  0u);
        EXPECT_EQ(std::u16string(info.szDisplayName), c.name);
    }
    const std::u16string longName = u"/" + std::u16string(400, u'n');
    SHFILEINFOW info{};
    TavSHGetFileInfo(longName.c_str(), 0, &info, sizeof info, SHGFI_DISPLAYNAME);
    // A 400-unit name is cut to 259 units, leaving room for the terminator.
    EXPECT_EQ(std::u16string(info.szDisplayName), std::u16string(259, u'n'));
    // A null path gives 0.
    EXPECT_EQ(TavSHGetFileInfo(nullptr, 0, &info, sizeof info, SHGFI_DISPLAYNAME), 0u);
}

} // namespace
