#include "FlowCore.h"
#include "TavAtlTypes.h"
#include "TwitterFlowServices.h"

bool RunPostToTwitter(const LaunchCommand& command, TwitterFlowServices& services) {
    const HWND owner = OwnerOf(command, services);
    std::optional<PostingAccount<TwitterAccount>> posting =
        AccountToPostWith(command, owner, services);
    if (!posting) {
        return false;
    }
    TwitterAccount& account = posting->account;

    std::u16string status;
    if (!services.Compose(owner, command, account, status)) {
        return true;
    }
    const int posted = services.PostStatus(account, status);
    if (ShowOutcome(owner, FlowStep::Post, posted, services) == IDYES && posted == 0) {
        std::u16string url;
        if (services.FetchProfileUrl(account, url) != 0) {
            url = services.HomePageUrl();
        }
        services.OpenInBrowser(url);
    }
    return true;
}
