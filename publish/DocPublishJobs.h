#pragma once
// The background jobs behind DocPublishClient. Run sets succeeded as its last act.
#include <BackgroundJob.h>

#include <string>

class PublishSignInJob final : public BackgroundJob {
public:
    void Run() override;

    std::u16string userId;
    std::u16string password;
    bool succeeded = false;
};

// Signs in, uploads pathOrUrl, publishes it and replaces pathOrUrl by its public address.
class PublishDocumentJob final : public BackgroundJob {
public:
    void Run() override;

    std::u16string userId;
    std::u16string password;
    std::u16string pathOrUrl;
    bool succeeded = false;
};
