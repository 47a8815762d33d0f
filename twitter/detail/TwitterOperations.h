#pragma once
// Worker-side Twitter operations: each makes its own client for one call. Tokens, secrets,
// PIN, screen name and addresses travel in the locale charset, the status in UTF-8.
// Outputs change only when the result is 0.
#include <string>

// Gets a request token. 0 with the authorise page's address, the request token and its
// secret; -1 when the transfer failed or Twitter answered another status than 200.
int TwitterRequestAuthorization(std::u16string& authorizeUrl, std::u16string& requestToken,
                                std::u16string& requestTokenSecret);

// Exchanges the PIN for an access token. 0: pin becomes the screen name, token and secret the
// access token and its secret; -1: failed transfer, a status other than 200, a reply of 9
// bytes or fewer, or a screen name with other characters than letters, digits and '_';
// -2: Twitter answered 200 with an "error" element.
int TwitterCompleteAuthorization(std::u16string& pin, std::u16string& token,
                                 std::u16string& secret);

// Posts a status with an access token. 0 when Twitter answered 200 (the reply's body is not
// examined), -1 otherwise.
int TwitterPostStatus(const std::u16string& status, const std::u16string& accessToken,
                      const std::u16string& accessTokenSecret);
