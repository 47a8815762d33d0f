#pragma once
// Client of the document publishing service, for the UI thread: each call runs one
// background job and returns once it has finished. Nothing is kept between calls. Results:
// 0, -1, or kJobCancelled (JobOutcome.h) when the user cancelled the job in the wait window.
#include <JobOutcome.h>

#include <string>

class DocPublishClient {
public:
    // 0 exactly when the service accepts the sign-in (status 200; the reply is not read).
    int SignIn(const std::u16string& userId, const std::u16string& password);
    // Uploads the local file pathOrUrl, publishes it and replaces pathOrUrl by its public
    // address: 0. Otherwise pathOrUrl is unchanged (an upload may stay on the service).
    int PublishDocument(const std::u16string& userId, const std::u16string& password,
                        std::u16string& pathOrUrl);
};
