#include "GraphRequest.h"

#include <TextConversion.h>

namespace {

const std::string kDelimiter = std::string("\r\n--") + kGraphBoundary + "\r\n";
// Ends the body right after its dashes, with no line break.
const std::string kClosingDelimiter = std::string("\r\n--") + kGraphBoundary + "--";

std::string TextPart(const char* name, const std::string& value) {
    return std::string("Content-Disposition: form-data; name=\"") + name + "\"\r\n\r\n" + value +
           kDelimiter;
}

// Only the bytes that would change what the query says are escaped: the separators '&' and
// '#', '%' and '+' (read as an escape and a space), blanks, control characters and bytes
// outside ASCII. Everything else, '|', '-', '_' and '~' of real tokens among it, goes as it is.
bool EscapedOnlyWhereNeeded(unsigned char byte) {
    return byte <= ' ' || byte >= 0x7F || byte == '&' || byte == '#' || byte == '%' || byte == '+';
}

bool QueryValue(const std::u16string& text, std::string& value) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string bytes;
    if (WideToUtf8(text, bytes) != 0) {
        return false;
    }
    value.clear();
    for (const char character : bytes) {
        const auto byte = static_cast<unsigned char>(character);
        if (EscapedOnlyWhereNeeded(byte)) {
            value += {'%', kHex[byte >> 4], kHex[byte & 0xF]};
        } else {
            value.push_back(character);
        }
    }
    return true;
}

// The token and message parts that open both bodies.
bool OpeningParts(const std::u16string& accessToken, const std::u16string& message,
                  std::string& parts) {
    std::string token, text;
    if (WideToUtf8(accessToken, token) != 0 || WideToUtf8(message, text) != 0) {
        return false;
    }
    parts = std::string("--") + kGraphBoundary + "\r\n" + TextPart("access_token", token) +
            TextPart("message", text);
    return true;
}

} // namespace

bool GraphFieldsPath(const std::u16string& accessToken,
                     const std::map<std::u16string, std::u16string>& fields, std::string& path) {
    std::string query = "/me?fields=";
    const char* separator = "";
    for (const auto& field : fields) {
        std::string name;
        if (!QueryValue(field.first, name)) {
            return false;
        }
        query += separator + name;
        separator = ",";
    }
    std::string token;
    if (!QueryValue(accessToken, token)) {
        return false;
    }
    path = query + "&access_token=" + token;
    return true;
}

bool GraphFeedBody(const std::u16string& accessToken, const std::u16string& message,
                   std::string& body) {
    std::string parts;
    if (!OpeningParts(accessToken, message, parts)) {
        return false;
    }
    // The message part's delimiter opened an empty part, which this closes at once.
    body = parts + kClosingDelimiter;
    return true;
}

bool GraphPhotoParts(const std::u16string& accessToken, const std::u16string& message,
                     std::string& beforePicture, std::string& afterPicture) {
    std::string parts;
    if (!OpeningParts(accessToken, message, parts)) {
        return false;
    }
    beforePicture = parts + TextPart("source", "imageFile") +
                    "Content-Disposition: form-data; filename=\"imageFile\";\r\n"
                    "Content-Type: image\r\n"
                    "Content-Transfer-Encoding: binary\r\n\r\n";
    afterPicture = kClosingDelimiter;
    return true;
}
