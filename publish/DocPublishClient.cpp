/*
 * Each call fills one job, runs it to completion and maps its outcome to the client's result
 * codes.
 */
#include "DocPublishClient.h"

#include "DocPublishJobs.h"

namespace {

// Runs the job: 0 when it succeeded, -1 when it failed, kJobCancelled.
int RunPublishJob(BackgroundJob& job, const bool& succeeded) {
    // succeeded is read only after RunToCompletion returns true, since the job sets it while
    // running.
    if (!job.RunToCompletion()) {
        return kJobCancelled;
    }
    return succeeded ? 0 : -1;
}

} // namespace

int DocPublishClient::SignIn(const std::u16string& userId, const std::u16string& password) {
    PublishSignInJob job;
    job.userId = userId;
    job.password = password;
    return RunPublishJob(job, job.succeeded);
}

int DocPublishClient::PublishDocument(const std::u16string& userId, const std::u16string& password,
                                      std::u16string& pathOrUrl) {
    PublishDocumentJob job;
    job.userId = userId;
    job.password = password;
    job.pathOrUrl = pathOrUrl;
    const int result = RunPublishJob(job, job.succeeded);
    // pathOrUrl is written back only on success, so a failed or cancelled publish leaves it
    // unchanged.
    if (result == 0) {
        pathOrUrl = job.pathOrUrl;
    }
    return result;
}
