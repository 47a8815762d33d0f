/*
 * Drives the Twitter post through the shared flow steps over whatever TwitterFlowServices it is
 * given, and opens the user's page after a confirmed post.
 */
#include "FlowCore.h"
#include "TavAtlTypes.h"
#include "TwitterFlowServices.h"

namespace {

// The user's own page, or the home page when it cannot be found; nothing when the user
// stopped the search.
void OpenProfilePage(const TwitterAccount& account, TwitterFlowServices& services) {
    std::u16string url;
    const int fetched = services.FetchProfileUrl(account, url);
    if (fetched == kJobCancelled) {
        return;
    }
    // Any other failure falls back to the home page, so the browser still opens.
    if (fetched != 0) {
        url = services.HomePageUrl();
    }
    services.OpenInBrowser(url);
}

} // namespace

bool RunPostToTwitter(const LaunchCommand& command, TwitterFlowServices& services) {
    const HWND owner = OwnerOf(command, services);
    std::optional<PostingAccount<TwitterAccount>> posting =
        AccountToPostWith(command, owner, services);
    // With no account to post with, the flow ends before compose.
    if (!posting) {
        return false;
    }
    TwitterAccount& account = posting->account;
    ComposeUntilPosted(owner, command, account, services, [&](const std::u16string& status) {
        const int posted = services.PostStatus(account, status);
        // The check on posted keeps IDYES from any box other than the result-0 question from
        // opening the page. The result goes back to ComposeUntilPosted: a result of -1 reopens the
        // compose dialog.
        if (ShowOutcome(owner, FlowStep::Post, posted, services) == IDYES && posted == 0) {
            OpenProfilePage(account, services);
        }
        return posted;
    });
    return true;
}
