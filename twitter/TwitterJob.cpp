/*
 * Runs one background job by calling the operation its kind names, with inputs and outputs in the
 * job's three text slots. The operation's result is stored in the job; an unknown kind leaves the
 * job untouched.
 */
#include "TwitterJob.h"

#include "TwitterCompanionServices.h"
#include "TwitterOperations.h"

void RunTwitterJobOperation(TwitterJob& job) {
    switch (job.kind) {
    case kCompleteAuthorizationJob:
        // In: request token, secret, pin; out: access token, secret, screen name.
        job.result = TwitterCompleteAuthorization(job.text3, job.text1, job.text2);
        break;
    case kRequestAuthorizationJob:
        job.result = TwitterRequestAuthorization(job.text3, job.text1, job.text2);
        break;
    case kPostStatusJob:
        job.result = TwitterPostStatus(job.text3, job.text1, job.text2);
        break;
    case kShortenUrlJob:
        // One slot serves as input and output: the long address goes in and the short one comes
        // back.
        job.result = ShortenWithBitly(job.text3, job.text3);
        break;
    case kUploadToTwitPicJob:
        job.result = UploadToTwitPic(job.text1, job.text3, job.text2);
        break;
    case kUploadToTwiplJob:
        job.result = UploadToTwipl(job.text1, job.text3, job.text2);
        break;
    case kFetchProfileUrlJob:
        job.result = VerifyTwitterCredentials(job.text1, job.text2, job.text3);
        break;
    default:
        break;
    }
}
