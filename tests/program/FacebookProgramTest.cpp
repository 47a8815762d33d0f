// The Facebook flows of the staged program, started through tav-host and driven like a user
// with xdotool, against the stand-in Graph service.
#include "FacebookAccountStore.h"
#include "HostRun.h"
#include "ProgramDriver.h"
#include "ServiceSettingsWriter.h"
#include "StandinServer.h"
#include "TempConfigHome.h"
#include "TestBrowser.h"

#include <json/json.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

// A post the stand-in Graph service took: its edge ("feed" or "photos"), the id of the
// token's user, the message and the picture's bytes ("" for none).
struct GraphPost {
    std::string edge;
    std::string user;
    std::string message;
    std::string picture;

    bool operator==(const GraphPost&) const = default;
};

std::ostream& operator<<(std::ostream& out, const GraphPost& post) {
    return out << post.edge << " " << post.user << " \"" << post.message << "\" " << post.picture;
}

// N'Ko, Syriac, Mongolian, Tifinagh, Ol Chiki and Thaana: text the fonts here hold glyphs
// for, or none, but cannot shape.
constexpr char kRareScripts[] = "ߒߞߏ ܣܘܪܝܝܐ ᠮᠣᠩᠭᠣᠯ ⵜⴰⵎⴰⵣⵉⵖⵜ ᱥᱟᱱᱛᱟᱲᱤ ދިވެހި";

