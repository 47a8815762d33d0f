/*
 * Tests the request layer end to end against one HTTP server shared by the suite. It covers
 * InetConnection::Send for the text and byte request variants, and HttpExchange for opening,
 * sending, streamed file bodies and status reads. It also covers the free helpers for deadlines,
 * upload names and MIME types. Each fixture test starts from a fresh journal, config home and
 * folder, and points TMPDIR at the folder's tmp/ so any private copy the layer leaves can be
 * counted. Service settings are written with WriteServiceDword before the Send they are meant to
 * shape. Most checks read what the server recorded, so a test that sends several requests calls
 * Server().Reset() between them.
 */
#include "CurlTransfer.h"
#include "HttpExchange.h"
#include "InetConnection.h"
#include "ServiceSettingsWriter.h"
#include "StandinSuiteTest.h"
#include "TestText.h"
#include "UploadNaming.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

namespace fs = std::filesystem;

namespace {

// One stand-in for the whole suite; each test gets a fresh journal, config home and folder,
// whose tmp/ is the temporary directory of the request layer's private copies.
class RequestLayer : public StandinSuiteTest {
protected:
    RequestLayer() : StandinSuiteTest({}) {}

    // The base SetUp must run first, because tempDir_ lives under the Folder() it prepares; the
    // third argument of setenv overwrites any TMPDIR already set.
    void SetUp() override {
        StandinSuiteTest::SetUp();
        tempDir_ = fs::path(Folder()) / "tmp";
        fs::create_directories(tempDir_);
        setenv("TMPDIR", tempDir_.c_str(), 1);
    }
    void TearDown() override {
        // TMPDIR is unset rather than restored, so code running after this suite sees no TMPDIR
        // unless its own setup sets one.
        unsetenv("TMPDIR");
        StandinSuiteTest::TearDown();
    }

    // Only the origin, verb and path are filled in; every other field keeps its default, so each
    // test sets just what it checks.
    InetRequest Request(const std::u16string& verb, const std::u16string& path) const {
        InetRequest request;
        request.host = Widen(Server().Origin());
        request.verb = verb;
        request.path = path;
        return request;
    }

    // Files of the temporary directory: the private copies left behind.
    std::vector<std::string> LeftoverTempFiles() const {
        std::vector<std::string> names;
        // Lists only the top level of tempDir_. An empty list after Send means the layer removed
        // every private copy it made there.
        for (const auto& entry : fs::directory_iterator(tempDir_)) {
            names.push_back(entry.path().filename().string());
        }
        return names;
    }

    // Expects exactly one recorded request. When none was recorded it returns a default entry, so
    // the caller's checks fail instead of reading an empty vector.
    JournalEntry OnlyRequest() const {
        std::vector<JournalEntry> journal = Server().Journal();
        EXPECT_EQ(1u, journal.size());
        return journal.empty() ? JournalEntry{} : journal.front();
    }

