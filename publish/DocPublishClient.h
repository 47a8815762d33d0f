#pragma once
// Client of the document publishing service, for the UI thread: each call runs one
// background job and returns once it has finished. Nothing is kept between calls.
#include <string>

class DocPublishClient {
public:
    // True exactly when the service accepts the sign-in (status 200; the reply is not read).
    bool SignIn(const std::u16string& userId, const std::u16string& password);
    // Uploads the local file pathOrUrl, publishes it and replaces pathOrUrl by its public
    // address: true. On false pathOrUrl is unchanged (an upload may stay on the service).
    bool PublishDocument(const std::u16string& userId, const std::u16string& password,
                         std::u16string& pathOrUrl);
};
