/*
 * Unit tests for the request-building helpers: path-segment encoding, the upload name taken from a
 * path, and filling an InetRequest from a PublishSession.
 */
#include <DocPublishRequests.h>

#include <gtest/gtest.h>

namespace {

// Unreserved characters and '@' pass through; others become uppercase %XX of their UTF-8 bytes.
// Dots are encoded only when the whole segment is dots, so "." cannot act as a path step.
TEST(DocPublishRequestsTest, PathSegmentEncoding) {
    struct Case {
        const char16_t* segment;
        const char16_t* encoded;
    } cases[] = {
        {u"user.name-01_~@example.com", u"user.name-01_~@example.com"},
        {u"a b/c?d%", u"a%20b%2Fc%3Fd%25"},
        {u".", u"%2E"},
        {u"...", u"%2E%2E%2E"},
        {u"한", u"%ED%95%9C"},
        {u"", u""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EncodePathSegment(c.segment), c.encoded);
    }
}

// The name is the last path component with spaces as '+'. A path ending in '/' yields false and
// leaves the output unchanged.
TEST(DocPublishRequestsTest, UploadNameKeepsTheWholeFileName) {
    struct Case {
        const char16_t* path;
        const char16_t* name; // nullptr: no name
    } cases[] = {
        {u"/home/u/Plan 2026.docx", u"Plan+2026.docx"},
        // Extensions longer than nine units stay whole: the service keeps the real name.
        {u"/home/u/notes.markdownlong", u"notes.markdownlong"},
        {u"/home/u/archive.tar.gz", u"archive.tar.gz"},
        {u"/home/u/README", u"README"},
        {u"/home/u/folder/", nullptr},
    };
    for (const Case& c : cases) {
        std::u16string name = u"before";
        EXPECT_EQ(UploadNameOfPath(c.path, name), c.name != nullptr);
        EXPECT_EQ(name, c.name != nullptr ? c.name : u"before");
    }
}

// Headers are "name:value\r\n" lines in the order domain, uid, vkey, closed by a lone "\n".
TEST(DocPublishRequestsTest, RequestsCarryTheSessionInHeaderBlocks) {
    PublishSession session;
    session.vkey = u"k";
    session.uid = u"5";
    session.did = u"9";
    InetRequest request;
    FillFileInfoRequest(request, session, u"3");
    EXPECT_EQ(request.verb, u"GET");
    EXPECT_EQ(request.path, u"/api/domain/9/uid/5/files/m/3/info");
    EXPECT_EQ(request.headers, u"domain:9\r\nuid:5\r\nvkey:k\r\n\n");

    // Values read from replies cannot change the path.
    session.uid = u"5/../../x";
    // The same request is refilled; every session value is encoded as a segment.
    FillCreateFileRequest(request, session, u"a.txt", u"/tmp/a.txt");
    EXPECT_EQ(request.path, u"/api/domain/9/uid/5%2F..%2F..%2Fx/files/m//createfile");
    EXPECT_EQ(request.uploadFile, u"/tmp/a.txt");
}

} // namespace