    fs::path tempDir_;
};

TEST_F(RequestLayer, EmptyVerbIsGetAndReplyIsDecoded) {
    // An empty verb goes out as GET, and the query stays percent-encoded on the wire. The UTF-8
    // reply body is decoded to UTF-16, so caf%C3%A9 comes back as café.
    InetRequest request = Request(u"", u"/text?body=caf%C3%A9");
    InetConnection connection;
    ASSERT_EQ(0, connection.Send(request));
    EXPECT_EQ(200, request.status);
    EXPECT_EQ(u"caf\u00e9", request.response);

    JournalEntry sent = OnlyRequest();
    EXPECT_EQ("GET", sent.method);
    EXPECT_EQ("/text", sent.path);
    EXPECT_EQ("body=caf%C3%A9", sent.query);
    // By default the layer sends its own agent string and adds neither an Accept nor a Cookie
    // header.
    EXPECT_EQ("SnsProcess", sent.Header("User-Agent"));
    EXPECT_FALSE(sent.HasHeader("Accept"));
    EXPECT_FALSE(sent.HasHeader("Cookie"));
    EXPECT_TRUE(sent.body.empty());
}

TEST_F(RequestLayer, PostSendsBodyAndHeaderLinesUnchanged) {
    // The path keeps its double slash and dot segments on the wire. Each CRLF-separated header
    // line, including the empty-valued userpw, must arrive exactly as given.
    InetRequest request = Request(u"POST", u"/sink/m//createfile/../x");
    request.headers =
        u"Content-Type:multipart/form-data; boundary=b1\r\nuserid:me\r\nuserpw:\r\n\n";
    // The length of 11 is passed explicitly so the embedded NUL is kept; the Content-Length check
    // below needs all 11 bytes to be sent.
    request.body = std::string("a\0b\r\n--b1--", 11);
    InetConnection connection;
    ASSERT_EQ(0, connection.Send(request));

    JournalEntry sent = OnlyRequest();
    EXPECT_EQ("POST", sent.method);
    EXPECT_EQ("/sink/m//createfile/../x", sent.path); // sent as given
    EXPECT_EQ(request.body, sent.body);
    EXPECT_EQ("11", sent.Header("Content-Length"));
    const std::vector<std::string>& lines = sent.rawHeaders;
    for (const char* line : {"Content-Type:multipart/form-data; boundary=b1", "userid:me"}) {
        EXPECT_NE(lines.end(), std::find(lines.begin(), lines.end(), line)) << line;
    }
    EXPECT_TRUE(sent.HasHeader("userpw"));
    EXPECT_EQ("", sent.Header("userpw"));
    EXPECT_FALSE(sent.HasHeader("Expect"));
}

TEST_F(RequestLayer, OnlyStatus200Succeeds) {
    struct Case {
        const char16_t* path;
        int result;
        int status;
        std::u16string response;
    };
    // Any status other than 200 makes Send return -1, stores the status negated (404 becomes -404)
    // and leaves the response untouched. A 200 with an empty body returns 0 and also keeps the
    // previous response.
    const Case cases[] = {
        {u"/status/200", 0, 200, u"status 200"}, {u"/status/201", -1, -201, u"before"},
        {u"/status/404", -1, -404, u"before"},   {u"/status/500", -1, -500, u"before"},
        {u"/empty", 0, 200, u"before"}, // an empty 200 body leaves the response
    };
    for (const Case& c : cases) {
        InetRequest request = Request(u"GET", c.path);
        request.response = u"before";
        InetConnection connection;
        EXPECT_EQ(c.result, connection.Send(request)) << c.status;
        EXPECT_EQ(c.status, request.status);
        EXPECT_EQ(c.response, request.response) << c.status;
    }
}

TEST_F(RequestLayer, ByteVariantKeepsEveryReplyByte) {
    InetRequestA request;
    request.host = Server().Origin();
    request.path = "/bytes?n=300";
    InetConnection connection;
    ASSERT_EQ(0, connection.Send(request));
    // The byte variant must deliver all 300 reply bytes, including a NUL first byte and bytes
    // above 0x7f, without text decoding.
    ASSERT_EQ(300u, request.response.size());
    EXPECT_EQ('\0', request.response[0]);
    EXPECT_EQ('\xff', request.response[255]);
    EXPECT_EQ('\x2b', request.response[299]);
}

TEST_F(RequestLayer, PutStreamsFileThroughPrivateCopy) {
    constexpr size_t kRead = HttpExchange::kFileReadBytes;
    // The sizes are an empty file, a small odd size, exactly one read of kFileReadBytes, one byte
    // over, and two reads plus a partial third. Each byte is i*7 cut to a char, so a misplaced or
    // repeated piece shows up in the comparison.
    for (size_t size : {size_t{0}, size_t{513}, kRead, kRead + 1, 2 * kRead + 70000}) {
        Server().Reset();
        std::string content(size, '\0');
        for (size_t i = 0; i < size; ++i) {
            content[i] = static_cast<char>(i * 7);
        }
        InetRequest request = Request(u"PUT", u"/sink");
        request.uploadFile = Widen(WriteFile("upload.bin", content));
        // body is set to show that a PUT with an upload file sends only the file's bytes and drops
        // the body.
        request.body = "ignored";
        InetConnection connection;
        ASSERT_EQ(0, connection.Send(request)) << size;
        JournalEntry sent = OnlyRequest();
        EXPECT_EQ("PUT", sent.method);
        EXPECT_EQ(std::to_string(size), sent.Header("Content-Length"));
        EXPECT_EQ(content, sent.body) << size;
        EXPECT_TRUE(LeftoverTempFiles().empty()) << size;
    }
}

TEST_F(RequestLayer, FileIsReadInWholePieces) {
    struct Case {
        size_t size;
        unsigned reads;
    };
    constexpr size_t kRead = HttpExchange::kFileReadBytes;
    // Reads come in pieces of kFileReadBytes, so the count is the size divided by that, rounded
    // up: kRead+1 takes 2 reads, and the exact multiple 2*kRead also takes 2, with no extra read
    // counted.
    for (Case c : {Case{kRead, 1}, Case{kRead + 1, 2}, Case{2 * kRead, 2}}) {
        const std::string path = WriteFile("chunks.bin", std::string(c.size, 'x'));
        HttpExchange exchange("SnsProcess");
        ASSERT_TRUE(exchange.Open(Server().Origin(), "PUT", "/sink"));
        ASSERT_EQ(0, SendFileBody(Widen(path), &exchange));
        EXPECT_EQ(c.reads, exchange.FileReads()) << c.size;
        EXPECT_EQ(200, QueryStatusCode(&exchange));
        EXPECT_TRUE(LeftoverTempFiles().empty());
    }
}

TEST_F(RequestLayer, StreamedBodyIsHeadThenFileThenTail) {
    struct Case {
        size_t head;
        size_t file;
        size_t tail;
    };
    constexpr size_t kRead = HttpExchange::kFileReadBytes;
    // Parts that end inside, at and across the reads of libcurl's buffer.
    const Case cases[] = {{0, 0, 0},         {90, 0, 7},           {0, 513, 0},
                          {90, 513, 7},      {kRead, 1, kRead},    {kRead - 1, kRead + 2, 3},
                          {5, 2 * kRead, 0}, {0, kRead, kRead + 9}};
    // Each case sends head, then file, then tail as one body, with sizes that end inside, at and
    // across a kFileReadBytes boundary.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.head << "+" << c.file << "+" << c.tail);
        Server().Reset();
        std::string content(c.file, '\0');
        for (size_t i = 0; i < c.file; ++i) {
            content[i] = static_cast<char>(i * 7);
        }
        const std::string head(c.head, 'h');
        const std::string tail(c.tail, 't');
        const std::string path = WriteFile("part.bin", content);
        const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
        ASSERT_GE(fd, 0);
        HttpExchange exchange("SnsProcess");
        ASSERT_TRUE(exchange.Open(Server().Origin(), "POST", "/sink"));
        // SendFile reads the given count of bytes from a descriptor the test opened; the test
        // keeps ownership and closes the descriptor afterwards.
        EXPECT_TRUE(exchange.SendFile(fd, c.file, head, tail));
        close(fd);
        const JournalEntry sent = OnlyRequest();
        EXPECT_EQ("POST", sent.method);
        EXPECT_EQ(std::to_string(c.head + c.file + c.tail), sent.Header("Content-Length"));
        // The comparison uses == inside EXPECT_TRUE, so a mismatch reports the failure without
        // printing both large binary bodies.
        EXPECT_TRUE(sent.body == head + content + tail);
    }
}

