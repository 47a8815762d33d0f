// Every network operation of the program against every way its peer can fail: each ends
// with its documented result within the exchange's deadline, leaves its outputs as they
// were when it failed, and changes nothing stored.
#include <ClosedPort.h>
#include <FacebookAccountStore.h>
#include <FacebookJobStarters.h>
#include <GraphServicesFixture.h>
#include <PublishServiceFixture.h>
#include <ServiceSettingsWriter.h>
#include <TestText.h>
#include <TwitterAccountStore.h>
#include <TwitterJobStarters.h>
#include <TwitterServicesFixture.h>

#include <DocPublishClient.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Short deadlines that SetUp writes into the service settings. Each call must return within the
// exchange limit plus kSlackSeconds, which is 4 + 4 = 8 seconds.
constexpr DWORD kReceiveTimeoutSeconds = 1;
constexpr DWORD kExchangeTimeoutSeconds = 4;
// The oversized faults send 16 times this, which is 1,048,576 bytes.
constexpr DWORD kMaxReplyBytes = 64 * 1024;
// Longer than any deadline above: a call that waits for the peer instead of giving up
// shows in its time.
constexpr double kPeerStallSeconds = 30;
// What a slow machine may add to a deadline.
constexpr double kSlackSeconds = 4;

// The result each non-Graph row expects when its peer fails. The publish calls turn any non-zero
// return into this value, so only success or failure is compared.
constexpr int kFailed = -1;

// What a call gave back: its result and whether its outputs are as they were before it.
struct Outcome {
    // Compared with the result the test picks for the current fault; 0 is success.
    int result;
    // Checked only when a failure is expected, because a successful call is meant to change its
    // outputs.
    bool outputsKept;
};

// One row of the table: the setting that points the operation at its peer, the path to fail, the
// results per fault, and how to run it.
struct Operation {
    const char* name;
    std::u16string service; // prefix of its host setting
    std::string path;       // where its peer fails
    // The result of the call when the peer fails, and of the faults documented otherwise.
    int failure;
    // Maps fault names to results for faults that don't end in `failure`. Names missing here fall
    // back to `failure`, and "none" is always expected to give 0.
    std::map<std::string, int> otherwise;
    // cell: a number of its own for each call, so no two calls send the same text.
    std::function<Outcome(int cell)> call;
    // What the call needs from its peer first, before the fault is planned.
    std::function<void()> prepare = [] {};
};

struct Fault {
    // Looked up in Operation::otherwise and compared with "none", so it must match those keys
    // exactly.
    const char* name;
    // Plans the fault for the next request on path (or points the service elsewhere).
    std::function<void(const StandinServer&, const Operation&)> plan;
};

// Returns fifteen faults, with "none" first as the baseline that must succeed. Failures are built
// with an empty path and get the operation's path only when planned, so one list serves every
// operation.
std::vector<Fault> EveryFault() {
    // The failure is captured by value and copied at plan time. Setting the path therefore never
    // changes the template shared by later plans.
    auto play = [](StandinFailure failure) {
        return [failure](const StandinServer& server, const Operation& operation) {
            StandinFailure onPath = failure;
            onPath.path = operation.path;
            server.Fail(onPath);
        };
    };
    // A status reply with a short error body, used by the 401, 404, 500 and 503 rows.
    auto status = [&play](int code) {
        return play(StandinFailure::Status("", code, "<error>refused</error>"));
    };
    // A redirect whose Location is a plain page of the server, not the path the operation asked
    // for.
    StandinFailure redirect = StandinFailure::Status("", 302, "");
    redirect.headers = {{"Location", "/pages/plain?title=elsewhere"}};
    // 64 bytes trickled with its seconds set to kPeerStallSeconds, far past the 8-second limit.
    // Only a call that gives up in the middle of the reply finishes in time.
    StandinFailure stalledDuring = StandinFailure::Trickle("", std::string(64, 'x'));
    stalledDuring.seconds = kPeerStallSeconds;
    return {
        {"none", [](const StandinServer&, const Operation&) {}},
        {"refused",
         [](const StandinServer&, const Operation& operation) {
             // Plans nothing on the server. It points the service's host setting at a loopback
             // port from ClosedPort(), and the test writes the real host back before the next
             // fault.
             WriteServiceString(operation.service + u"Host",
                                u"127.0.0.1:" + Widen(std::to_string(ClosedPort())));
         }},
        {"closed", play(StandinFailure::Close(""))},
        {"reset mid-body", play(StandinFailure::Reset(""))},
        {"stalled before the reply", play(StandinFailure::Stall("", kPeerStallSeconds))},
        {"stalled during the reply", play(stalledDuring)},
        {"302", play(redirect)},
        {"401", status(401)},
        {"404", status(404)},
        {"500", status(500)},
        {"503", status(503)},
        {"empty 200", play(StandinFailure::Empty("", 200))},
        {"garbage", play(StandinFailure::Garbage("", 2048))},
        {"oversized", play(StandinFailure::Flood("", 16 * kMaxReplyBytes, true))},
        {"oversized without length", play(StandinFailure::Flood("", 16 * kMaxReplyBytes, false))},
    };
}

