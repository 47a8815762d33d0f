#include "FacebookJobStarters.h"

#include "GraphClient.h"

#include <BackgroundJob.h>

GraphResult GetFacebookFields(const std::u16string& accessToken,
                              std::map<std::u16string, std::u16string>& fields) {
    std::map<std::u16string, std::u16string> read = fields;
    const GraphResult result = RunInBackground(
        [accessToken, &read] { return GraphClient().GetFields(accessToken, read); });
    if (result.code == kGraphSuccess) {
        fields = std::move(read);
    }
    return result;
}

GraphResult PostFacebookFeed(const std::u16string& accessToken, const std::u16string& message) {
    return RunInBackground(
        [accessToken, message] { return GraphClient().PostFeed(accessToken, message); });
}

GraphResult PostFacebookPhoto(const std::u16string& accessToken, const std::u16string& picturePath,
                              const std::u16string& message) {
    return RunInBackground([accessToken, picturePath, message] {
        return GraphClient().PostPhoto(accessToken, picturePath, message);
    });
}
