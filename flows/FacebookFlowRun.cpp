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

// The web root, or the user's profile page on it when the user's id can be read; none when
// the user stopped reading it.
std::optional<std::u16string> ProfileAddress(const FacebookAccount& account,
                                             FacebookFlowServices& services) {
    std::u16string address = services.WebRoot();
    std::map<std::u16string, std::u16string> fields{{u"id", u""}};
    const int read = services.GetFields(account.accessToken, fields).code;
    if (read == kJobCancelled) {
        return std::nullopt;
    }
    if (read == kGraphSuccess && fields[u"id"] != kGraphNullData) {
        address += u"/#!/profile.php?id=" + fields[u"id"];
    }
    return address;
}

// Posts the content, signing in again and posting it once more while Facebook says the
// token was invalidated by a password change: the last post's result code.
int PostSigningInAgain(HWND owner, PostingAccount<FacebookAccount>& posting,
                       const FacebookPostContent& content, FacebookFlowServices& services) {
    FacebookAccount& account = posting.account;
    for (;;) {
        const GraphResult result = Post(account, content, services);
        const int answer =
            ShowOutcome(owner, FlowStep::Post, result.code, services, result.message);
        if (result.code == kGraphSuccess) {
            if (answer == IDYES) {
                if (const auto address = ProfileAddress(account, services)) {
                    services.OpenInBrowser(*address);
                }
            }
            return result.code;
        }
        std::u16string token;
        if (result.code != kGraphPasswordChanged || !services.SignInAgain(owner, token)) {
            return result.code;
        }
        account.accessToken = token;
        // A new account that could not be stored has no index to save under.
        if (posting.index >= 0) {
            services.SaveAccount(account, posting.index);
        }
    }
}

} // namespace

bool RunPostToFacebook(const LaunchCommand& command, FacebookFlowServices& services) {
    const HWND owner = OwnerOf(command, services);
    std::optional<PostingAccount<FacebookAccount>> posting =
        AccountToPostWith(command, owner, services);
    if (!posting) {
        return false;
    }
    ComposeUntilPosted(owner, command, posting->account, services,
                       [&](const FacebookPostContent& content) {
                           return PostSigningInAgain(owner, *posting, content, services);
                       });
    return true;
}
