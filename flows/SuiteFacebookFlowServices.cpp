/*
 * Backs the Facebook post flow's own calls with the real compose and sign-in dialogs, the Graph
 * job starters, the sign-in settings and the account store. Each method is one call through.
 * Dialog results are copied out only when the dialog ends with OK.
 */
#include "SuiteFacebookFlowServices.h"

#include "FacebookAccountStore.h"
#include "FacebookComposeDialog.h"
#include "FacebookJobStarters.h"
#include "FacebookSignInDialog.h"
#include "FacebookSignInSettings.h"

bool SuiteFacebookFlowServices::Compose(HWND owner, ComposeInput& draft, FacebookAccount& account,
                                        FacebookPostContent& content) {
    FacebookComposeDialog dialog(account, owner, draft);
    if (dialog.DoModal() != IDOK) {
        return false;
    }
    // Reached only on OK; on cancel, content and draft keep what the caller passed. The draft
    // becomes what the dialog holds, so the next compose opens as the user left it.
    content = {dialog.MessageText(), dialog.PicturePath()};
    draft = dialog.AsLeft();
    return true;
}

GraphResult SuiteFacebookFlowServices::PostFeed(const std::u16string& accessToken,
                                                const std::u16string& message) {
    return PostFacebookFeed(accessToken, message);
}

GraphResult SuiteFacebookFlowServices::PostPhoto(const std::u16string& accessToken,
                                                 const std::u16string& picturePath,
                                                 const std::u16string& message) {
    return PostFacebookPhoto(accessToken, picturePath, message);
}

GraphResult SuiteFacebookFlowServices::GetFields(const std::u16string& accessToken,
                                                 std::map<std::u16string, std::u16string>& fields) {
    return GetFacebookFields(accessToken, fields);
}

std::u16string SuiteFacebookFlowServices::WebRoot() {
    // Nothing is kept here: the settings are read through on each call.
    return ReadFacebookSignInSettings().webRoot;
}

bool SuiteFacebookFlowServices::SignInAgain(HWND owner, std::u16string& accessToken) {
    FacebookSignInDialog dialog(owner);
    if (dialog.DoModal() != IDOK) {
        return false;
    }
    // On cancel, accessToken keeps the caller's value.
    accessToken = dialog.accessToken;
    return true;
}

void SuiteFacebookFlowServices::SaveAccount(const FacebookAccount& account, int index) {
    FacebookAccountStore::Save(account, index);
}