TEST_F(RequestLayer, FileShorterThanItsSizeFailsTheStreamedBody) {
    const std::string path = WriteFile("short.bin", std::string(1000, 'x'));
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    HttpExchange exchange("SnsProcess");
    ASSERT_TRUE(exchange.Open(Server().Origin(), "POST", "/sink"));
    // The file holds 1000 bytes but 1500 are promised. SendFile fails, FileReadFailed records why,
    // and no status is recorded.
    EXPECT_FALSE(exchange.SendFile(fd, 1500, "head", "tail"));
    close(fd);
    EXPECT_TRUE(exchange.FileReadFailed());
    EXPECT_EQ(0, exchange.StatusCode());
}

TEST_F(RequestLayer, StreamingNeedsExactlyUpperCasePut) {
    const std::string path = WriteFile("file.bin", "file content");
    // A lower-case put is sent as given but ignores uploadFile and sends body. Then an upper-case
    // PUT without uploadFile also sends body, so streaming needs both the exact verb PUT and a
    // file.
    InetRequest request = Request(u"put", u"/sink");
    request.uploadFile = Widen(path);
    request.body = "body bytes";
    InetConnection connection;
    ASSERT_EQ(0, connection.Send(request));
    JournalEntry sent = OnlyRequest();
    EXPECT_EQ("put", sent.method);
    EXPECT_EQ("body bytes", sent.body);

    Server().Reset();
    request = Request(u"PUT", u"/sink");
    request.body = "body bytes";
    ASSERT_EQ(0, connection.Send(request));
    EXPECT_EQ("body bytes", OnlyRequest().body);
}

