// Every string table of a language module: an ID defined twice would silently lose one
// text (the first read wins), and an ID missing in one language shows an empty message.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// ID -> the files (and lines) that define it, over every strings/*.txt of one module.
std::map<std::string, std::vector<std::string>> Definitions(const fs::path& moduleFolder) {
    std::vector<fs::path> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(moduleFolder / "strings")) {
        if (entry.path().extension() == ".txt") {
            files.push_back(entry.path());
        }
    }
    // Directory order is unspecified, so sorting fixes which file comes first and so which place a
    // failure names first.
    std::sort(files.begin(), files.end());
    std::map<std::string, std::vector<std::string>> definitions;
    for (const fs::path& file : files) {
        std::ifstream in(file);
        std::string line;
        // The count includes skipped comment and blank lines, so each place matches the line
        // number an editor shows.
        for (int number = 1; std::getline(in, line); ++number) {
            if (line.empty() || line[0] == '#') {
                continue;
            }
            // A line without a tab has find return npos, so the whole line becomes the ID, and the
            // digit check below reports it.
            const std::string id = line.substr(0, line.find('\t'));
            definitions[id].push_back(file.filename().string() + ":" + std::to_string(number));
        }
    }
    return definitions;
}

std::set<std::string> Ids(const std::map<std::string, std::vector<std::string>>& definitions) {
    std::set<std::string> ids;
    for (const auto& [id, places] : definitions) {
        ids.insert(id);
    }
    return ids;
}

class LanguageModuleStrings : public testing::TestWithParam<const char*> {};

TEST_P(LanguageModuleStrings, EachIdOnceAndTheSameIdsInBothLanguages) {
    const fs::path module = fs::path(TAV_SOURCE_DIR) / GetParam();
    std::map<std::string, std::set<std::string>> idsByLanguage;
    for (const char* language : {"ENU", "KOR"}) {
        const auto definitions = Definitions(module / language);
        EXPECT_FALSE(definitions.empty()) << language;
        for (const auto& [id, places] : definitions) {
            EXPECT_TRUE(!id.empty() && std::all_of(id.begin(), id.end(), ::isdigit))
                << language << " " << places.front() << ": not an ID: " << id;
            // With three definitions, only the first and last places are named.
            EXPECT_EQ(places.size(), 1u) << language << " " << id << " defined in "
                                         << places.front() << " and " << places.back();
        }
        idsByLanguage[language] = Ids(definitions);
    }
    // Comparing whole sets reports an ID missing from either language.
    EXPECT_EQ(idsByLanguage["ENU"], idsByLanguage["KOR"]);
}

INSTANTIATE_TEST_SUITE_P(Modules, LanguageModuleStrings,
                         testing::Values("resources", "suite/TavAtlExt80/resources"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             // Index 0 is "resources", the program's own module.
                             return std::string(info.index == 0 ? "Program" : "Framework");
                         });

} // namespace