class FacebookProgramTest : public testing::Test {
protected:
    void SetUp() override {
        server_.PointService(u"GraphApi");
        server_.PointService(u"FacebookWeb");
        server_.SetState(R"({"graph_users": {
            "token-ann": {"id": "1001", "email": "ann@example.com"},
            "token-bob": {"id": "1002", "email": "bob@example.com"},
            "token-cat": {"id": "1003", "email": "cat@example.com"}}})");
        stored_ = {{0, StoredAccount("ann", true)}};
        ASSERT_EQ(FacebookAccountStore::SaveAll(stored_), 0);
        char pattern[] = "/tmp/tav-fb-program.XXXXXX";
        folder_ = mkdtemp(pattern);
        // What a desktop session gives a program, so that Qt has no complaint of its own:
        // a private runtime folder, and under Xvfb an engine without a GPU (design.md).
        setenv("XDG_RUNTIME_DIR", folder_.c_str(), 1);
        setenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu", 1);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    // ann, bob or cat, whose token the stand-in knows.
    static FacebookAccount StoredAccount(const std::string& name, bool skipPrompt) {
        FacebookAccount account;
        account.email = std::u16string(name.begin(), name.end()) + u"@example.com";
        account.password = u"Secret1";
        account.accessToken = u"token-" + std::u16string(name.begin(), name.end());
        account.skipPasswordPrompt = skipPrompt;
        return account;
    }

    static std::vector<std::string> PostLaunch(int account) {
        return {"--service", "2", "--host-kind", "1",
                "--action",  "2", "--account",   std::to_string(account)};
    }

    std::vector<GraphPost> Posts() const {
        Json::Value posts;
        std::istringstream(server_.Control("GET", "/standin/graph/posts", "")) >> posts;
        std::vector<GraphPost> result;
        for (const Json::Value& post : posts) {
            GraphPost seen{post["edge"].asString(), post["user"].asString(), "", ""};
            for (const Json::Value& part : post["parts"]) {
                if (part["name"].asString() == "message") {
                    seen.message = Decoded(part["payload_base64"].asString());
                } else if (part["filename"].isString()) {
                    seen.picture = Decoded(part["payload_base64"].asString());
                }
            }
            result.push_back(seen);
        }
        return result;
    }

    // Whether the services received such a request (with that query, when one is given)
    // within the limit of a wait.
    bool WaitForRequest(const std::string& method, const std::string& path,
                        const char* query = nullptr) const {
        for (int tries = 0; tries < 600; ++tries) {
            for (const JournalEntry& entry : server_.Journal()) {
                if (entry.method == method && entry.path == path &&
                    (query == nullptr || entry.query == query)) {
                    return true;
                }
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return false;
    }

    // Fills the sign-in form like a user, who types once the form shows and the caret is in
    // the field: Tab into the page (its first field), the address, Tab, the password,
    // Return. Keys pressed before the page can take them are lost, so each step waits for
    // the page's own word (the stand-in form reports its load and every field that takes
    // the focus). The window is found once the form is loaded: Qt gives it a new X window
    // when the browser's page widget first appears in it, and an id found before then takes
    // no keys.
    bool SignInOnPage(const std::string& email, const std::string& password) const {
        if (!WaitForRequest("GET", "/standin/signin/shown")) {
            ADD_FAILURE() << "the sign-in form did not load";
            return false;
        }
        const std::string window = WaitForWindow("Sign in to Facebook");
        const struct {
            const char* focusReport;
            const std::string& text;
        } fields[] = {{"field=email", email}, {"field=pass", password}};
        for (const auto& each : fields) {
            PressKeys(window, "Tab");
            if (!WaitForRequest("GET", "/standin/signin/focus", each.focusReport)) {
                std::string seen;
                for (const JournalEntry& entry : server_.Journal()) {
                    seen += entry.method + " " + entry.path + "?" + entry.query + "\n";
                }
                ADD_FAILURE() << "no focus report " << each.focusReport << "\n" << seen;
                return false;
            }
            TypeText(window, each.text);
        }
        PressKeys(window, "Return");
        return WaitForRequest("POST", "/oauth/authorize");
    }

    // The POST requests the Graph service received, by path.
    std::vector<std::string> GraphPosts() const {
        std::vector<std::string> paths;
        for (const JournalEntry& entry : server_.Journal()) {
            if (entry.method == "POST" && entry.path.starts_with("/me/")) {
                paths.push_back(entry.path);
            }
        }
        return paths;
    }

    // Types the message into the compose dialog and sends it with OK (Return from the
    // document list, where Return means the default button).
    static void Compose(const std::string& text) {
        const std::string dialog = WaitForWindow("Facebook Post");
        ASSERT_NE(dialog, "");
        TypeText(dialog, text);
        ASSERT_TRUE(PressUntilClosed(dialog, "alt+d Return"));
    }

    // Answers the next box of the post flow with the keys given.
    static void Answer(const std::string& keys, const std::string& except = "") {
        const std::string box = WaitForWindow("Post to Facebook", except);
        ASSERT_NE(box, "");
        PressKeys(box, keys);
    }

    // Where a run's standard error goes (HostRun's errorFile), and what it holds.
    std::string ErrorFile() const { return (folder_ / "stderr.txt").string(); }
    // The engine's note on the sandbox the tests switch off (they run as root) is left out.
    std::string ErrorsPrinted() const {
        std::ifstream file(ErrorFile());
        std::string printed(std::istreambuf_iterator<char>(file), {});
        const std::string sandboxNote = "Sandboxing disabled by user.\n";
        if (const size_t at = printed.find(sandboxNote); at != std::string::npos) {
            printed.erase(at, sandboxNote.size());
        }
        return printed;
    }

    std::string WritePicture(const std::string& name) const {
        const std::filesystem::path path = folder_ / name;
        std::ofstream(path, std::ios::binary) << kPicture;
        return path.string();
    }

    static constexpr char kPicture[] = "\x89PNG\r\n\x1A\n picture";

    static std::string Decoded(const std::string& base64) {
        static const std::string digits =
            "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
        std::string bytes;
        int bits = 0;
        unsigned value = 0;
        for (const char c : base64) {
            const size_t digit = digits.find(c);
            if (digit == std::string::npos) {
                break;
            }
            value = (value << 6) | static_cast<unsigned>(digit);
            bits += 6;
            if (bits >= 8) {
                bits -= 8;
                bytes.push_back(static_cast<char>((value >> bits) & 0xFF));
            }
        }
        return bytes;
    }

    TempConfigHome home_;
    StandinServer server_;
    TestBrowser browser_;
    FacebookAccountMap stored_;
    std::filesystem::path folder_;
};

// The list opens over the host's window while it exists, else as a window of its own;
// Escape ends the run with nothing written and nothing sent.
TEST_F(FacebookProgramTest, ShowFacebookAccountsOpensTheAccountListOverTheHostWindow) {
    struct Case {
        const char* name;
        std::vector<std::string> hostOptions;
        bool owned;
    };
    const Case cases[] = {
        {"host window", {"--host-kind", "1"}, true},
        {"no host window", {"--no-window"}, false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        std::vector<std::string> launch = {"--service", "2", "--action", "1"};
        launch.insert(launch.end(), test.hostOptions.begin(), test.hostOptions.end());
        HostRun host(launch);
        const std::string list = WaitForWindow("Facebook Accounts");
        ASSERT_NE(list, "");
        const std::string owner = OwnerWindowOf(list);
        if (test.owned) {
            EXPECT_EQ(owner, WaitForWindow("Quill"));
        } else {
            // Without an owner the toolkit may name its own hidden leader window.
            EXPECT_TRUE(owner.empty() || !IsShown(owner)) << owner;
        }
        PressKeys(list, "Escape");
        EXPECT_EQ(host.Wait(), 0);

        FacebookAccountMap after;
        FacebookAccountStore::LoadAll(after);
        EXPECT_EQ(after, stored_);
        EXPECT_EQ(server_.Journal().size(), 0u);
    }
}

// No account: No to 22266 ends the run with no other window, nothing stored or sent.
TEST_F(FacebookProgramTest, NoAccountAndNoEndsWithoutAnotherWindow) {
    ASSERT_EQ(FacebookAccountStore::SaveAll({}), 0);
    HostRun host(PostLaunch(-1));
    Answer("alt+n");
    EXPECT_EQ(host.Wait(), 0);
    FacebookAccountMap after;
    FacebookAccountStore::LoadAll(after);
    EXPECT_TRUE(after.empty());
    EXPECT_EQ(server_.Journal().size(), 0u);
}

// The launch's account, or the current one for -1, posts after its own password prompt; a
// wrong password shows 10013 and the prompt again, and Cancel there posts nothing.
TEST_F(FacebookProgramTest, LaunchOrCurrentAccountPostsAfterItsPassword) {
    ASSERT_EQ(FacebookAccountStore::SaveAll({{0, StoredAccount("ann", false)},
                                             {1, StoredAccount("bob", false)},
                                             {2, StoredAccount("cat", false)}}),
              0);
    FacebookAccountStore::SetCurrent(1);
    struct Case {
        int launchAccount;
        std::string user;
    };
    std::vector<GraphPost> expected;
    for (const Case& test : {Case{2, "1003"}, Case{-1, "1002"}}) {
        SCOPED_TRACE(test.launchAccount);
        HostRun host(PostLaunch(test.launchAccount));
        const std::string prompt = WaitForWindow("Facebook Password");
        ASSERT_NE(prompt, "");
        TypeText(prompt, "Wrong1");
        PressKeys(prompt, "Return");
        Answer("Return");
        const std::string again = WaitForWindow("Facebook Password", prompt);
        ASSERT_NE(again, "");
        TypeText(again, "Secret1");
        PressKeys(again, "Return");
        const std::string message = "Posted by account " + std::to_string(test.launchAccount);
        Compose(message);
        Answer("alt+n");
        EXPECT_EQ(host.Wait(), 0);
        expected.push_back({"feed", test.user, message, ""});
        EXPECT_EQ(Posts(), expected);
    }

    HostRun cancelled(PostLaunch(0));
    const std::string prompt = WaitForWindow("Facebook Password");
    ASSERT_NE(prompt, "");
    PressKeys(prompt, "Escape");
    EXPECT_EQ(cancelled.Wait(), 0);
    EXPECT_EQ(GraphPosts().size(), 2u);
}

// Without a picture one POST to /me/feed; with the host's picture one POST to /me/photos
// carrying it and the message.
TEST_F(FacebookProgramTest, FeedWithoutAPictureAndPhotoWithOne) {
    const std::string picture = WritePicture("launch.png");
    struct Case {
        std::vector<std::string> extra;
        GraphPost posted;
        std::string path;
    };
    const Case cases[] = {
        {{}, {"feed", "1001", "Just text", ""}, "/me/feed"},
        {{"--image", picture}, {"photos", "1001", "With a picture", kPicture}, "/me/photos"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.path);
        server_.Reset();
        server_.SetState(R"({"graph_posts": []})");
        std::vector<std::string> launch = PostLaunch(0);
        launch.insert(launch.end(), test.extra.begin(), test.extra.end());
        HostRun host(launch);
        Compose(test.posted.message);
        Answer("alt+n");
        EXPECT_EQ(host.Wait(), 0);
        EXPECT_EQ(Posts(), std::vector<GraphPost>{test.posted});
        EXPECT_EQ(GraphPosts(), std::vector<std::string>{test.path});
    }
}

// Yes to "posted" opens the user's profile page on the web root, or the web root when the
// user's id cannot be read.
TEST_F(FacebookProgramTest, YesOpensTheProfilePageOrTheWebRoot) {
    struct Case {
        const char* name;
        bool idFound;
        std::string opened;
    };
    const Case cases[] = {
        {"profile", true, server_.Origin() + "/#!/profile.php?id=1001"},
        {"web root", false, server_.Origin()},
    };
    size_t visits = 0;
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        if (!test.idFound) {
            server_.Fail(StandinFailure::Status("/me", 500, ""));
        }
        HostRun host(PostLaunch(0));
        Compose(std::string("Then open the ") + test.name);
        Answer("alt+y");
        EXPECT_EQ(host.Wait(), 0);
        const std::optional<BrowserVisit> visit = browser_.WaitForVisit(visits++);
        ASSERT_TRUE(visit.has_value());
        EXPECT_EQ(visit->url, test.opened);
    }
}

// Code 4 shows 22274, then 22273; an OAuth error the flow does not know shows 22267 with the
// reply's message in one box; after each failure the compose dialog opens again with the
// message as it was, and OK sends it once more.
TEST_F(FacebookProgramTest, FailuresShowTheirBoxesAndReturnToCompose) {
    struct Case {
        const char* failure;
        int boxes;
    };
    for (const Case& test : {Case{"session_mismatch", 2}, Case{"other_type", 1}}) {
        SCOPED_TRACE(test.failure);
        const size_t postedBefore = Posts().size();
        server_.SetState(std::string(R"({"graph_fail_next": [")") + test.failure + "\"]}");
        HostRun host(PostLaunch(0));
        Compose(std::string("Refused with ") + test.failure);
        std::string previous;
        for (int box = 0; box < test.boxes; ++box) {
            const std::string shown = WaitForWindow("Post to Facebook", previous);
            ASSERT_NE(shown, "");
            PressKeys(shown, "Return");
            previous = shown;
        }
        const std::string again = WaitForWindow("Facebook Post");
        ASSERT_NE(again, "");
        ASSERT_TRUE(PressUntilClosed(again, "alt+d Return"));
        Answer("alt+n", previous);
        EXPECT_EQ(host.Wait(), 0);
        const std::vector<GraphPost> posts = Posts();
        ASSERT_EQ(posts.size(), postedBefore + 1);
        EXPECT_EQ(posts.back().message, std::string("Refused with ") + test.failure);
    }
    EXPECT_TRUE(browser_.Visits().empty());
}

// A feed post whose peer stalls (past the receive time-out) or answers an error status:
// 22269 or 22270, one box each, nothing posted, the stored account as it was and the compose
// dialog open again.
TEST_F(FacebookProgramTest, NetworkFaultsShowTheirBoxAndKeepTheAccount) {
    FacebookAccountMap stored;
    FacebookAccountStore::LoadAll(stored);
    WriteServiceDword(u"ReceiveTimeoutSeconds", 2);
    const struct {
        const char* fault;
        StandinFailure failure;
    } cases[] = {
        {"stalled", StandinFailure::Stall("/me/feed", 30)},
        {"503", StandinFailure::Status("/me/feed", 503, "")},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.fault);
        server_.Reset();
        server_.Fail(test.failure);
        HostRun host(PostLaunch(0));
        Compose(std::string("Meets a fault: ") + test.fault);
        const std::string shown = WaitForWindow("Post to Facebook");
        ASSERT_NE(shown, "");
        PressKeys(shown, "Return");
        // The compose dialog opens again with the message; Escape gives up.
        const std::string again = WaitForWindow("Facebook Post");
        ASSERT_NE(again, "");
        PressKeys(again, "Escape");
        EXPECT_EQ(host.Wait(), 0);
        FacebookAccountMap after;
        FacebookAccountStore::LoadAll(after);
        EXPECT_EQ(after, stored);
    }
    EXPECT_TRUE(browser_.Visits().empty());
}