// Every file of the private registry with its bytes.
std::map<std::string, std::string> StoredFiles() {
    std::map<std::string, std::string> files;
    // Walks the whole tree under XDG_CONFIG_HOME. Comparing two such maps catches files that were
    // added, removed or rewritten.
    for (const auto& entry :
         std::filesystem::recursive_directory_iterator(std::getenv("XDG_CONFIG_HOME"))) {
        if (entry.is_regular_file()) {
            std::ostringstream bytes;
            // Read in binary mode so that the bytes are compared exactly as they are stored.
            bytes << std::ifstream(entry.path(), std::ios::binary).rdbuf();
            files[entry.path().string()] = bytes.str();
        }
    }
    return files;
}

// Built from the shared constants each time, so every call gets an equal account without reading
// the store.
TwitterAccount SignedInTwitterAccount() {
    TwitterAccount account;
    account.screenName = Widen(kScreenName);
    account.password = u"local";
    account.tokenKey = Widen(kAccessToken);
    account.tokenSecret = Widen(kTokenSecret);
    return account;
}

class FaultTableTest : public StandinSuiteTest, public ::testing::WithParamInterface<const char*> {
protected:
    FaultTableTest()
        : StandinSuiteTest({u"TwitterApi", u"TwitterWeb", u"Bitly", u"TwitPic", u"Twipl",
                            u"Publish", u"GraphApi"}) {}
    // Graph speaks only TLS; the other services take it too.
    static void SetUpTestSuite() { StartServer({.tls = true}); }

    // Runs for each test. It writes the services and deadlines again and saves one account of each
    // service, so the snapshot has stored data that a failed call could spoil.
    void SetUp() override {
        StandinSuiteTest::SetUp();
        PrepareTwitterServices(Server());
        PrepareGraphService(Server());
        WriteServiceDword(u"ReceiveTimeoutSeconds", kReceiveTimeoutSeconds);
        WriteServiceDword(u"ExchangeTimeoutSeconds", kExchangeTimeoutSeconds);
        WriteServiceDword(u"MaxReplyBytes", kMaxReplyBytes);
        // Accounts of both services that no failed call may touch.
        ASSERT_EQ(TwitterAccountStore::SaveAll({{0, SignedInTwitterAccount()}}), 0);
        FacebookAccount facebook;
        facebook.email = u"me@example.com";
        facebook.password = u"local";
        facebook.accessToken = kToken;
        ASSERT_EQ(FacebookAccountStore::SaveAll({{0, facebook}}), 0);
    }

    // A request token of the stand-in with the PIN its authorise page shows.
    static TwitterAccount AuthorizedRequest() {
        // Gets a request token through the program, then loads the authorise page straight from
        // the server. The server's origin is cut off the returned URL to leave its path.
        TwitterAccount account;
        std::u16string authorizeUrl;
        EXPECT_EQ(RequestTwitterAuthorization(account, authorizeUrl), 0);
        const std::string page =
            Server().Control("GET", Narrow(authorizeUrl).substr(Server().Origin().size()), "");
        // The PIN is the text between <code> and </code>; 6 skips the length of "<code>".
        const size_t start = page.find("<code>") + 6;
        account.pin = Widen(page.substr(start, page.find("</code>") - start));
        return account;
    }

