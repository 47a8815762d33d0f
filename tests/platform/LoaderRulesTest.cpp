// The library table and the PATH edit, as tables of cases.
#include "CommonPath.h"
#include "LibraryTable.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using namespace tavloader;
using testing::Contains;

struct NameCase {
    const char* fileName;
    const char* tableName; // null: not in the table
};

TEST(LibraryTable, NamesAreFoundWithoutRegardToCase) {
    const NameCase cases[] = {
        {"libTavBL80.so", "libTavBL80.so"},
        {"LIBTAVBL80.SO", "libTavBL80.so"},
        {"libtavatlext80.so", "libTavAtlExt80.so"},
        {"libTavIMM80.so", "libTavIMM80.so"},
        {"libTavWebBrowser.so", "libTavWebBrowser.so"},
        {"libTavBL80", nullptr},
        {"libTavBL80.so.1", nullptr},
        {"", nullptr},
        {"libc.so.6", nullptr},
    };
    for (const NameCase& test : cases) {
        const int id = IdOfName(test.fileName);
        if (test.tableName) {
            EXPECT_EQ(LibraryFileName(id), test.tableName) << test.fileName;
        } else {
            EXPECT_EQ(id, 0) << test.fileName;
        }
    }
}

TEST(LibraryTable, BaseLibraryIsRowSevenAndTheProbe) {
    EXPECT_EQ(IdOfName("libTavBL80.so"), 7);
    EXPECT_EQ(kProbeLibraryId, 7);
}

TEST(LibraryTable, FrameworkAndInputMethodNeedTheirLibrariesFirst) {
    const int inputMethod = IdOfName("libTavIMM80.so");
    EXPECT_THAT(LibraryDependencies(IdOfName("libTavAtlExt80.so")), Contains(7));
    EXPECT_THAT(LibraryDependencies(IdOfName("libTavAtlExt80.so")), Contains(inputMethod));
    EXPECT_THAT(LibraryDependencies(inputMethod), Contains(7));
}

TEST(LibraryTable, IdsOutsideTheTableNameNothing) {
    for (const int id : {0, -1, kLibraryCount + 1}) {
        EXPECT_EQ(LibraryFileName(id), "") << id;
        EXPECT_TRUE(LibraryDependencies(id).empty()) << id;
    }
    EXPECT_FALSE(LibraryFileName(kLibraryCount).empty());
}

struct PathCase {
    const char* path;
    std::optional<std::string> updated; // nothing: PATH stays as it is
};

TEST(PathWithFirstEntry, MovesOrPutsTheDirectoryFirst) {
    const std::string dir = "/opt/tav/TavSNS/../Common80/";
    const PathCase cases[] = {
        {"/usr/bin:/bin", dir + ":/usr/bin:/bin"},
        {"/opt/tav/TavSNS/../Common80/:/usr/bin", std::nullopt},
        {"/opt/tav/TavSNS/../Common80/", std::nullopt},
        {"/usr/bin:/opt/tav/TavSNS/../Common80/:/bin", dir + ":/usr/bin:/bin"},
        // The last entry goes with the separator before it: a trailing ':' would add the
        // working directory.
        {"/usr/bin:/opt/tav/TavSNS/../Common80/", dir + ":/usr/bin"},
        // Only the first copy moves.
        {"/a:/opt/tav/TavSNS/../Common80/:/b:/opt/tav/TavSNS/../Common80/",
         dir + ":/a:/b:/opt/tav/TavSNS/../Common80/"},
        // Whole entries only: a longer entry holding the text is a different folder.
        {"/usr/bin:/x/opt/tav/TavSNS/../Common80/:/bin",
         dir + ":/usr/bin:/x/opt/tav/TavSNS/../Common80/:/bin"},
        {"/opt/tav/TavSNS/../Common80/x:/bin", dir + ":/opt/tav/TavSNS/../Common80/x:/bin"},
        {"/opt/tav/TavSNS/../Common80:/bin", dir + ":/opt/tav/TavSNS/../Common80:/bin"},
        // Empty and relative entries name the working directory: they go.
        {"/usr/bin::/bin", dir + ":/usr/bin:/bin"},
        {"/usr/bin:.:bin:/bin:", dir + ":/usr/bin:/bin"},
        {":/opt/tav/TavSNS/../Common80/", dir},
        {"", dir},
    };
    for (const PathCase& test : cases) {
        EXPECT_EQ(PathWithFirstEntry(test.path, dir), test.updated) << test.path;
    }
}

// A folder PATH cannot hold is not added: its ':' would split it into entries of which the
// later ones are relative.
TEST(PathWithFirstEntry, FoldersPathCannotHoldAreLeftOut) {
    const struct {
        const char* directory;
        const char* path;
        std::optional<std::string> updated;
    } cases[] = {
        {"/opt/a:b/Common80/", "/usr/bin:/bin", std::nullopt},
        {"/opt/a:b/Common80/", "/usr/bin:.:/bin", "/usr/bin:/bin"},
        {"Common80/", "/usr/bin", std::nullopt},
        {"", "/usr/bin::", "/usr/bin"},
        // Nothing left: the system's default, never an empty PATH (the working directory).
        {"/opt/a:b/", ".", DefaultSearchPath()},
        {"/opt/a:b/", "", DefaultSearchPath()},
    };
    for (const auto& test : cases) {
        EXPECT_EQ(PathWithFirstEntry(test.path, test.directory), test.updated)
            << test.directory << " in " << test.path;
    }
    EXPECT_TRUE(DefaultSearchPath().starts_with('/'));
    EXPECT_EQ(DefaultSearchPath().find("::"), std::string::npos);
}

} // namespace