// A token invalidated by a password change: 22268, the sign-in window typed into like a
// user, the new token saved under the same index and the same message posted again without
// the compose dialog.
TEST_F(FacebookProgramTest, ChangedPasswordSignsInAgainAndPostsTheSameMessage) {
    ASSERT_EQ(FacebookAccountStore::SaveAll(
                  {{0, StoredAccount("ann", true)}, {1, StoredAccount("bob", true)}}),
              0);
    server_.SetState(R"({"graph_fail_next": ["password_changed"]})");
    HostRun host(PostLaunch(1));
    // Until a sign-in is needed, neither the browser engine nor a GL driver is loaded.
    const std::string program = ProcessOf(WaitForWindow("Facebook Post"));
    ASSERT_NE(program, "");
    for (const char* library : {"libQt6WebEngine", "libGLX_mesa", "libLLVM"}) {
        EXPECT_FALSE(ProcessMaps(program, library)) << library;
    }
    Compose("Sent twice, posted once");
    Answer("Return");
    const std::string signIn = WaitForWindow("Sign in to Facebook");
    ASSERT_NE(signIn, "");
    // The page has no signal a user could see for "loaded": its request, then a moment.
    ASSERT_TRUE(WaitForRequest("GET", "/oauth/authorize"));
    ASSERT_TRUE(SignInOnPage("bob.new@example.com", "NewSecret"));
    Answer("alt+n");
    EXPECT_EQ(host.Wait(), 0);

    EXPECT_EQ(GraphPosts(), (std::vector<std::string>{"/me/feed", "/me/feed"}));
    const std::vector<GraphPost> posts = Posts();
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].message, "Sent twice, posted once");
    FacebookAccountMap after;
    FacebookAccountStore::LoadAll(after);
    ASSERT_EQ(after.size(), 2u);
    EXPECT_EQ(after[0], StoredAccount("ann", true));
    FacebookAccount renewed = StoredAccount("bob", true);
    EXPECT_NE(after[1].accessToken, renewed.accessToken);
    EXPECT_EQ(after[1].accessToken.substr(0, 4), u"EAAG");
    renewed.accessToken = after[1].accessToken;
    EXPECT_EQ(after[1], renewed);
}

