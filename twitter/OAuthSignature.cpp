/*
 * Supplies the pieces an OAuth 1.0a signature is built from: percent-encoding, the sorted
 * parameter string, the signature base string, and the Base64 HMAC-SHA1 digest computed with
 * OpenSSL. The base string reuses the parameter string and the encoder.
 */
#include "OAuthSignature.h"

#include <algorithm>
#include <vector>

#include <openssl/evp.h>
#include <openssl/hmac.h>

namespace {

bool IsUnreserved(unsigned char byte) {
    // Compares bytes, not characters, so each byte of a multi-byte UTF-8 character is encoded: "é"
    // gives "%C3%A9", and a space gives "%20", never "+".
    return (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
           (byte >= '0' && byte <= '9') || byte == '-' || byte == '.' || byte == '_' || byte == '~';
}

const char* MethodPrefix(OAuthMethod method) {
    switch (method) {
    case OAuthMethod::Get:
        return "GET&";
    case OAuthMethod::Post:
        return "POST&";
    case OAuthMethod::Delete:
        return "DELETE&";
    }
    // Reached only for a value cast outside the enum; the caller turns nullptr into an empty base
    // string.
    return nullptr;
}

} // namespace

std::string OAuthPercentEncode(const std::string& text) {
    static const char hexDigits[] = "0123456789ABCDEF";
    std::string encoded;
    encoded.reserve(text.size() * 3);
    for (const char character : text) {
        const auto byte = static_cast<unsigned char>(character);
        if (IsUnreserved(byte)) {
            encoded += character;
        } else {
            encoded += '%';
            encoded += hexDigits[byte >> 4];
            encoded += hexDigits[byte & 0x0F];
        }
    }
    return encoded;
}

std::string OAuthParameterString(const OAuthParameters& parameters, const std::string& separator,
                                 bool quotedValues) {
    std::vector<std::string> items;
    items.reserve(parameters.size());
    for (const auto& [name, value] : parameters) {
        // Values are inserted as given; encoding them is the caller's job.
        items.push_back(quotedValues ? name + "=\"" + value + "\"" : name + "=" + value);
    }
    // Sorting whole items rather than names can differ from the map's order: "a1=x" sorts before
    // "a=x" because '1' is below '='.
    std::sort(items.begin(), items.end());
    std::string joined;
    for (const auto& item : items) {
        if (!joined.empty()) {
            joined += separator;
        }
        joined += item;
    }
    return joined;
}

std::string OAuthSignatureBaseString(OAuthMethod method, const std::string& url,
                                     const OAuthParameters& parameters) {
    const char* prefix = MethodPrefix(method);
    if (prefix == nullptr) {
        return {};
    }
    // The joined parameters are encoded once more as a whole, so '=' becomes %3D, '&' becomes %26,
    // and the '%' of an encoded value becomes %25.
    return prefix + OAuthPercentEncode(url) + "&" +
           OAuthPercentEncode(OAuthParameterString(parameters, "&", false));
}

std::string OAuthHmacSha1Base64(const std::string& key, const std::string& text) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int digestLength = 0;
    if (HMAC(EVP_sha1(), key.data(), static_cast<int>(key.size()),
             reinterpret_cast<const unsigned char*>(text.data()), text.size(), digest,
             &digestLength) == nullptr) {
        // An empty result tells the caller the HMAC failed.
        return {};
    }
    // EVP_EncodeBlock writes 4 bytes per started 3 plus a terminating NUL.
    std::string encoded(4 * ((digestLength + 2) / 3) + 1, '\0');
    const int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(encoded.data()), digest,
                                        static_cast<int>(digestLength));
    // For SHA-1's 20 bytes, 4 * (22 / 3) + 1 = 29 bytes are reserved and 28 are written, so the
    // resize drops the NUL.
    encoded.resize(static_cast<std::size_t>(written));
    return encoded;
}
