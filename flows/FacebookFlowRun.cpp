#include "FacebookFlowServices.h"
#include "FlowCore.h"
#include "TavAtlTypes.h"

namespace {

GraphResult Post(const FacebookAccount& account, const FacebookPostContent& content,
                 FacebookFlowServices& services) {
    if (content.picturePath.empty()) {
        return services.PostFeed(account.accessToken, content.message);
    }
    return services.PostPhoto(account.accessToken, content.picturePath, content.message);
}

// The web root, or the user's profile page on it when the user's id can be read.
std::u16string ProfileAddress(const FacebookAccount& account, FacebookFlowServices& services) {
    std::u16string address = services.WebRoot();
    std::map<std::u16string, std::u16string> fields{{u"id", u""}};
    if (services.GetFields(account.accessToken, fields).code == kGraphSuccess &&
        fields[u"id"] != kGraphNullData) {
        address += u"/#!/profile.php?id=" + fields[u"id"];
    }
    return address;
}

} // namespace

bool RunPostToFacebook(const LaunchCommand& command, FacebookFlowServices& services) {
    const HWND owner = OwnerOf(command, services);
    std::optional<PostingAccount<FacebookAccount>> posting =
        AccountToPostWith(command, owner, services);
    if (!posting) {
        return false;
    }
    FacebookAccount& account = posting->account;

    FacebookPostContent content;
    if (!services.Compose(owner, command, account, content)) {
        return true;
    }
    for (;;) {
        const GraphResult result = Post(account, content, services);
        const int answer =
            ShowOutcome(owner, FlowStep::Post, result.code, services, result.message);
        if (result.code == kGraphSuccess) {
            if (answer == IDYES) {
                services.OpenInBrowser(ProfileAddress(account, services));
            }
            return true;
        }
        std::u16string token;
        if (result.code != kGraphPasswordChanged || !services.SignInAgain(owner, token)) {
            return true;
        }
        account.accessToken = token;
        // A new account that could not be stored has no index to save under.
        if (posting->index >= 0) {
            services.SaveAccount(account, posting->index);
        }
    }
}