// A named pipe with no writer would hold the job until it is cancelled.
TEST_F(RequestLayer, UploadOfNoReadableRegularFileFailsWithoutRequest) {
    const std::string namedPipe = Folder() + "/pipe";
    ASSERT_EQ(0, mkfifo(namedPipe.c_str(), 0600));
    // The three paths are a missing file, a FIFO and a directory. Each must fail with -1 before
    // any request reaches the server, leaving status 0 and no private copy.
    for (const std::string& path : {Folder() + "/missing.bin", namedPipe, Folder()}) {
        InetRequest request = Request(u"PUT", u"/sink");
        request.uploadFile = Widen(path);
        InetConnection connection;
        EXPECT_EQ(-1, connection.Send(request)) << path;
        EXPECT_EQ(0, request.status) << path;
        EXPECT_TRUE(Server().Journal().empty()) << path;
        EXPECT_TRUE(LeftoverTempFiles().empty()) << path;
    }
}

TEST_F(RequestLayer, DroppedOrRefusedConnectionFails) {
    // The server closes the connection on /text without replying. Send returns -1 with status 0
    // and the previous response kept.
    Server().Fail(StandinFailure::Close("/text"));
    InetRequest request = Request(u"GET", u"/text?body=x");
    request.response = u"before";
    InetConnection connection;
    EXPECT_EQ(-1, connection.Send(request));
    EXPECT_EQ(0, request.status);
    EXPECT_EQ(u"before", request.response);

    // A port nobody listens on: the stand-in's own port after a moment is not safe, so
    // use a port of the reserved low range that a test machine does not serve.
    request.host = u"http://127.0.0.1:9";
    // The same InetConnection object is reused for a refused connect, which must also return -1.
    EXPECT_EQ(-1, connection.Send(request));
}

TEST_F(RequestLayer, FailureBeforeAReplyLeavesStatusAndResponseForEveryVerb) {
    const std::string file = WriteFile("upload.bin", "bytes");
    for (const char16_t* verb : {u"GET", u"POST", u"PUT"}) {
        Server().Fail(StandinFailure::Close("/sink"));
        InetRequest request = Request(verb, u"/sink");
        request.uploadFile = Widen(file);
        // Status 7 marks that nothing was written. When the connection closes before any reply,
        // every verb, including a PUT that streams the file, must leave the status and the
        // response as they were.
        request.status = 7;
        request.response = u"before";
        InetConnection connection;
        EXPECT_EQ(-1, connection.Send(request));
        EXPECT_EQ(7, request.status);
        EXPECT_EQ(u"before", request.response);
    }
}

