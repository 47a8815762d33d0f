#include "TwitterJobStarters.h"

#include "TwitterJob.h"

#include <BackgroundJob.h>

namespace {

// Shorter addresses gain nothing from a short link.
constexpr size_t kLongestUnshortenedUrl = 19;

// Runs the job to completion; true when its result is 0 or more (its outputs may be
// copied back).
bool RunTwitterJob(TwitterJob& job) {
    RunInBackground([&job] { RunTwitterJobOperation(job); });
    return job.result >= 0;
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
    if (!RunTwitterJob(job)) {
        return -1;
    }
    picturePath = job.text3;
    return job.result;
}

} // namespace

int RequestTwitterAuthorization(TwitterAccount& account, std::u16string& authorizeUrl) {
    TwitterJob job;
    job.kind = kRequestAuthorizationJob;
    if (!RunTwitterJob(job)) {
        return -1;
    }
    account.tokenKey = job.text1;
    account.tokenSecret = job.text2;
    authorizeUrl = job.text3;
    return job.result;
}

int CompleteTwitterAuthorization(TwitterAccount& account) {
    TwitterJob job = AccountJob(kCompleteAuthorizationJob, account);
    job.text3 = account.pin;
    if (!RunTwitterJob(job)) {
        return -1;
    }
    account.tokenKey = job.text1;
    account.tokenSecret = job.text2;
    account.screenName = job.text3;
    return job.result;
}

int PostTwitterStatus(const TwitterAccount& account, const std::u16string& status) {
    TwitterJob job = AccountJob(kPostStatusJob, account);
    job.text3 = status;
    RunTwitterJob(job);
    return job.result;
}

int FetchTwitterProfileUrl(const TwitterAccount& account, std::u16string& url) {
    TwitterJob job = AccountJob(kFetchProfileUrlJob, account);
    if (!RunTwitterJob(job)) {
        return -1;
    }
    url = job.text3;
    return job.result;
}

int ShortenUrl(const std::u16string& longUrl, std::u16string& shortUrl) {
    if (longUrl.size() <= kLongestUnshortenedUrl) {
        shortUrl = longUrl;
        return 0;
    }
    TwitterJob job;
    job.kind = kShortenUrlJob;
    job.text3 = longUrl;
    if (!RunTwitterJob(job)) {
        return -1;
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
