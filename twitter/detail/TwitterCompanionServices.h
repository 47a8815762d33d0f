#pragma once
// Worker-thread operations beside the Twitter API client: the user's page from the
// credentials check, Bitly link shortening and picture hosting on TwitPic or twipl, which
// check the user through OAuth Echo. 0 on success, -1 on failure; outputs change only on
// success.
#include <string>

// profileUrl = the user's Twitter page, from the screen name the credentials check answers.
int VerifyTwitterCredentials(const std::u16string& accessToken, const std::u16string& tokenSecret,
                             std::u16string& profileUrl);

// shortUrl = the body of Bitly's answer.
int ShortenWithBitly(const std::u16string& longUrl, std::u16string& shortUrl);

// picturePath is replaced by the address of the picture's page on the service. A file
// name holding a double quote or a control character is refused (-1, nothing sent).
int UploadToTwitPic(const std::u16string& accessToken, std::u16string& picturePath,
                    const std::u16string& tokenSecret);
int UploadToTwipl(const std::u16string& accessToken, std::u16string& picturePath,
                  const std::u16string& tokenSecret);
