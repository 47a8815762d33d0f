/*
 * Turns Graph API replies into results: ReadResult maps the HTTP status and, for 400, the JSON
 * error object to a GraphResultCode and message, and ReadFields fills requested fields from the
 * reply's top-level object. Both parse through Parse, whose null value on failure makes every
 * later object check fail. Bad JSON therefore takes the same path as a reply that lacks the
 * expected members.
 */
#include "GraphReply.h"

#include <TextConversion.h>

#include <json/json.h>

#include <memory>

namespace {

// OAuth messages with a code of their own, in the order they are tried.
const struct {
    int code;
    const char* message;
} kKnownOAuthMessages[] = {
    {kGraphPasswordChanged, "Error validating access token: The session has been invalidated "
                            "because the user has changed the password."},
    {kGraphDuplicateStatus, "(#506) Duplicate status message"},
    {kGraphSessionMismatch,
     "Error validating access token: Session does not match current stored session. This may "
     "be because the user changed the password since the time the session was created or "
     "Facebook has changed the session for security reasons."},
    {kGraphFeedLimit, "(#341) Feed action request limit reached"},
};

// The parsed body, comments allowed and collected; null when it does not parse.
Json::Value Parse(const std::string& body) {
    Json::CharReaderBuilder builder;
    builder["collectComments"] = true;
    const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value root;
    std::string errors;
    try {
        if (reader->parse(body.data(), body.data() + body.size(), &root, &errors)) {
            return root;
        }
    } catch (const Json::Exception&) {
        // Nesting beyond the reader's depth limit is thrown, not reported.
    }
    return Json::Value();
}

// A string member, or "" when it is missing or null; false for any other kind.
bool ReadStringMember(const Json::Value& object, const char* name, std::string& text) {
    // The caller has already checked that object is an object, so a missing member reads as null
    // and counts as empty text.
    const Json::Value& member = object[name];
    if (member.isNull()) {
        text.clear();
        return true;
    }
    if (!member.isString()) {
        return false;
    }
    text = member.asString();
    return true;
}

// Only an exact, whole-string match picks a known code; any other OAuth message, even one that
// differs by a single space, gives kGraphOAuthError.
int OAuthCode(const std::string& message) {
    for (const auto& known : kKnownOAuthMessages) {
        if (message == known.message) {
            return known.code;
        }
    }
    return kGraphOAuthError;
}

} // namespace

GraphResult ReadResult(int status, const std::string& body) {
    if (status == 200) {
        return {kGraphSuccess, WidenBytes(body)};
    }
    // Only 400 bodies are parsed; every other status hands its raw body back as the message.
    if (status != 400) {
        return {kGraphUnexpectedStatus, WidenBytes(body)};
    }
    const Json::Value root = Parse(body);
    std::string type;
    std::string text;
    if (!root.isObject() || !root["error"].isObject() ||
        !ReadStringMember(root["error"], "type", type) ||
        !ReadStringMember(root["error"], "message", text)) {
        // A body that fails any of these checks gives no message text.
        return {kGraphRequestError, u""};
    }
    // Example: type "OAuthException" with message "(#506) Duplicate status message" gives
    // kGraphDuplicateStatus; any other type gives kGraphRequestError with its message.
    const int code = type == "OAuthException" ? OAuthCode(text) : kGraphRequestError;
    return {code, WidenBytes(text)};
}

void ReadFields(const std::string& body, std::map<std::u16string, std::u16string>& fields) {
    const Json::Value root = Parse(body);
    for (auto& [name, value] : fields) {
        // Set first, so every skipped entry ends as kGraphNullData, including all entries when the
        // body is not an object.
        value = kGraphNullData;
        std::string key;
        // The member is looked up by the field name converted with the ANSI code page; a name that
        // cannot convert stays kGraphNullData.
        if (!root.isObject() || !WideToMultiByte(CP_ACP, name, key) || !root.isMember(key)) {
            continue;
        }
        const Json::Value& member = root[key];
        if (member.isNull()) {
            value.clear();
        } else if (member.isString() || member.isNumeric() || member.isBool()) {
            std::u16string text;
            // If the text does not decode as UTF-8, the entry keeps kGraphNullData.
            if (Utf8ToWide(member.asString(), text)) {
                value = std::move(text);
            }
        }
    }
}