    // Builds the table afresh on each call. The lambdas capture the picture and document paths by
    // value, because the chosen Operation is copied out and outlives this function.
    std::vector<Operation> EveryOperation() const {
        const std::u16string picture = Widen(WriteFile("photo.gif", "GIF89a;"));
        const std::u16string document = Utf16(WriteFile("report.txt", "a report"));
        // Shared by the access-token row's prepare and call. Prepare fills it and call compares it
        // before and after; copies of the row still point at this one account.
        const auto request = std::make_shared<TwitterAccount>();
        // The three publish steps run the same whole publish and differ only in which path fails.
        // Their call is filled in after the table is built.
        const Operation publishSteps[] = {
            {"publish upload", u"Publish", kCreateFilePath, kFailed, {}, {}},
            {"publish publish", u"Publish", kPublishPath, kFailed, {}, {}},
            {"publish file address", u"Publish", kInfoPath, kFailed, {}, {}},
        };
        // A Graph call without a status line sent nothing; a status line that arrived is
        // read with the bytes that came after it.
        const std::map<std::string, int> graphOutcomes = {
            {"302", kGraphUnexpectedStatus},
            {"401", kGraphUnexpectedStatus},
            {"404", kGraphUnexpectedStatus},
            {"500", kGraphUnexpectedStatus},
            {"503", kGraphUnexpectedStatus},
            {"empty 200", kGraphSuccess},
            {"garbage", kGraphSuccess},
            {"reset mid-body", kGraphSuccess},
            {"stalled during the reply", kGraphSuccess},
        };
        std::vector<Operation> operations = {
            {"request token",
             u"TwitterWeb",
             "/oauth/request_token",
             kFailed,
             {},
             [](int) {
                 // The outputs count as kept only if the account is still default-constructed and
                 // the URL still holds its marker.
                 TwitterAccount account;
                 std::u16string url = u"unchanged";
                 const int result = RequestTwitterAuthorization(account, url);
                 return Outcome{result, account == TwitterAccount{} && url == u"unchanged"};
             }},
            {"access token",
             u"TwitterWeb",
             "/oauth/access_token",
             kFailed,
             {},
             [request](int) {
                 // Copied before the call so that any change the failed call makes to the shared
                 // request shows.
                 const TwitterAccount before = *request;
                 const int result = CompleteTwitterAuthorization(*request);
                 return Outcome{result, *request == before};
             },
             [request] { *request = AuthorizedRequest(); }},
            // Status 200 is the whole answer of a status update.
            {"status",
             u"TwitterWeb",
             "/statuses/update.xml",
             kFailed,
             {{"garbage", 0}, {"empty 200", 0}},
             [](int cell) {
                 // The cell keeps texts distinct: the first fault sends "status 1", the next
                 // "status 2".
                 const int result = PostTwitterStatus(SignedInTwitterAccount(),
                                                      u"status " + Widen(std::to_string(cell)));
                 return Outcome{result, true};
             }},
            {"verify",
             u"TwitterApi",
             "/1/account/verify_credentials.xml",
             kFailed,
             {},
             [](int) {
                 std::u16string url = u"unchanged";
                 // The profile URL starts as a marker, so any write by the failed call is caught.
                 const int result = FetchTwitterProfileUrl(SignedInTwitterAccount(), url);
                 return Outcome{result, url == u"unchanged"};
             }},
            {"Bitly",
             u"Bitly",
             "/v3/shorten",
             kFailed,
             {},
             [](int cell) {
                 std::u16string shortUrl = u"unchanged";
                 // The long address carries the cell, so each shortening request is new to the
                 // server.
                 const int result = ShortenUrl(
                     u"http://example.com/a/long/address/" + Widen(std::to_string(cell)), shortUrl);
                 return Outcome{result, shortUrl == u"unchanged"};
             }},
            {"TwitPic",
             u"TwitPic",
             "/2/upload.xml",
             kFailed,
             {},
             [picture](int) {
                 // The path is passed by reference and must come back equal to the picture's path.
                 std::u16string path = picture;
                 const int result = UploadPictureToTwitPic(SignedInTwitterAccount(), path);
                 return Outcome{result, path == picture};
             }},
            {"twipl",
             u"Twipl",
             "/2/upload.xml",
             kFailed,
             {},
             [picture](int) {
                 std::u16string path = picture;
                 const int result = UploadPictureToTwipl(SignedInTwitterAccount(), path);
                 return Outcome{result, path == picture};
             }},
            // Only the status of a sign-in counts.
            {"publish sign-in",
             u"Publish",
             kSignInPath,
             kFailed,
             {{"garbage", 0}, {"empty 200", 0}},
             [](int) {
                 // Any non-zero sign-in result becomes kFailed, so it matches the row's failure
                 // value.
                 return Outcome{
                     DocPublishClient().SignIn(kPublishUser, kPublishPassword) == 0 ? 0 : kFailed,
                     true};
             }},
            {"Graph fields", u"GraphApi", "/me", kGraphNotSent, graphOutcomes,
             [](int) {
                 Fields fields = {{u"name", u"unchanged"}};
                 // The Graph code is the result. The field map starts with a marker that a failed
                 // call must leave alone.
                 const GraphResult result = GetFacebookFields(kToken, fields);
                 return Outcome{result.code, fields.at(u"name") == u"unchanged"};
             }},
            {"Graph feed", u"GraphApi", "/me/feed", kGraphNotSent, graphOutcomes,
             [](int cell) {
                 return Outcome{
                     PostFacebookFeed(kToken, u"feed " + Widen(std::to_string(cell))).code, true};
             }},
            {"Graph photo", u"GraphApi", "/me/photos", kGraphNotSent, graphOutcomes,
             [picture](int cell) {
                 return Outcome{
                     PostFacebookPhoto(kToken, picture, u"photo " + Widen(std::to_string(cell)))
                         .code,
                     true};
             }},
        };
        // `step` is a copy, so the array stays as declared and each pushed row gets its own call.
        for (Operation step : publishSteps) {
            step.call = [document](int) {
                std::u16string pathOrUrl = document;
                const bool published = DocPublishClient().PublishDocument(
                                           kPublishUser, kPublishPassword, pathOrUrl) == 0;
                // Success is any zero from PublishDocument. pathOrUrl must keep the document path
                // whenever the publish fails.
                return Outcome{published ? 0 : kFailed, pathOrUrl == document};
            };
            operations.push_back(step);
        }
        return operations;
    }
};

