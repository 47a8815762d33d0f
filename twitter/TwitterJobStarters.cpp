/*
 * Starts each Twitter job from the UI side. A starter fills a TwitterJob from the caller's account
 * and strings, runs it in the background through RunTwitterJob, and copies outputs back only when
 * the result is not negative. AccountJob puts the account's token pair in text1 and text2; text3
 * carries the one extra input and the output.
 */
#include "TwitterJobStarters.h"

#include "TwitterJob.h"

#include <BackgroundJob.h>

namespace {

// Shorter addresses gain nothing from a short link.
constexpr size_t kLongestUnshortenedUrl = 19;

// Runs the job to completion: its result, 0 or more when its outputs may be copied back,
// or kJobCancelled.
int RunTwitterJob(TwitterJob& job) {
    // An empty result from RunInBackground means the job was cancelled and becomes kJobCancelled.
    return RunInBackground([&job] {
               RunTwitterJobOperation(job);
               return job.result;
           })
        .value_or(kJobCancelled);
}

// A starter reports a cancelled job as such and every other failure as -1.
int StarterFailure(int result) {
    // Folds -2 from the authorization step, and any other negative code, into -1.
    return result == kJobCancelled ? kJobCancelled : -1;
}

TwitterJob AccountJob(TwitterJobKind kind, const TwitterAccount& account) {
    TwitterJob job;
    job.kind = kind;
    job.text1 = account.tokenKey;
    job.text2 = account.tokenSecret;
    return job;
}

int UploadPicture(TwitterJobKind kind, const TwitterAccount& account, std::u16string& picturePath) {
    TwitterJob job = AccountJob(kind, account);
    job.text3 = picturePath;
    if (const int result = RunTwitterJob(job); result < 0) {
        return StarterFailure(result);
    }
    picturePath = job.text3;
    return job.result;
}

} // namespace

int RequestTwitterAuthorization(TwitterAccount& account, std::u16string& authorizeUrl) {
    TwitterJob job;
    job.kind = kRequestAuthorizationJob;
    if (const int result = RunTwitterJob(job); result < 0) {
        return StarterFailure(result);
    }
    // text3 was the operation's first output, the authorise address; text1 and text2 hold the
    // request token and its secret.
    account.tokenKey = job.text1;
    account.tokenSecret = job.text2;
    authorizeUrl = job.text3;
    return job.result;
}

int CompleteTwitterAuthorization(TwitterAccount& account) {
    TwitterJob job = AccountJob(kCompleteAuthorizationJob, account);
    job.text3 = account.pin;
    if (const int result = RunTwitterJob(job); result < 0) {
        return StarterFailure(result);
    }
    account.tokenKey = job.text1;
    account.tokenSecret = job.text2;
    // text3 held the pin on the way in and comes back as the screen name.
    account.screenName = job.text3;
    return job.result;
}

int PostTwitterStatus(const TwitterAccount& account, const std::u16string& status) {
    TwitterJob job = AccountJob(kPostStatusJob, account);
    job.text3 = status;
    // Nothing is copied back, so the raw result passes through.
    return RunTwitterJob(job);
}

int FetchTwitterProfileUrl(const TwitterAccount& account, std::u16string& url) {
    TwitterJob job = AccountJob(kFetchProfileUrlJob, account);
    if (const int result = RunTwitterJob(job); result < 0) {
        return StarterFailure(result);
    }
    url = job.text3;
    return job.result;
}

int ShortenUrl(const std::u16string& longUrl, std::u16string& shortUrl) {
    // A 19-unit address comes back unchanged with 0, while a 20-unit one goes to Bitly.
    if (longUrl.size() <= kLongestUnshortenedUrl) {
        shortUrl = longUrl;
        return 0;
    }
    TwitterJob job;
    job.kind = kShortenUrlJob;
    job.text3 = longUrl;
    if (const int result = RunTwitterJob(job); result < 0) {
        return StarterFailure(result);
    }
    shortUrl = job.text3;
    return job.result;
}

int UploadPictureToTwitPic(const TwitterAccount& account, std::u16string& picturePath) {
    return UploadPicture(kUploadToTwitPicJob, account, picturePath);
}

int UploadPictureToTwipl(const TwitterAccount& account, std::u16string& picturePath) {
    return UploadPicture(kUploadToTwiplJob, account, picturePath);
}
