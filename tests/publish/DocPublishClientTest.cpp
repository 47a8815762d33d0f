/*
 * Tests drive DocPublishClient against a local test publishing service and judge it by the
 * service's journal of the requests that arrived. A publish runs four requests in order: a sign-in
 * POST, a create-file PUT carrying the document, a publish POST and an info GET. On success the
 * client replaces the caller's path with the public address. On failure it returns -1, the path is
 * left untouched, and the journal length shows the step where it stopped. Server().Fail sets the
 * reply to a request for one path, and SetState sets the file index the next upload gets.
 */
#include "PublishServiceFixture.h"

#include <DocPublishClient.h>
#include <TextConversion.h>

#include <gmock/gmock.h>

#include <vector>

namespace {

using ::testing::Contains;
using ::testing::ElementsAre;

// Flattens the journal to "METHOD target" strings so ElementsAre can check the order of the steps
// in one comparison.
std::vector<std::string> Targets(const std::vector<JournalEntry>& journal) {
    std::vector<std::string> targets;
    for (const JournalEntry& entry : journal) {
        targets.push_back(entry.method + " " + entry.target);
    }
    return targets;
}

// The journal reads header bytes as Latin-1; these are the bytes that went over the wire.
std::string WireBytes(const std::string& journalText) {
    return NarrowUnits(Utf16(journalText));
}

using DocPublishClientTest = PublishServiceTest;

// Only the exact pair registered by the fixture is accepted; a wrong password and an unknown user
// are both refused.
TEST_F(DocPublishClientTest, SignInIsTheServiceAcceptingTheCredentials) {
    struct Case {
        const char16_t* userId;
        const char16_t* password;
        bool accepted;
    } cases[] = {
        {kPublishUser, kPublishPassword, true},
        {kPublishUser, u"wrong", false},
        {u"nobody@example.com", kPublishPassword, false},
    };
    for (const Case& c : cases) {
        // SignIn reports acceptance as 0, and any other value counts as a refusal here.
        EXPECT_EQ(DocPublishClient().SignIn(c.userId, c.password) == 0, c.accepted)
            << Utf8(c.userId) << " / " << Utf8(c.password);
    }
    // The first journal entry comes from the first case, the one with the known credentials.
    const JournalEntry signIn = Server().Journal().front();
    EXPECT_EQ(signIn.method, "POST");
    EXPECT_EQ(signIn.target, kSignInPath);
    // Credentials travel as raw "name:value" header lines with no blank after the colon, and the
    // password's space is sent unencoded.
    EXPECT_THAT(signIn.rawHeaders, Contains("userid:writer@example.com"));
    EXPECT_THAT(signIn.rawHeaders, Contains("userpw:s3cret pw"));
    EXPECT_TRUE(signIn.body.empty());
}

// SignIn judges only the status, so an empty 200 reply passes. A publish needs values from that
// reply, so the same empty reply stops it.
TEST_F(DocPublishClientTest, AnEmptySignInReplyPassesSignInButStopsAPublish) {
    Server().Fail(StandinFailure::Empty(kSignInPath, 200));
    EXPECT_EQ(DocPublishClient().SignIn(kPublishUser, kPublishPassword), 0);

    // The failure is set again before the publish sends its own sign-in.
    Server().Fail(StandinFailure::Empty(kSignInPath, 200));
    std::u16string path = WriteDocument("a.txt", "text");
    const std::u16string before = path;
    EXPECT_EQ(DocPublishClient().PublishDocument(kPublishUser, kPublishPassword, path), -1);
    EXPECT_EQ(path, before);
    // One request from each sign-in, so the publish sent nothing after its sign-in.
    EXPECT_EQ(Server().Journal().size(), 2u);
}

TEST_F(DocPublishClientTest, PublishesTheFileAndYieldsItsPublicAddress) {
    // The length is given because the literal holds an embedded NUL that would otherwise end it;
    // NUL, 0xff, CRLF and the 5000 trailing bytes check that the upload is byte-exact.
    const std::string bytes = std::string("PK\x03\x04\0\xff body\r\n", 14) + std::string(5000, 'x');
    std::u16string path = WriteDocument("My report 한글.docx", bytes);
    ASSERT_EQ(DocPublishClient().PublishDocument(kPublishUser, kPublishPassword, path), 0);
    // 41 is the next file index set by the fixture.
    EXPECT_EQ(Utf8(path), Server().Origin() + "/doc/41");

    const std::vector<JournalEntry> journal = Server().Journal();
    EXPECT_THAT(Targets(journal),
                ElementsAre(std::string("POST ") + kSignInPath,
                            std::string("PUT ") + kCreateFilePath,
                            std::string("POST ") + kPublishPath, std::string("GET ") + kInfoPath));
    const JournalEntry& create = journal[1];
    // Spaces become '+' and non-ASCII is sent as lowercase percent-encoded UTF-8.
    EXPECT_EQ(create.Header("name"), "My+report+%ed%95%9c%ea%b8%80.docx");
    // Domain 7 and uid 1001 are values the client read from the sign-in reply.
    EXPECT_THAT(create.rawHeaders, Contains("domain:7"));
    EXPECT_THAT(create.rawHeaders, Contains("uid:1001"));
    EXPECT_EQ(create.body, bytes);
    // The publish step names the index that the create step produced.
    EXPECT_THAT(journal[2].rawHeaders, Contains("fileindex:41"));
    // The service serves what arrived, byte for byte.
    EXPECT_EQ(Server().Control("GET", "/doc/41", ""), bytes);
}

// The address is taken from the first '[' to the next ']'. It is accepted only with an http or
// https scheme in any case, and with no blanks, line breaks, brackets or non-ASCII bytes inside. A
// rejected or missing address fails the publish and keeps the path.
TEST_F(DocPublishClientTest, FileUrlIsReadBetweenTheBrackets) {
    struct Case {
        const char* infoBody;
        const char* url; // nullptr: the publish fails
    } cases[] = {
        {"<file_url><![CDATA[http://docs.example/d/9]]></file_url>", "http://docs.example/d/9"},
        {"<file_url>[http://docs.example/d/9]</file_url>", "http://docs.example/d/9"},
        // Brackets of the address itself cut it: the service's format cannot tell them apart.
        {"<file_url><![CDATA[http://docs.example/a]/b]]></file_url>", "http://docs.example/a"},
        {"<file_url><![CDATA[HTTPS://docs.example/d/9]]></file_url>", "HTTPS://docs.example/d/9"},
        // Only a plain web address goes into a post.
        {"<file_url><![CDATA[http://docs.example/a[1]/b]]></file_url>", nullptr},
        {"<file_url><![CDATA[file:///etc/passwd]]></file_url>", nullptr},
        {"<file_url>[javascript:alert(1)]</file_url>", nullptr},
        {"<file_url>[http://docs.example/d/9\r\nX-Injected: 1]</file_url>", nullptr},
        {"<file_url>[http://docs.example/d/9 more]</file_url>", nullptr},
        {"<file_url>[http://docs.example/\xE2\x80\xAE"
         "fdp.exe]</file_url>",
         nullptr},
        {"<file_url>[http://docs.example/\xC2\x85]</file_url>", nullptr},
        {"<file_url>http://docs.example/d/9</file_url>", nullptr},
        {"<file_url>]http://docs.example/d/9[</file_url>", nullptr},
        {"<file_url><![CDATA[]]></file_url>", nullptr},
        {"<info>no file_url</info>", nullptr},
    };
    for (const Case& c : cases) {
        // The index is reset each round so the info request matches kInfoPath, the path the
        // injected reply is bound to.
        Server().SetState(R"({"publish_next_file_id": 41})");
        Server().Fail(StandinFailure::Status(kInfoPath, 200, c.infoBody));
        std::u16string path = WriteDocument("a.txt", "text");
        const std::u16string before = path;
        const bool published =
            DocPublishClient().PublishDocument(kPublishUser, kPublishPassword, path) == 0;
        EXPECT_EQ(published, c.url != nullptr) << c.infoBody;
        EXPECT_EQ(Utf8(path), c.url != nullptr ? c.url : Utf8(before)) << c.infoBody;
    }
}

// Each row fails one step. requestsSent counts the steps reached, e.g. "create refused" stops at 2
// (sign-in and create). The publish reply must read exactly "success": capitalised, padded or
// embedded forms all fail.
TEST_F(DocPublishClientTest, EveryFailingStepEndsThePublishThere) {
    struct Case {
        const char* name;
        StandinFailure failure;
        size_t requestsSent;
    } cases[] = {
        {"sign-in refused", StandinFailure::Status(kSignInPath, 401, ""), 1},
        {"sign-in connection dropped", StandinFailure::Close(kSignInPath), 1},
        {"create refused", StandinFailure::Status(kCreateFilePath, 500, "<id>1</id>"), 2},
        {"create empty", StandinFailure::Empty(kCreateFilePath, 200), 2},
        {"publish refused", StandinFailure::Status(kPublishPath, 403, ""), 3},
        {"publish Success", StandinFailure::Status(kPublishPath, 200, "<result>Success</result>"),
         3},
        {"publish empty", StandinFailure::Empty(kPublishPath, 200), 3},
        {"publish unsuccessful",
         StandinFailure::Status(kPublishPath, 200, "<result>unsuccessful</result>"), 3},
        {"publish success and a blank",
         StandinFailure::Status(kPublishPath, 200, "<result>success </result>"), 3},
        {"publish success inside a longer result",
         StandinFailure::Status(kPublishPath, 200, "<result>no success</result>"), 3},
        {"info refused", StandinFailure::Status(kInfoPath, 404, ""), 4},
        {"info empty", StandinFailure::Empty(kInfoPath, 200), 4},
    };
    for (const Case& c : cases) {
        // The journal is emptied so each case counts only its own requests.
        Server().Reset();
        Server().SetState(R"({"publish_next_file_id": 41})");
        Server().Fail(c.failure);
        std::u16string path = WriteDocument("a.txt", "text");
        const std::u16string before = path;
        EXPECT_EQ(DocPublishClient().PublishDocument(kPublishUser, kPublishPassword, path), -1)
            << c.name;
        EXPECT_EQ(path, before) << c.name;
        EXPECT_EQ(Server().Journal().size(), c.requestsSent) << c.name;
    }
}

// With no domain element in the sign-in reply, the client puts the element's own name "did" where
// its value would go, in both the path and the header.
TEST_F(DocPublishClientTest, MissingElementsSendTheirOwnNames) {
    Server().Fail(StandinFailure::Status(kSignInPath, 200, "<vkey>k1</vkey><uid>1001</uid>"));
    std::u16string path = WriteDocument("a.txt", "text");
    EXPECT_EQ(DocPublishClient().PublishDocument(kPublishUser, kPublishPassword, path), -1);
    const std::vector<JournalEntry> journal = Server().Journal();
    ASSERT_EQ(journal.size(), 2u);
    // The create request is still sent with "did", and the publish then fails at that step (two
    // requests).
    EXPECT_EQ(journal[1].target, "/api/domain/did/uid/1001/files/m//createfile");
    EXPECT_THAT(journal[1].rawHeaders, Contains("domain:did"));
    EXPECT_THAT(journal[1].rawHeaders, Contains("vkey:k1"));
}

TEST_F(DocPublishClientTest, AFileThatCannotBeReadIsNotUploaded) {
    // The file cannot be read, and the single journal entry shows the read comes after sign-in but
    // before the create request.
    std::u16string path = WriteDocument("gone.txt", "x") + u".missing";
    EXPECT_EQ(DocPublishClient().PublishDocument(kPublishUser, kPublishPassword, path), -1);
    EXPECT_EQ(Server().Journal().size(), 1u);
}

// A CR or LF in either credential makes both calls return -1 before any request is sent.
TEST_F(DocPublishClientTest, CredentialsThatWouldAddHeaderLinesSendNothing) {
    struct Case {
        const char16_t* userId;
        const char16_t* password;
    } cases[] = {
        {u"writer@example.com\r\nX-Admin: 1", kPublishPassword},
        {kPublishUser, u"pw\nX-Admin: 1"},
        {u"writer\r@example.com", kPublishPassword},
    };
    for (const Case& c : cases) {
        std::u16string path = WriteDocument("a.txt", "text");
        EXPECT_EQ(DocPublishClient().SignIn(c.userId, c.password), -1);
        EXPECT_EQ(DocPublishClient().PublishDocument(c.userId, c.password, path), -1);
    }
    EXPECT_TRUE(Server().Journal().empty());
}

// The user id is percent-encoded as one path segment, so '/', '?', '#' and '=' cannot change the
// path. A segment made only of dots has them encoded too.
TEST_F(DocPublishClientTest, TheUserIdStaysOnePathSegment) {
    struct Case {
        const char16_t* userId;
        const char* target;
    } cases[] = {
        {u"../x?y=1#z", "/api/..%2Fx%3Fy%3D1%23z/signin"},
        {u"..", "/api/%2E%2E/signin"},
        {u"김 철수", "/api/%EA%B9%80%20%EC%B2%A0%EC%88%98/signin"},
    };
    for (const Case& c : cases) {
        Server().Reset();
        // These ids are unknown to the service, so sign-in fails, but the request is still sent
        // once.
        EXPECT_EQ(DocPublishClient().SignIn(c.userId, kPublishPassword), -1);
        ASSERT_EQ(Server().Journal().size(), 1u);
        EXPECT_EQ(Server().Journal().front().target, c.target);
        // The userid header carries the raw UTF-8 bytes of the id, not the encoded path form.
        EXPECT_EQ(WireBytes(Server().Journal().front().Header("userid")), Utf8(c.userId));
    }
}

} // namespace
