/*
 * Checks the two readers of a Graph reply. ReadResult turns an HTTP status and body into a result
 * code and message, and ReadFields fills a field map from the body's top-level object. In these
 * cases only status 200 is success, and only 400 is searched for an error object. The error type
 * must equal OAuthException exactly, and then the message, compared character for character,
 * selects a more specific code. Result messages are the reply bytes widened one by one, while
 * field values are decoded from UTF-8.
 */
#include <gtest/gtest.h>

#include "GraphReply.h"

#include <map>
#include <string>

namespace {

const std::string kPasswordChanged = "Error validating access token: The session has been "
                                     "invalidated because the user has changed the password.";
const std::string kSessionMismatch =
    "Error validating access token: Session does not match current stored session. This may be "
    "because the user changed the password since the time the session was created or Facebook "
    "has changed the session for security reasons.";

// Builds a Graph error object with code 190. type and message are pasted in unescaped, so they
// must already be valid JSON string content.
std::string Error(const std::string& type, const std::string& message) {
    return R"({"error": {"message": ")" + message + R"(", "type": ")" + type +
           R"(", "code": 190}})";
}

std::string OAuth(const std::string& message) {
    return Error("OAuthException", message);
}

// ASCII bytes as the UTF-16 units a reply keeps them as.
std::u16string Widened(const std::string& ascii) {
    // Each char becomes one unit by value; this gives the whole body back as the message expected
    // for statuses that are not searched for an error.
    return std::u16string(ascii.begin(), ascii.end());
}

TEST(GraphReply, StatusAndErrorObjectGiveCodeAndMessage) {
    // An OAuthException whose message matches none of the four known texts, or is missing or null,
    // gives code 2. Any other type, a missing type, or an error object whose type and message are
    // not strings gives 7. A status other than 200 and 400 gives 9 with the whole body as the
    // message.
    const struct {
        int status;
        std::string body;
        int code;
        std::u16string message;
    } cases[] = {
        {200, R"({"id": "1_2"})", 0, uR"({"id": "1_2"})"},
        {200, "not json, still a success", 0, u"not json, still a success"},
        {200, "", 0, u""},
        // Reply bytes are widened one by one, UTF-8 included.
        {200, "\xc3\xa9", 0, u"\u00c3\u00a9"},
        {400, OAuth(kPasswordChanged), 3,
         u"Error validating access token: The session has been "
         u"invalidated because the user has changed the "
         u"password."},
        {400, OAuth(kSessionMismatch), 4,
         std::u16string(kSessionMismatch.begin(), kSessionMismatch.end())},
        {400, OAuth("(#506) Duplicate status message"), 5, u"(#506) Duplicate status message"},
        {400, OAuth("(#341) Feed action request limit reached"), 6,
         u"(#341) Feed action request limit reached"},
        // Compared exactly: one character, case, a trailing blank.
        {400, OAuth("(#506) Duplicate status message."), 2, u"(#506) Duplicate status message."},
        {400, OAuth("(#506) duplicate status message"), 2, u"(#506) duplicate status message"},
        {400, OAuth("(#341) Feed action request limit reached "), 2,
         u"(#341) Feed action request limit reached "},
        {400, OAuth("Invalid OAuth access token."), 2, u"Invalid OAuth access token."},
        {400, R"({"error": {"type": "OAuthException"}})", 2, u""},
        {400, R"({"error": {"type": "OAuthException", "message": null}})", 2, u""},
        {400, OAuth("\\u00e9t\\u00e9"), 2, u"\u00c3\u00a9t\u00c3\u00a9"},
        {400, R"(/* collected */ {"error": {"type": "OAuthException", // too
            "message": "(#506) Duplicate status message"}})",
         5, u"(#506) Duplicate status message"},
        {400, Error("GraphMethodException", "Unsupported post request."), 7,
         u"Unsupported post request."},
        {400, Error("oauthexception", "(#506) Duplicate status message"), 7,
         u"(#506) Duplicate status message"},
        // The type is compared whole: one that merely holds "OAuthException" is another.
        {400, Error("NotOAuthException", "(#506) Duplicate status message"), 7,
         u"(#506) Duplicate status message"},
        {400, Error("OAuthExceptionX", "(#506) Duplicate status message"), 7,
         u"(#506) Duplicate status message"},
        {400, R"({"error": {"message": "no type"}})", 7, u"no type"},
        // No readable error object: code 7, nothing to show.
        {400, "Bad Request", 7, u""},
        {400, "", 7, u""},
        {400, R"([{"error": {"type": "OAuthException"}}])", 7, u""},
        {400, R"({"error": "OAuthException"})", 7, u""},
        {400, R"({"error": {"type": "OAuthException", "message": 506}})", 7, u""},
        {400, R"({"error": {"type": ["OAuthException"], "message": "x"}})", 7, u""},
        {400, std::string(100000, '['), 7, u""},
        {500, "Internal Server Error", 9, u"Internal Server Error"},
        {201, OAuth("(#506) Duplicate status message"), 9,
         u"{\"error\": {\"message\": \"(#506) Duplicate status message\", \"type\": "
         u"\"OAuthException\", \"code\": 190}}"},
        {302, "", 9, u""},
        // Only 400 carries a Graph error; others with a well-formed error object are
        // unexpected statuses, whatever their body says.
        {401, OAuth(kPasswordChanged), 9, Widened(OAuth(kPasswordChanged))},
        {403, OAuth("(#341) Feed action request limit reached"), 9,
         Widened(OAuth("(#341) Feed action request limit reached"))},
        {404, Error("GraphMethodException", "Unsupported get request."), 9,
         Widened(Error("GraphMethodException", "Unsupported get request."))},
    };
    // Bodies are cut to 80 characters in failure output so the long bracket case stays readable.
    for (const auto& c : cases) {
        const GraphResult result = ReadResult(c.status, c.body);
        EXPECT_EQ(result.code, c.code) << c.status << " " << c.body.substr(0, 80);
        EXPECT_EQ(result.message, c.message) << c.status << " " << c.body.substr(0, 80);
    }
}