TEST_F(RequestLayer, OversizedAndTricklingRepliesFail) {
    // The reply limit is 64 KiB and the receive time-out is 2 s. A 1 MiB flood, with or without
    // Content-Length, must fail and keep the response, and so must a body sent too slowly.
    WriteServiceDword(u"MaxReplyBytes", 64 * 1024);
    WriteServiceDword(u"ReceiveTimeoutSeconds", 2);
    const auto expectFailure = [&](const StandinFailure& failure, const char* what) {
        Server().Fail(failure);
        InetRequest request = Request(u"GET", u"/text?body=x");
        request.response = u"before";
        InetConnection connection;
        EXPECT_EQ(-1, connection.Send(request)) << what;
        EXPECT_EQ(u"before", request.response) << what;
    };
    expectFailure(StandinFailure::Flood("/text", 1 << 20, true), "announced length");
    expectFailure(StandinFailure::Flood("/text", 1 << 20, false), "no length");
    // Two bytes a second never stalls, but stays far below the lowest speed.
    expectFailure(StandinFailure::Trickle("/text", std::string(400, 'x')), "trickle");

    // A client that reads replies cut short gets no part of an oversized one.
    for (const bool sized : {true, false}) {
        Server().Fail(StandinFailure::Flood("/text", 1 << 20, sized));
        HttpExchange exchange("SnsProcess");
        ASSERT_TRUE(exchange.Open(Server().Origin(), "GET", "/text"));
        EXPECT_FALSE(exchange.Send(""));
        // At the HttpExchange level an oversized reply makes Send return false, and ReceivedStatus
        // stays 0, so no part of the reply reaches the caller.
        EXPECT_EQ(0, exchange.ReceivedStatus()) << sized;
    }

    // Up to the limit is fine.
    Server().Fail(StandinFailure::Flood("/text", 64 * 1024, true));
    InetRequestA request;
    request.host = Server().Origin();
    request.path = "/text";
    InetConnection connection;
    EXPECT_EQ(0, connection.Send(request));
    // A reply of exactly 64 KiB with its length announced is accepted: the limit is inclusive.
    EXPECT_EQ(64u * 1024, request.response.size());
}

TEST_F(RequestLayer, AReplyJustAboveTheLowestSpeedEndsAtTheOverallDeadline) {
    // Two bytes a second stays above the lowest speed and never stalls: only the deadline
    // ends it, long before the 40 s the whole body would take.
    WriteServiceDword(u"LowestSpeedBytesPerSecond", 1);
    WriteServiceDword(u"ReceiveTimeoutSeconds", 30);
    WriteServiceDword(u"ExchangeTimeoutSeconds", 2);
    Server().Fail(StandinFailure::Trickle("/text", std::string(80, 'x')));
    InetRequest request = Request(u"GET", u"/text?body=x");
    request.response = u"before";
    InetConnection connection;
    EXPECT_EQ(-1, connection.Send(request));
    EXPECT_EQ(u"before", request.response);
}

TEST_F(RequestLayer, AnUploadMayOutlastTheSettingByWhatItsBodyNeedsAtTheLowestSpeed) {
    // A streamed file of 100 bytes at a byte a second, then the receive time-out: a
    // deadline of 105 s, where the setting alone would end the exchange after 1 s, before
    // its answer at 2 s.
    WriteServiceDword(u"LowestSpeedBytesPerSecond", 1);
    WriteServiceDword(u"ReceiveTimeoutSeconds", 5);
    WriteServiceDword(u"ExchangeTimeoutSeconds", 1);
    Server().Fail(StandinFailure::Stall("/sink", 2));
    InetRequest request = Request(u"PUT", u"/sink");
    request.uploadFile = Widen(WriteFile("upload.bin", std::string(100, 'x')));
    InetConnection connection;
    EXPECT_EQ(0, connection.Send(request));
    EXPECT_EQ(200, request.status);
    // The server's sink answers with the count of body bytes it got, here all 100 from the file.
    EXPECT_EQ(u"received 100", request.response);
}

TEST(ExchangeDeadline, TheSettingOrEnoughToSendTheBodyAndAwaitTheAnswer) {
    TransferSettings settings{};
    settings.connectTimeoutSeconds = 60;
    settings.receiveTimeoutSeconds = 30;
    settings.lowestSpeedBytesPerSecond = 256;
    settings.exchangeTimeoutSeconds = 120;
    struct Case {
        uint64_t bodyBytes;
        long lowestSpeed;
        long exchangeTimeout;
        long deadline;
    };
    // The deadline for a non-empty body is the larger of the exchange setting and the seconds to
    // send it at the lowest speed, rounded up, plus the receive time-out. For example, 10,000,000
    // bytes at 256 bytes/s is 39062.5, rounded up to 39063, plus 30 gives 39093. An empty body
    // gets the setting alone, and a result of 0 becomes 1.
    const Case cases[] = {
        {0, 256, 120, 120},             // no body: the setting
        {1000, 256, 120, 120},          // 4 s + 30 s is less than the setting
        {256 * 100, 256, 120, 130},     // 100 s to send, 30 s for the answer
        {256 * 100 + 1, 256, 120, 131}, // a started second counts
        {10 * 1000 * 1000, 256, 120, 39093},
        {1000, 0, 120, 1030},           // no lowest speed set: a byte a second
        {0, 256, 0, 1},                 // never 0, which libcurl reads as no deadline
        {UINT64_MAX, 1, 120, LONG_MAX}, // no overflow
    };
    for (const Case& c : cases) {
        settings.lowestSpeedBytesPerSecond = c.lowestSpeed;
        settings.exchangeTimeoutSeconds = c.exchangeTimeout;
        EXPECT_EQ(ExchangeDeadlineSeconds(settings, c.bodyBytes), c.deadline) << c.bodyBytes;
    }
}

