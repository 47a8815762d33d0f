#pragma once
// The user's default browser replaced by tools/test-browser for the object's lifetime:
// BROWSER names the opener, which xdg-open (TavShellExecute) runs with each address; the
// opener fetches the page and records what it showed, such as the PIN of Twitter's
// authorisation page. Throws std::runtime_error when its folder cannot be made.
#include <chrono>
#include <optional>
#include <string>
#include <vector>

struct BrowserVisit {
    std::string url;
    int status = 0;  // 0 when the page gave no answer
    std::string pin; // empty when the page showed none
    std::string error;
};

class TestBrowser {
public:
    // caFile: the test CA for https pages ("" for none).
    explicit TestBrowser(const std::string& caFile = "");
    ~TestBrowser();
    TestBrowser(const TestBrowser&) = delete;
    TestBrowser& operator=(const TestBrowser&) = delete;

    // Every visit recorded so far, oldest first.
    std::vector<BrowserVisit> Visits() const;
    // Waits until more than `seen` visits are recorded and returns visit number `seen`;
    // nothing when none arrives within the limit (the opener runs on its own, so the test
    // waits for it rather than for a set time).
    std::optional<BrowserVisit>
    WaitForVisit(size_t seen, std::chrono::seconds limit = std::chrono::seconds(60)) const;

private:
    struct SavedVariable {
        std::string name;
        std::optional<std::string> value;
    };
    void Set(const char* name, const std::string& value);

    std::string folder_;
    std::string log_;
    std::vector<SavedVariable> saved_;
};