TEST_P(FaultTableTest, EveryFaultGivesTheDocumentedResultInTime) {
    Operation operation;
    // Picks the row named by the parameter. A name missing from the table leaves call empty, and
    // the test stops at the assertion below.
    for (const Operation& candidate : EveryOperation()) {
        if (candidate.name == std::string(GetParam())) {
            operation = candidate;
        }
    }
    ASSERT_NE(operation.call, nullptr);
    // The server's own host and port, read once so each round can restore the host setting that
    // "refused" changed.
    const std::string origin = Server().HostPort();
    int cell = 0;
    for (const Fault& fault : EveryFault()) {
        SCOPED_TRACE(fault.name);
        PreparePublishService(Server()); // the upload gets the index of kInfoPath
        // Restores the real host before the server is reset and the next fault is planned.
        WriteServiceString(operation.service + u"Host", Widen(origin));
        Server().Reset();
        // Runs before the fault is planned so that its own requests to the server succeed. For
        // "access token" it gets a fresh authorised request.
        operation.prepare();
        fault.plan(Server(), operation);
        // Taken after all setup, so only what the call itself writes is compared.
        const std::map<std::string, std::string> stored = StoredFiles();

        const auto start = std::chrono::steady_clock::now();
        // The pre-increment gives cell 1 to the first fault, "none", and a new number to each
        // fault after it.
        const Outcome outcome = operation.call(++cell);
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;

        const bool isNone = std::string(fault.name) == "none";
        const auto documented = operation.otherwise.find(fault.name);
        // "status" with "garbage" finds 0 in otherwise. "status" with "401" falls back to failure,
        // kFailed. Any row with "none" expects 0.
        const int expected = isNone                                    ? 0
                             : documented != operation.otherwise.end() ? documented->second
                                                                       : operation.failure;
        EXPECT_EQ(outcome.result, expected);
        if (expected != 0) {
            EXPECT_TRUE(outcome.outputsKept);
        }
        // The stalls last 30 seconds, so a call that waits for its peer instead of giving up fails
        // here.
        EXPECT_LT(took.count(), kExchangeTimeoutSeconds + kSlackSeconds);
        EXPECT_EQ(StoredFiles(), stored);
    }
}

// Each value must be the name of a row in EveryOperation.
INSTANTIATE_TEST_SUITE_P(Operations, FaultTableTest,
                         ::testing::Values("request token", "access token", "status", "verify",
                                           "Bitly", "TwitPic", "twipl", "publish sign-in",
                                           "publish upload", "publish publish",
                                           "publish file address", "Graph fields", "Graph feed",
                                           "Graph photo"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             // gtest takes only letters, digits and underscores in parameter
                             // names, so other characters are dropped: "publish sign-in" becomes
                             // "publishsignin".
                             std::string name;
                             for (const char* c = info.param; *c; ++c) {
                                 if (std::isalnum(static_cast<unsigned char>(*c))) {
                                     name += *c;
                                 }
                             }
                             return name;
                         });

} // namespace