// A launch whose index is past the stored accounts: the account the user adds, signed in
// through the embedded sign-in form, joins them, becomes current and posts.
TEST_F(FacebookProgramTest, StaleIndexKeepsTheStoredAccountsAndAddsTheNewOne) {
    const FacebookAccountMap stored = {{0, StoredAccount("ann", false)},
                                       {1, StoredAccount("bob", false)}};
    ASSERT_EQ(FacebookAccountStore::SaveAll(stored), 0);
    HostRun host(PostLaunch(2), ErrorFile());
    Answer("alt+y");
    const std::string dialog = WaitForWindow("Add Facebook Account");
    ASSERT_NE(dialog, "");
    PressKeys(dialog, "alt+s");
    const std::string signIn = WaitForWindow("Sign in to Facebook");
    ASSERT_NE(signIn, "");
    ASSERT_TRUE(WaitForRequest("GET", "/oauth/authorize"));
    // Over the dialog that opened it, not in the screen's corner.
    const WindowPlace signInPlace = PlaceOf(WaitForWindow("Sign in to Facebook"));
    const WindowPlace dialogPlace = PlaceOf(dialog);
    EXPECT_NEAR(signInPlace.x + signInPlace.width / 2, dialogPlace.x + dialogPlace.width / 2, 10);
    EXPECT_NEAR(signInPlace.y + signInPlace.height / 2, dialogPlace.y + dialogPlace.height / 2,
                10);
    ASSERT_TRUE(SignInOnPage("dan@example.com", "Secret9"));
    ASSERT_TRUE(WaitForRequest("GET", "/me"));
    // The two check boxes keep their defaults: no password prompt, no publishing account.
    PressKeys(dialog, "alt+w");
    TypeText(dialog, "Secret9");
    PressKeys(dialog, "alt+r");
    TypeText(dialog, "Secret9");
    ASSERT_TRUE(PressUntilClosed(dialog, "Return"));
    Compose("First post of a new account");
    Answer("alt+n");
    EXPECT_EQ(host.Wait(), 0);

    FacebookAccountMap after;
    FacebookAccountStore::LoadAll(after);
    ASSERT_EQ(after.size(), 3u);
    EXPECT_EQ(after[0], stored.at(0));
    EXPECT_EQ(after[1], stored.at(1));
    EXPECT_EQ(after[2].email, u"dan@example.com");
    EXPECT_EQ(after[2].password, u"Secret9");
    EXPECT_TRUE(after[2].skipPasswordPrompt);
    EXPECT_EQ(FacebookAccountStore::GetCurrent(), 2);
    const std::vector<GraphPost> posts = Posts();
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].message, "First post of a new account");
    // The browser engine started, showed the sign-in page and stopped: nothing printed.
    EXPECT_EQ(ErrorsPrinted(), "");
}

