/*
 * Points BROWSER at the test opener for the object's lifetime, together with the log and CA
 * variables the opener reads. Each variable's earlier value is saved so the destructor can restore
 * it and remove the temporary folder. Visits parses the opener's log, which holds one JSON record
 * per line. WaitForVisit re-reads that log every 20 ms until the wanted record exists or the limit
 * passes.
 */
#include "TestBrowser.h"

#include <json/json.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

TestBrowser::TestBrowser(const std::string& caFile) {
    std::string pattern = (std::filesystem::temp_directory_path() / "tav-browser-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot create the test browser's folder");
    }
    folder_ = pattern;
    log_ = folder_ + "/visits.jsonl";
    Set("BROWSER", TAV_TEST_BROWSER);
    Set("TAV_TEST_BROWSER_LOG", log_);
    Set("TAV_TEST_BROWSER_CA", caFile);
}

TestBrowser::~TestBrowser() {
    // Restoring in reverse order of setting means that if a name were set twice, the value saved
    // first is the one left in place.
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
        if (it->value) {
            setenv(it->name.c_str(), it->value->c_str(), 1);
        } else {
            unsetenv(it->name.c_str());
        }
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

void TestBrowser::Set(const char* name, const std::string& value) {
    const char* previous = std::getenv(name);
    saved_.push_back({name, previous ? std::optional<std::string>(previous) : std::nullopt});
    setenv(name, value.c_str(), 1);
}

std::vector<BrowserVisit> TestBrowser::Visits() const {
    std::vector<BrowserVisit> visits;
    std::ifstream in(log_);
    std::string line;
    Json::CharReaderBuilder builder;
    // Only whole lines: the opener may be writing the last one right now.
    while (std::getline(in, line) && !in.eof()) {
        Json::Value entry;
        std::string errors;
        std::istringstream text(line);
        if (!Json::parseFromStream(builder, text, &entry, &errors)) {
            throw std::runtime_error("unreadable visit record: " + line);
        }
        // A missing "pin" or "error" becomes an empty string; jsoncpp reads a missing "url" as ""
        // and a missing "status" as 0.
        visits.push_back({entry["url"].asString(), entry["status"].asInt(),
                          entry["pin"].isString() ? entry["pin"].asString() : "",
                          entry["error"].isString() ? entry["error"].asString() : ""});
    }
    return visits;
}

std::optional<BrowserVisit> TestBrowser::WaitForVisit(size_t seen,
                                                      std::chrono::seconds limit) const {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (true) {
        std::vector<BrowserVisit> visits = Visits();
        // seen is a zero-based index: with seen 2, the third record is returned once three exist.
        // The deadline is checked only after a read, so even a zero limit reads the log once.
        if (visits.size() > seen) {
            return visits[seen];
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            return std::nullopt;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}
