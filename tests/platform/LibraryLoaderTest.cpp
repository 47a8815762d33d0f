// The loader in a program installed the way the suite installs it, run as a user would.
#include "LoaderTrees.h"
#include "TavBL.h"
#include "TestText.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

using testing::HasSubstr;
using testing::Not;

// A user's PATH with no common folder in it.
const std::string kUserPath = "PATH=/usr/bin:/bin";

// Points the system config folder at the tree's etc, before the registry object is made, then
// stores the value under Common Path in the machine-wide key, as given and unchecked.
void WriteSharedCommonPath(const LoaderTree& tree, const std::string& value) {
    setenv("TAV_SYSTEM_CONFIG_DIR", (tree.Root() + "etc").c_str(), 1);
    CTavRegistry shared(u"Software\\TAV\\Shared\\Common8.0", HKEY_LOCAL_MACHINE, 0);
    ASSERT_TRUE(shared.WriteStringValue(nullptr, u"Common Path", Widen(value).c_str()));
}

// What the test program prints when the framework library and its dependencies came from
// `directory` and were released newest first at exit.
std::string FrameworkLoadedFrom(const std::string& directory) {
    // Loaded base, IMM, AtlExt in that order; released in reverse; nothing mapped when the program
    // ends.
    return "loaded " + directory + "libTavBL80.so\n" + "loaded " + directory + "libTavIMM80.so\n" +
           "loaded " + directory + "libTavAtlExt80.so\n" + "called framework 1\n" + "released " +
           directory + "libTavAtlExt80.so\n" + "released " + directory + "libTavIMM80.so\n" +
           "released " + directory + "libTavBL80.so\n" + "mapped after exit: none\n";
}

struct PathCase {
    const char* name;
    const char* pathBefore; // {dir} stands for the common directory
    const char* pathAtMain;
};

void PrintTo(const PathCase& test, std::ostream* out) {
    *out << test.name;
}

// Replaces every "{dir}"; 5 is its length. With directory "/t/Common80/", "{dir}:/usr/bin" becomes
// "/t/Common80/:/usr/bin".
std::string WithDirectory(std::string text, const std::string& directory) {
    for (size_t at; (at = text.find("{dir}")) != std::string::npos;) {
        text.replace(at, 5, directory);
    }
    return text;
}

class PathAtMain : public testing::TestWithParam<PathCase> {};

// Whatever PATH the program starts with, main must see the common folder first and only once,
// moved forward when it was further back.
TEST_P(PathAtMain, CommonDirectoryComesFirstBeforeMainRuns) {
    LoaderTree tree;
    tree.Install("Common80", kTableLibraries);
    const std::string directory = tree.ProgramFolder() + "../Common80/";

    const ProgramRun run =
        tree.Run({}, {"PATH=" + WithDirectory(GetParam().pathBefore, directory)});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_THAT(run.out,
                HasSubstr("PATH=" + WithDirectory(GetParam().pathAtMain, directory) + "\n"));
    EXPECT_EQ(run.err, "");
}

INSTANTIATE_TEST_SUITE_P(
    Paths, PathAtMain,
    testing::Values(PathCase{"PutInFront", "/usr/bin:/bin", "{dir}:/usr/bin:/bin"},
                    PathCase{"AlreadyFirst", "{dir}:/usr/bin", "{dir}:/usr/bin"},
                    PathCase{"MovedFromFurtherBack", "/usr/bin:{dir}:/bin", "{dir}:/usr/bin:/bin"},
                    PathCase{"MovedFromTheEnd", "/usr/bin:/bin:{dir}", "{dir}:/usr/bin:/bin"}),
    [](const auto& info) { return std::string(info.param.name); });

// Each install names a folder under the tree's root and the libraries put there.
struct FolderCase {
    const char* name;
    std::vector<std::pair<std::string, std::vector<std::string>>> installs;
    const char* sharedSetting; // relative to the tree's root; null: none
    const char* expected;      // relative to the tree's root
};

void PrintTo(const FolderCase& test, std::ostream* out) {
    *out << test.name;
}

class CommonFolder : public testing::TestWithParam<FolderCase> {};

