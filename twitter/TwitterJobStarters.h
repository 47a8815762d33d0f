#pragma once
// UI-thread starters of the Twitter jobs. Each runs one job through TavMstBeginThread and
// returns once it has finished; the caller's account and strings change only when the job
// succeeded. A job the user cancelled in the wait window gives kJobCancelled (JobOutcome.h)
// instead of -1.
#include "TwitterAccount.h"

#include <JobOutcome.h>

#include <string>

// account.tokenKey / tokenSecret = the request token and its secret; authorizeUrl = the
// page where the user authorises the program and reads the PIN. 0, or -1.
int RequestTwitterAuthorization(TwitterAccount& account, std::u16string& authorizeUrl);
// Exchanges account.tokenKey, tokenSecret and pin for the access token, its secret and the
// screen name, stored in the account. 0, or -1 (also when Twitter reported an error).
int CompleteTwitterAuthorization(TwitterAccount& account);
// 0 when the status was sent, -1 otherwise.
int PostTwitterStatus(const TwitterAccount& account, const std::u16string& status);
// url = the account's Twitter page. 0, or -1.
int FetchTwitterProfileUrl(const TwitterAccount& account, std::u16string& url);
// shortUrl = the shortened address; addresses of 19 units or fewer are taken as they are,
// without asking the service. 0, or -1.
int ShortenUrl(const std::u16string& longUrl, std::u16string& shortUrl);
// picturePath is replaced by the address of the picture's page. 0, or -1.
int UploadPictureToTwitPic(const TwitterAccount& account, std::u16string& picturePath);
int UploadPictureToTwipl(const TwitterAccount& account, std::u16string& picturePath);