// The keyboard alone, real keys: the picture is found in the file dialog (its folder typed
// into the name box, Shift+Tab back to the file list, the file's first letter, Alt+I for
// Insert) and the post sent with Alt+D and Return.
TEST_F(FacebookProgramTest, KeyboardAlonePostsWithAPictureChosenInTheFileDialog) {
    WritePicture("chosen.png");
    server_.SetState(R"({"graph_posts": []})");
    HostRun host(PostLaunch(0));
    const std::string dialog = WaitForWindow("Facebook Post");
    ASSERT_NE(dialog, "");
    TypeText(dialog, "Chosen by keys");
    PressKeys(dialog, "alt+p");
    const std::string files = WaitForWindow("Insert Picture");
    ASSERT_NE(files, "");
    TypeText(files, folder_.string());
    PressKeys(files, "Return shift+Tab c");
    ASSERT_TRUE(PressUntilClosed(files, "alt+i"));
    ASSERT_TRUE(PressUntilClosed(dialog, "alt+d Return"));
    Answer("alt+n");
    EXPECT_EQ(host.Wait(), 0);
    EXPECT_EQ(Posts(), (std::vector<GraphPost>{{"photos", "1001", "Chosen by keys", kPicture}}));
}

// The keyboard alone makes another account current: End picks the last row of the list,
// Alt+S sets it, Return is OK, typed at once as a practised user does.
TEST_F(FacebookProgramTest, KeyboardAloneMakesAnAccountCurrent) {
    ASSERT_EQ(FacebookAccountStore::SaveAll(
                  {{0, StoredAccount("ann", true)}, {1, StoredAccount("bob", true)}}),
              0);
    FacebookAccountStore::SetCurrent(0);
    HostRun host({"--service", "2", "--host-kind", "1", "--action", "1"});
    const std::string list = WaitForWindow("Facebook Accounts");
    ASSERT_NE(list, "");
    PressKeys(list, "End alt+s");
    ASSERT_TRUE(PressUntilClosed(list, "Return"));
    EXPECT_EQ(host.Wait(), 0);
    EXPECT_EQ(FacebookAccountStore::GetCurrent(), 1);
}

