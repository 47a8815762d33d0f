#include "DocPublishJobs.h"

#include "DocPublishRequests.h"
#include "PublishSettings.h"

#include <InetConnection.h>
#include <TextEditing.h>
#include <WebAddress.h>

namespace {

// Credentials holding a line break would add header lines of their own: nothing is sent.
bool SendableCredentials(const std::u16string& userId, const std::u16string& password) {
    return !HoldsLineBreak(userId) && !HoldsLineBreak(password);
}

// Reads one element of a reply into value; a missing element leaves value as it was.
void Extract(std::u16string& value, const char16_t* element, const std::u16string& reply) {
    value = element;
    ExtractTagValue(value, reply);
}

// Values taken from replies go back out in header lines, so they must not break them.
bool SendableSession(const PublishSession& session) {
    return !HoldsLineBreak(session.vkey) && !HoldsLineBreak(session.uid) &&
           !HoldsLineBreak(session.did);
}

// One publish, step by step; false at the first failing step.
class PublishSteps {
public:
    PublishSteps(const std::u16string& userId, const std::u16string& password)
        : userId_(userId), password_(password), origin_(ReadPublishEndpoint().Origin()) {}

    bool Publish(std::u16string& pathOrUrl) {
        std::u16string uploadName, fileIndex, fileUrl, publicUrl;
        if (!SignIn() || !UploadNameOfPath(pathOrUrl, uploadName) ||
            !CreateFile(uploadName, pathOrUrl, fileIndex) || !PublishFile(fileIndex) ||
            !FileUrl(fileIndex, fileUrl) || !PublicUrlOfFileUrl(fileUrl, publicUrl) ||
            !tavbl::IsPlainWebAddress(publicUrl)) {
            return false;
        }
        pathOrUrl = publicUrl;
        return true;
    }

private:
    // Every request starts from a reset record on the job's one connection.
    bool Send() { return connection_.Send(request_) == 0; }

    void Start() {
        request_.Reset();
        request_.host = origin_;
    }

    bool SignIn() {
        Start();
        FillSignInRequest(request_, userId_, password_);
        if (!Send() || request_.response.empty()) {
            return false;
        }
        Extract(session_.vkey, u"vkey", request_.response);
        Extract(session_.uid, u"uid", request_.response);
        Extract(session_.did, u"did", request_.response);
        return SendableSession(session_);
    }

    bool CreateFile(const std::u16string& uploadName, const std::u16string& localPath,
                    std::u16string& fileIndex) {
        Start();
        FillCreateFileRequest(request_, session_, uploadName, localPath);
        if (!Send() || request_.response.empty()) {
            return false;
        }
        Extract(fileIndex, u"id", request_.response);
        return !HoldsLineBreak(fileIndex);
    }

    bool PublishFile(const std::u16string& fileIndex) {
        Start();
        FillPublishRequest(request_, session_, fileIndex);
        if (!Send()) {
            return false;
        }
        // An empty reply is allowed here; it leaves the element's name, never "success".
        std::u16string result;
        Extract(result, u"result", request_.response);
        return result == u"success";
    }

    bool FileUrl(const std::u16string& fileIndex, std::u16string& fileUrl) {
        Start();
        FillFileInfoRequest(request_, session_, fileIndex);
        if (!Send() || request_.response.empty()) {
            return false;
        }
        Extract(fileUrl, u"file_url", request_.response);
        return true;
    }

    const std::u16string& userId_;
    const std::u16string& password_;
    const std::u16string origin_;
    PublishSession session_;
    InetConnection connection_;
    InetRequest request_;
};

} // namespace

void PublishSignInJob::Run() {
    bool accepted = false;
    if (SendableCredentials(userId, password)) {
        InetRequest request;
        request.host = ReadPublishEndpoint().Origin();
        FillSignInRequest(request, userId, password);
        InetConnection connection;
        accepted = connection.Send(request) == 0;
    }
    succeeded = accepted;
}

void PublishDocumentJob::Run() {
    bool published = false;
    if (SendableCredentials(userId, password)) {
        published = PublishSteps(userId, password).Publish(pathOrUrl);
    }
    succeeded = published;
}