TEST_F(RequestLayer, StalledReplyHitsReceiveTimeout) {
    WriteServiceDword(u"ReceiveTimeoutSeconds", 1);
    // A receive time-out of 1 s against a 4 s stall fails, and the response keeps its empty
    // default.
    Server().Fail(StandinFailure::Stall("/text", 4));
    InetRequest request = Request(u"GET", u"/text?body=late");
    InetConnection connection;
    EXPECT_EQ(-1, connection.Send(request));
    EXPECT_EQ(u"", request.response);
}

// A listener whose accept queue is full: the kernel drops further connection attempts, so
// a connect to it never completes, like a peer behind a firewall that drops packets.
class UnansweredListener {
public:
    UnansweredListener() : listener_(socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        bind(listener_, reinterpret_cast<sockaddr*>(&address), length);
        // A backlog of 0 keeps the accept queue as short as the kernel allows, and nothing ever
        // accepts from it.
        listen(listener_, 0);
        // The socket was bound to port 0, so getsockname reads back the port the kernel chose,
        // which Port() returns.
        getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        // Three non-blocking connects fill the queue, and later connects, including the test's,
        // are left unanswered. Being non-blocking keeps the constructor itself from waiting on
        // them.
        for (int i = 0; i < 3; ++i) {
            int fd = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
            connect(fd, reinterpret_cast<sockaddr*>(&address), length);
            fillers_.push_back(fd);
        }
    }
    // Closing the fillers and the listener ends the queued attempts and frees the port when the
    // test finishes.
    ~UnansweredListener() {
        for (int fd : fillers_) {
            close(fd);
        }
        close(listener_);
    }
    // A copy would close the same descriptors a second time, so copying is deleted.
    UnansweredListener(const UnansweredListener&) = delete;
    UnansweredListener& operator=(const UnansweredListener&) = delete;

    int Port() const { return port_; }

private:
    int listener_;
    int port_ = 0;
    std::vector<int> fillers_;
};

TEST_F(RequestLayer, UnansweredConnectHitsConnectTimeout) {
    WriteServiceDword(u"ConnectTimeoutSeconds", 1);
    UnansweredListener peer;
    InetRequest request;
    request.host = u"http://127.0.0.1:" + Widen(std::to_string(peer.Port()));
    request.path = u"/text";
    InetConnection connection;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(-1, connection.Send(request));
    // Well before the 30-second receive time-out: the connect time-out ended it.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
    EXPECT_EQ(0, request.status);
}

TEST_F(RequestLayer, ProxyComesFromEnvironment) {
    // The server's origin becomes http_proxy and both no_proxy spellings are cleared. A request to
    // the unresolvable peer.invalid host can then succeed only through the proxy, which receives
    // the absolute target.
    setenv("http_proxy", Server().Origin().c_str(), 1);
    unsetenv("no_proxy");
    unsetenv("NO_PROXY");
    InetRequest request;
    request.host = u"http://peer.invalid:8123";
    request.path = u"/text?body=via+proxy";
    InetConnection connection;
    int result = connection.Send(request);
    // http_proxy is unset before the assertion, so a failure cannot leave the proxy set for later
    // tests.
    unsetenv("http_proxy");
    ASSERT_EQ(0, result);
    EXPECT_EQ(u"via proxy", request.response);
    JournalEntry sent = OnlyRequest();
    EXPECT_TRUE(sent.proxied);
    EXPECT_EQ("http://peer.invalid:8123/text?body=via+proxy", sent.target);
}