// The host window closes while the password prompt waits: the watchdog ends the run.
TEST_F(FacebookProgramTest, ClosedHostWindowEndsTheFlow) {
    ASSERT_EQ(FacebookAccountStore::SaveAll({{0, StoredAccount("ann", false)}}), 0);
    std::vector<std::string> launch = PostLaunch(0);
    launch.insert(launch.end(), {"--close-after", "2"});
    HostRun host(launch);
    ASSERT_NE(WaitForWindow("Facebook Password"), "");
    EXPECT_EQ(host.Wait(), 0);
    EXPECT_TRUE(GraphPosts().empty());
}

// The host closes while the sign-in window is open (its page loaded): the watchdog's next
// tick ends every modal loop at once, the program shuts the engine down and exits 0, and
// Wait returning shows that nothing it started (the engine's helper processes included) is
// left. Nothing is stored or posted.
TEST_F(FacebookProgramTest, ClosedHostWindowDuringTheSignInEndsTheRun) {
    HostRun host(PostLaunch(1), ErrorFile());
    Answer("alt+y");
    const std::string dialog = WaitForWindow("Add Facebook Account");
    ASSERT_NE(dialog, "");
    PressKeys(dialog, "alt+s");
    ASSERT_NE(WaitForWindow("Sign in to Facebook"), "");
    ASSERT_TRUE(WaitForRequest("GET", "/oauth/authorize"));
    host.CloseHostWindow();
    EXPECT_EQ(host.Wait(), 0);
    EXPECT_EQ(ErrorsPrinted(), "");
    FacebookAccountMap after;
    FacebookAccountStore::LoadAll(after);
    EXPECT_EQ(after, stored_);
    EXPECT_TRUE(GraphPosts().empty());
}

// A message in scripts the machine's fonts cannot shape prints nothing either; an error
// (here Qt finding no display plug-in of that name) still prints.
TEST_F(FacebookProgramTest, RareScriptsPrintNothingAndErrorsStillPrint) {
    std::vector<std::string> launch = PostLaunch(0);
    launch.insert(launch.end(), {"--message", kRareScripts});
    {
        HostRun host(launch, ErrorFile());
        const std::string dialog = WaitForWindow("Facebook Post");
        ASSERT_NE(dialog, "");
        PressKeys(dialog, "Escape");
        EXPECT_EQ(host.Wait(), 0);
        EXPECT_EQ(ErrorsPrinted(), "");
    }
    setenv("QT_QPA_PLATFORM", "no-such-platform", 1);
    HostRun broken(PostLaunch(0), ErrorFile());
    const int exitCode = broken.Wait();
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    EXPECT_NE(exitCode, 0);
    EXPECT_NE(ErrorsPrinted().find("\"no-such-platform\""), std::string::npos) << ErrorsPrinted();
}

} // namespace