TEST_P(CommonFolder, FrameworkLoadsAfterItsDependenciesFromThere) {
    LoaderTree tree;
    for (const auto& [folder, libraries] : GetParam().installs) {
        tree.Install(folder, libraries);
    }
    if (GetParam().sharedSetting) {
        WriteSharedCommonPath(tree, tree.Root() + GetParam().sharedSetting);
    }
    // e.g. "TavSNS/../Common80/": a sibling of the program folder, spelled through it.
    const std::string directory = tree.Root() + GetParam().expected;

    const ProgramRun run = tree.Run({"framework"}, {"PATH=/usr/bin"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, "PATH=" + directory + ":/usr/bin\n" + FrameworkLoadedFrom(directory));
    EXPECT_EQ(run.err, "");
}

// The table libraries without libTavBL80.so, so a folder holding only these does not count as the
// common folder.
const std::vector<std::string> kWithoutBase = {"libTavIMM80.so", "libTavAtlExt80.so"};

// Common80 wins over Common; Common is used when Common80 lacks the base; the shared setting is
// used only when neither sibling exists.
INSTANTIATE_TEST_SUITE_P(
    Folders, CommonFolder,
    testing::Values(
        FolderCase{"Common80", {{"Common80", kTableLibraries}}, nullptr, "TavSNS/../Common80/"},
        FolderCase{
            "CommonWithoutCommon80", {{"Common", kTableLibraries}}, nullptr, "TavSNS/../Common/"},
        FolderCase{"CommonWhenCommon80LacksTheBase",
                   {{"Common80", kWithoutBase}, {"Common", kTableLibraries}},
                   nullptr,
                   "TavSNS/../Common/"},
        FolderCase{"SharedSettingWhenNeitherExists",
                   {{"shared/suite", kTableLibraries}},
                   "shared/suite",
                   "shared/suite/"},
        FolderCase{"SiblingBeforeSharedSetting",
                   {{"Common80", kTableLibraries}, {"shared/suite", kTableLibraries}},
                   "shared/suite",
                   "TavSNS/../Common80/"}),
    [](const auto& info) { return std::string(info.param.name); });

// A common folder holding ':' still gives the libraries, but stays out of PATH, which
// keeps only its absolute entries.
TEST(LibraryLoader, CommonFolderPathCannotHoldStaysOutOfPath) {
    // The folder still supplies the libraries; PATH "/usr/bin:.:" becomes "/usr/bin", dropping the
    // relative entry and the empty one.
    LoaderTree tree;
    tree.Install("shared:suite", kTableLibraries);
    WriteSharedCommonPath(tree, tree.Root() + "shared:suite");
    const std::string directory = tree.Root() + "shared:suite/";

    const ProgramRun run = tree.Run({"framework"}, {"PATH=/usr/bin:.:"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, "PATH=/usr/bin\n" + FrameworkLoadedFrom(directory));
    EXPECT_EQ(run.err, "");
}

// The plain library is found through LD_LIBRARY_PATH, and the framework base is never loaded.
TEST(LibraryLoader, LibraryOutsideTheTableIsLoadedByNameAndReleasedAtExit) {
    LoaderTree tree;
    tree.Install("Common80", kTableLibraries);
    tree.Install("plain", {"libTavLoaderPlain.so"});
    const std::string library = tree.Root() + "plain/libTavLoaderPlain.so";

    const ProgramRun run =
        tree.Run({"plain"}, {kUserPath, "LD_LIBRARY_PATH=" + tree.Root() + "plain"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_THAT(run.out, HasSubstr("loaded " + library + "\ncalled plain 1\nreleased " + library +
                                   "\nmapped after exit: none\n"));
    EXPECT_THAT(run.out, Not(HasSubstr("libTavBL80.so")));
}

// The "late" run calls into the libraries from a static destructor after main; release must come
// after that call.
TEST(LibraryLoader, ReleasesOnlyAfterStaticDestructorsHaveUsedTheLibraries) {
    LoaderTree tree;
    tree.Install("Common80", kTableLibraries);

    const ProgramRun run = tree.Run({"framework", "late"}, {kUserPath});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_THAT(run.out, HasSubstr("called late 0\nlate call 1\nreleased "));
    EXPECT_THAT(run.out, HasSubstr("mapped after exit: none\n"));
}

// libTavIMM80.so is in no folder, so the framework is never called and the program exits with 1.
TEST(LibraryLoader, TableLibraryMissingEverywhereEndsTheProgramWithCodeOne) {
    LoaderTree tree;
    tree.Install("Common80", {"libTavBL80.so", "libTavAtlExt80.so"});

    const ProgramRun run = tree.Run({"framework"}, {kUserPath});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_THAT(run.err, HasSubstr("DllLoader error: could not load library(libTavIMM80.so).\n"));
    EXPECT_THAT(run.out, Not(HasSubstr("called framework")));
}

// With no LD_LIBRARY_PATH pointing at it, the plain library is not found.
TEST(LibraryLoader, LibraryOutsideTheTableMissingEndsTheProgramWithCodeOne) {
    LoaderTree tree;
    tree.Install("Common80", kTableLibraries);

    const ProgramRun run = tree.Run({"plain"}, {kUserPath});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_THAT(run.err, HasSubstr("DllLoader error: could not find DLL(libTavLoaderPlain.so).\n"
                                   "check whether Common path was inserted in PATH environment "
                                   "variabale.\n"));
    EXPECT_THAT(run.out, Not(HasSubstr("called plain")));
}

struct MissingCase {
    const char* name;
    const char* sharedSetting; // null: none
};

void PrintTo(const MissingCase& test, std::ostream* out) {
    *out << test.name;
}

class NoCommonDirectory : public testing::TestWithParam<MissingCase> {};

// Told at start-up and again at each load, which then takes the bare name.
TEST_P(NoCommonDirectory, ToldAtEachSearchAndLibrariesLoadByBareName) {
    LoaderTree tree;
    tree.Install("elsewhere", kTableLibraries);
    tree.Install("shared", kTableLibraries);
    if (GetParam().sharedSetting) {
        WriteSharedCommonPath(tree, GetParam().sharedSetting);
    }
    const std::string fallback = tree.Root() + "elsewhere/";

    const ProgramRun run =
        tree.Run({"base"}, {kUserPath, "LD_LIBRARY_PATH=" + tree.Root() + "elsewhere"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, "PATH=/usr/bin:/bin\nloaded " + fallback +
                           "libTavBL80.so\ncalled base 1\nreleased " + fallback +
                           "libTavBL80.so\nmapped after exit: none\n");
    // A relative setting is quoted as "shared/", not under the tree root; with no setting the
    // program folder's ../Common/ is quoted.
    const std::string told =
        "DllLoader error: could not find Common path(" +
        std::string(GetParam().sharedSetting ? "shared/" : tree.ProgramFolder() + "../Common/") +
        ").\n";
    EXPECT_EQ(run.err, told + told);
}

// A relative setting would name a folder under whatever directory the program starts in.
INSTANTIATE_TEST_SUITE_P(Settings, NoCommonDirectory,
                         testing::Values(MissingCase{"NoSetting", nullptr},
                                         MissingCase{"RelativeSetting", "shared"}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
