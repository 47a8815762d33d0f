// Graph API replies: the result of a status and body, and the fields of a /me reply.
#include "FuzzInput.h"
#include "GraphReply.h"

#include <map>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The first byte picks the status: 200, 400 or another one.
    const int statuses[] = {200, 400, 401, 403, 404, 500, 302, 0};
    const int status = size > 0 ? statuses[data[0] % 8] : 200;
    const std::string body = size > 0 ? fuzz::BytesOf(data + 1, size - 1) : std::string();

    const GraphResult result = ReadResult(status, body);
    fuzz::Require(result.code >= kGraphSuccess && result.code <= kGraphUnexpectedStatus,
                  "the code is one of the known results");
    fuzz::Require(status == 400 || result.code < kGraphOAuthError ||
                      result.code > kGraphRequestError,
                  "only a 400 reply is read as a Graph error");

    std::map<std::u16string, std::u16string> fields = {
        {u"id", u""}, {u"name", u""}, {u"email", u""}, {u"locale", u""}, {u"", u""}};
    ReadFields(body, fields);
    fuzz::Require(fields.size() == 5, "reading adds no field and drops none");
    return 0;
}
