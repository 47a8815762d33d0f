#include "DocPublishClient.h"

#include "DocPublishJobs.h"

bool DocPublishClient::SignIn(const std::u16string& userId, const std::u16string& password) {
    PublishSignInJob job;
    job.userId = userId;
    job.password = password;
    job.RunToCompletion();
    return job.succeeded;
}

bool DocPublishClient::PublishDocument(const std::u16string& userId, const std::u16string& password,
                                       std::u16string& pathOrUrl) {
    PublishDocumentJob job;
    job.userId = userId;
    job.password = password;
    job.pathOrUrl = pathOrUrl;
    job.RunToCompletion();
    if (job.succeeded) {
        pathOrUrl = job.pathOrUrl;
    }
    return job.succeeded;
}
