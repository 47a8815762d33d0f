#pragma once

#include <map>
#include <string>

// Building blocks of an OAuth 1.0a (RFC 5849) HMAC-SHA1 signature, on byte strings.

enum class OAuthMethod { Get = 1, Post = 2, Delete = 3 };

// Parameter name to value, unique names; lives only while one header is built.
using OAuthParameters = std::map<std::string, std::string>;

// RFC 3986 unreserved bytes are kept, every other byte becomes "%XX" (upper-case hex).
std::string OAuthPercentEncode(const std::string& text);

// Items "name=value" (quoted values: name="value"), sorted byte-wise by the whole item text
// and joined with the separator.
std::string OAuthParameterString(const OAuthParameters& parameters, const std::string& separator,
                                 bool quotedValues);

// "GET&", "POST&" or "DELETE&", the encoded URL, "&", the encoded "&"-joined parameter string.
// Empty for a method outside the three.
std::string OAuthSignatureBaseString(OAuthMethod method, const std::string& url,
                                     const OAuthParameters& parameters);

// Base64 (standard alphabet, "=" padding) of HMAC-SHA1(key, text); any length of text.
std::string OAuthHmacSha1Base64(const std::string& key, const std::string& text);