TEST(GraphReply, FieldsAreReadFromTheTopLevelObject) {
    using Fields = std::map<std::u16string, std::u16string>;
    // A name missing from the object, or whose value is an object or array, becomes Null_Data.
    // Null and the empty string both give an empty value, and numbers and booleans keep their JSON
    // text. A body that is not an object sets every name to Null_Data.
    const struct {
        std::string body;
        Fields expected;
    } cases[] = {
        {R"({"id": "100000000000001", "email": "a@example.com"})",
         {{u"email", u"a@example.com"}, {u"id", u"100000000000001"}}},
        {R"({"id": "1"})", {{u"email", u"Null_Data"}, {u"id", u"1"}}},
        {R"({"id": "1", "email": null})", {{u"email", u""}, {u"id", u"1"}}},
        {R"({"id": "1", "email": ""})", {{u"email", u""}, {u"id", u"1"}}},
        // Values are decoded from UTF-8 (unlike result messages).
        {R"({"id": "1", "email": "j\u00f6rg@example.com"})",
         {{u"email", u"j\u00f6rg@example.com"}, {u"id", u"1"}}},
        {R"({"id": 100000000000001, "email": true})",
         {{u"email", u"true"}, {u"id", u"100000000000001"}}},
        {R"({"id": {"value": "1"}, "email": ["a@example.com"]})",
         {{u"email", u"Null_Data"}, {u"id", u"Null_Data"}}},
        {"not json", {{u"email", u"Null_Data"}, {u"id", u"Null_Data"}}},
        {R"(["a@example.com", "1"])", {{u"email", u"Null_Data"}, {u"id", u"Null_Data"}}},
    };
    for (const auto& c : cases) {
        // Every name starts as old, so each case shows that ReadFields writes every name the map
        // holds, whatever the body contains.
        Fields fields{{u"email", u"old"}, {u"id", u"old"}};
        ReadFields(c.body, fields);
        EXPECT_EQ(fields, c.expected) << c.body;
    }
}

} // namespace
