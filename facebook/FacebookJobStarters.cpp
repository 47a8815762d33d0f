/*
 * Wraps each GraphClient call in a lambda that captures its arguments by value and runs it with
 * RunInBackground. An empty result, which cancelling gives, becomes kJobCancelled.
 */
#include "FacebookJobStarters.h"

#include "GraphClient.h"

#include <BackgroundJob.h>

namespace {

// The call's result, or kJobCancelled with no message when the user cancelled it.
template <typename Call> GraphResult RunGraphCall(Call call) {
    // A GraphResult from a finished call passes through unchanged, whatever its code.
    return RunInBackground(std::move(call)).value_or(GraphResult{kJobCancelled, {}});
}

} // namespace

GraphResult GetFacebookFields(const std::u16string& accessToken,
                              std::map<std::u16string, std::u16string>& fields) {
    // The call works on a copy, so a failed or cancelled call leaves the caller's map as it was.
    std::map<std::u16string, std::u16string> read = fields;
    const GraphResult result =
        RunGraphCall([accessToken, &read] { return GraphClient().GetFields(accessToken, read); });
    if (result.code == kGraphSuccess) {
        // The copy replaces the caller's map only when the call succeeded.
        fields = std::move(read);
    }
    return result;
}

GraphResult PostFacebookFeed(const std::u16string& accessToken, const std::u16string& message) {
    // The token and message are copied into the lambda, so the worker's copies do not depend on
    // the caller's strings.
    return RunGraphCall(
        [accessToken, message] { return GraphClient().PostFeed(accessToken, message); });
}

GraphResult PostFacebookPhoto(const std::u16string& accessToken, const std::u16string& picturePath,
                              const std::u16string& message) {
    return RunGraphCall([accessToken, picturePath, message] {
        return GraphClient().PostPhoto(accessToken, picturePath, message);
    });
}
