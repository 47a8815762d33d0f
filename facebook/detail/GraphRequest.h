#pragma once
// What the Graph API calls send: the fields query and the multipart bodies, byte for byte.
// Text goes out as UTF-8; false when a text cannot be encoded (an unpaired surrogate), so a
// different text is never sent in its place.
#include <map>
#include <string>

constexpr char kGraphBoundary[] = "tavBoundary";
// Both header lines of the posts, added as one header text.
constexpr char kGraphPostHeaders[] = "Accept: text/*\r\n"
                                     "Content-Type:multipart/form-data; boundary=tavBoundary\r\n";

// "/me?fields=" + the field names in the map's (ascending) order, separated by ",", +
// "&access_token=" + the token, as UTF-8. Only '&', '#', '%', '+', blanks, control
// characters and bytes outside ASCII are percent-encoded (so a token holding '&' or '#' stays
// one value); every other byte goes as it is.
bool GraphFieldsPath(const std::u16string& accessToken,
                     const std::map<std::u16string, std::u16string>& fields, std::string& path);

// The whole body of a feed post: the token and message parts and an empty last part.
bool GraphFeedBody(const std::u16string& accessToken, const std::u16string& message,
                   std::string& body);

// The parts of a photo post that come before and after the picture's bytes.
bool GraphPhotoParts(const std::u16string& accessToken, const std::u16string& message,
                     std::string& beforePicture, std::string& afterPicture);
