/*
 * Holds the library table as two compile-time arrays indexed by id, one of file names and one of
 * dependency lists, and answers lookups on them. A static_assert walks both arrays at build time,
 * so a wrong row index, a duplicate name, a dependency outside the table or a dependency cycle
 * stops the build instead of the loader's recursion. The public functions only read the arrays and
 * return views into them, which stay valid for the whole run.
 */
#include "LibraryTable.h"

#include <algorithm>
#include <array>

namespace tavloader {
namespace {

struct NameRow {
    int id;
    std::string_view fileName;
};

// Eleven numbers: the id, then its dependencies up to the first 0, so at most nine.
constexpr int kDependencySlots = 10;
struct DependencyRow {
    int id;
    std::array<int, kDependencySlots> dependencies;
};

// Index equals id; index 0 is unused and a row of id 0 ends each table. Only the rows the
// program loads carry real names; the others hold placeholders by id.
constexpr std::array<NameRow, kLibraryCount + 2> kNames{{
    {0, ""},
    {1, "libTavLibrary01.so"},
    {2, "libTavLibrary02.so"},
    {3, "libTavLibrary03.so"},
    {4, "libTavLibrary04.so"},
    {5, "libTavLibrary05.so"},
    {6, "libTavLibrary06.so"},
    {7, "libTavBL80.so"},
    {8, "libTavIMM80.so"},
    {9, "libTavAtlExt80.so"},
    {10, "libTavWebBrowser.so"},
    {11, "libTavLibrary11.so"},
    {12, "libTavLibrary12.so"},
    {13, "libTavLibrary13.so"},
    {14, "libTavLibrary14.so"},
    {15, "libTavLibrary15.so"},
    {16, "libTavLibrary16.so"},
    {17, "libTavLibrary17.so"},
    {18, "libTavLibrary18.so"},
    {19, "libTavLibrary19.so"},
    {20, "libTavLibrary20.so"},
    {21, "libTavLibrary21.so"},
    {22, "libTavLibrary22.so"},
    {23, "libTavLibrary23.so"},
    {24, "libTavLibrary24.so"},
    {25, "libTavLibrary25.so"},
    {26, "libTavLibrary26.so"},
    {27, "libTavLibrary27.so"},
    {28, "libTavLibrary28.so"},
    {29, "libTavLibrary29.so"},
    {30, "libTavLibrary30.so"},
    {31, "libTavLibrary31.so"},
    {32, "libTavLibrary32.so"},
    {33, "libTavLibrary33.so"},
    {34, "libTavLibrary34.so"},
    {35, "libTavLibrary35.so"},
    {36, "libTavLibrary36.so"},
    {37, "libTavLibrary37.so"},
    {38, "libTavLibrary38.so"},
    {39, "libTavLibrary39.so"},
    {40, "libTavLibrary40.so"},
    {41, "libTavLibrary41.so"},
    {42, "libTavLibrary42.so"},
    {43, "libTavLibrary43.so"},
    {44, "libTavLibrary44.so"},
    {45, "libTavLibrary45.so"},
    {46, "libTavLibrary46.so"},
    {47, "libTavLibrary47.so"},
    {48, "libTavLibrary48.so"},
    {49, "libTavLibrary49.so"},
    {0, ""},
}};

constexpr std::array<DependencyRow, kLibraryCount + 2> kDependencies{{
    {0, {}},          {1, {}},           {2, {}},          {3, {}},        {4, {}},
    {5, {}},          {6, {}},           {7, {}},          {8, {7}},       {9, {7, 8}},
    {10, {}},         {11, {7, 5}},      {12, {7, 11, 6}}, {13, {7, 2}},   {14, {7, 13}},
    {15, {7, 11}},    {16, {7, 11, 15}}, {17, {7, 6, 11}}, {18, {7, 5}},   {19, {7, 3, 4}},
    {20, {19}},       {21, {19}},        {22, {19, 29}},   {23, {19, 15}}, {24, {7, 11, 6}},
    {25, {19, 4, 3}}, {26, {19, 4}},     {27, {}},         {28, {7, 27}},  {29, {7, 2}},
    {30, {29, 34}},   {31, {}},          {32, {}},         {33, {15}},     {34, {7, 11}},
    {35, {}},         {36, {}},          {37, {}},         {38, {9, 37}},  {39, {}},
    {40, {}},         {41, {}},          {42, {}},         {43, {}},       {44, {43, 42}},
    {45, {44}},       {46, {}},          {47, {}},         {48, {}},       {49, {}},
    {0, {}},
}};

// Ids 0 and kLibraryCount + 1 are the terminator rows, so they fall outside.
constexpr bool InTable(int id) {
    return id >= 1 && id <= kLibraryCount;
}

// Folds only A to Z; bytes outside ASCII compare exactly, so names that differ in the case of a
// non-ASCII letter stay distinct.
constexpr char LowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

constexpr bool SameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return LowerAscii(x) == LowerAscii(y);
           });
}

// The loader recurses through the rows, so they must name real ids and never loop.
constexpr bool LoadsWithin(int id, int depth) {
    // A chain deeper than the table has ids can only come from a cycle, so it counts as failure;
    // for example 9 reaches 8 at depth 1 and 7 at depth 2, then stops.
    if (depth > kLibraryCount) {
        return false;
    }
    for (const int dependency : kDependencies[id].dependencies) {
        if (dependency == 0) {
            break;
        }
        if (!InTable(dependency) || !LoadsWithin(dependency, depth + 1)) {
            return false;
        }
    }
    return true;
}

constexpr bool TableIsConsistent() {
    for (int id = 1; id <= kLibraryCount; ++id) {
        // The last slot must stay 0 so every list keeps its terminator, which caps a row at nine
        // dependencies.
        if (kNames[id].id != id || kDependencies[id].id != id || kNames[id].fileName.empty() ||
            kDependencies[id].dependencies.back() != 0 || !LoadsWithin(id, 0)) {
            return false;
        }
        // Each name is compared only with earlier rows, so each pair is checked once and IdOfName
        // can never find two ids for one name.
        for (int other = 1; other < id; ++other) {
            if (SameName(kNames[id].fileName, kNames[other].fileName)) {
                return false;
            }
        }
    }
    // The closing rows of id 0 are checked too.
    return kNames.back().id == 0 && kDependencies.back().id == 0;
}
static_assert(TableIsConsistent());

} // namespace

std::string_view LibraryFileName(int id) {
    // The view points into the static table, so it stays valid for the whole run.
    return InTable(id) ? kNames[id].fileName : std::string_view();
}

std::span<const int> LibraryDependencies(int id) {
    if (!InTable(id)) {
        return {};
    }
    const auto& row = kDependencies[id].dependencies;
    // The length counts slots up to the first 0; row 12, {7, 11, 6}, gives a span of three.
    return {row.data(), static_cast<size_t>(std::find(row.begin(), row.end(), 0) - row.begin())};
}

int IdOfName(std::string_view fileName) {
    // A linear search over the rows, case-insensitive for ASCII; a name the table lacks gives 0.
    for (int id = 1; id <= kLibraryCount; ++id) {
        if (SameName(kNames[id].fileName, fileName)) {
            return id;
        }
    }
    return 0;
}

} // namespace tavloader