TEST_F(RequestLayer, OwnExchangeReadsStatusAndBody) {
    HttpExchange exchange("WinHTTP Example/1.0");
    // At this level Send succeeds on any answer. The 400 status and body are read back through the
    // helpers, and the added Accept header reaches the server.
    ASSERT_TRUE(exchange.Open(Server().Origin(), "POST", "/status/400"));
    exchange.AddHeaders("Accept: text/*\r\n");
    ASSERT_TRUE(exchange.Send("x"));
    EXPECT_EQ(400, QueryStatusCode(&exchange));
    EXPECT_EQ("status 400", ReadWholeBody(&exchange));
    EXPECT_EQ("text/*", OnlyRequest().Header("Accept"));

    // The helpers accept a null exchange: status 0, an empty body, and ReadResponse returns 0 with
    // the string left as it was.
    EXPECT_EQ(0, QueryStatusCode(nullptr));
    EXPECT_EQ("", ReadWholeBody(nullptr));
    std::u16string response = u"kept";
    EXPECT_EQ(0, ReadResponse(nullptr, response));
    EXPECT_EQ(u"kept", response);
}

TEST(HttpExchangeOpen, TakesOnlySchemeHostAndPort) {
    // Open accepts only a host, an optional port and an optional http or https scheme in any
    // letter case. It refuses an empty origin, a bare scheme, other schemes, paths, user info and
    // spaces.
    for (const char* origin : {"", "http://", "ftp://host", "host/path", "user@host", "a b"}) {
        HttpExchange exchange("SnsProcess");
        EXPECT_FALSE(exchange.Open(origin, "GET", "/")) << origin;
    }
    for (const char* origin : {"host", "host:8080", "HTTP://127.0.0.1:1", "https://h"}) {
        HttpExchange exchange("SnsProcess");
        EXPECT_TRUE(exchange.Open(origin, "GET", "/")) << origin;
    }
}

TEST(RequestLayerTls, VerifiesPeerAgainstTrustedCa) {
    TempConfigHome configHome;
    StandinServer server(StandinServer::Options{true});
    InetRequest request;
    // Without a scheme the host is taken as https. The server's test CA is rejected at first, and
    // the same request succeeds after PointService(u"Test").
    request.host = Widen(server.HostPort()); // no scheme: https
    request.path = u"/text?body=secure";
    InetConnection connection;
    EXPECT_EQ(-1, connection.Send(request)) << "a test CA is not trusted by default";
    EXPECT_TRUE(server.Journal().empty());

    server.PointService(u"Test");
    ASSERT_EQ(0, connection.Send(request));
    EXPECT_EQ(u"secure", request.response);
}

TEST(UploadNaming, FileNamesAndMimeTypes) {
    struct Case {
        std::u16string path;
        std::u16string name;
        std::u16string mime;
    };
    // The file name is the last path component. The MIME type follows the final extension in any
    // case: png, jpg or JPEG (both give image/jpg) and gif. Other extensions, or one found only on
    // a directory, leave the output unchanged.
    const Case cases[] = {
        {u"/home/u/cat.PNG", u"cat.PNG", u"image/png"},
        {u"/a/b.photo.JPEG", u"b.photo.JPEG", u"image/jpg"},
        {u"x.jpg", u"x.jpg", u"image/jpg"},
        {u"/a/anim.Gif", u"anim.Gif", u"image/gif"},
        {u"/a/pic.bmp", u"pic.bmp", u"unchanged"},
        {u"/a.png/noext", u"noext", u"unchanged"},
    };
    for (const Case& c : cases) {
        std::u16string name;
        std::u16string mime = u"unchanged";
        EXPECT_EQ(0, FileNameOfPath(c.path, name));
        EXPECT_EQ(0, MimeTypeForFile(c.path, mime));
        EXPECT_EQ(c.name, name);
        EXPECT_EQ(c.mime, mime);
    }
}

} // namespace
