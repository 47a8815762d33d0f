/*
 * Backs the Twitter post flow's own calls with the real compose dialog and job starters, each as
 * one call through.
 */
#include "SuiteTwitterFlowServices.h"

#include "TweetComposeDialog.h"
#include "TwitterJobStarters.h"
#include "TwitterSettings.h"

bool SuiteTwitterFlowServices::Compose(HWND owner, ComposeInput& draft, TwitterAccount& account,
                                       std::u16string& status) {
    TweetComposeDialog dialog(account, owner, draft);
    if (dialog.DoModal() != IDOK) {
        return false;
    }
    // Reached only on OK; otherwise status and draft keep the caller's values.
    status = dialog.MessageText();
    draft = dialog.AsLeft();
    return true;
}

int SuiteTwitterFlowServices::PostStatus(const TwitterAccount& account,
                                         const std::u16string& status) {
    return PostTwitterStatus(account, status);
}

int SuiteTwitterFlowServices::FetchProfileUrl(const TwitterAccount& account, std::u16string& url) {
    return FetchTwitterProfileUrl(account, url);
}

std::u16string SuiteTwitterFlowServices::HomePageUrl() {
    return TwitterHomePageUrl();
}
