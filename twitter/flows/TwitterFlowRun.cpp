/*
 * Runs the Twitter flows against an abstract service set. The post flow loads or creates an
 * account, checks its password unless that is skipped, composes, posts and offers to open the
 * user's page.
 */
#include "TavAtlTypes.h"
#include "TwitterFlowServices.h"

namespace {

HWND OwnerOf(const LaunchCommand& command, TwitterFlowServices& services) {
    const HWND host = HostWindowHandle(command);
    // A host handle that is null or no longer a live window gives no owner, so the dialogs open
    // unowned.
    return host != HWND{} && services.IsLiveWindow(host) ? host : HWND{};
}

int ShowOutcome(HWND owner, TwitterFlowStep step, bool succeeded, TwitterFlowServices& services) {
    // The lookup is dereferenced unchecked, so callers pass only step and result pairs that have a
    // table entry.
    return services.ShowMessage(owner, *TwitterFlowMessage(step, succeeded));
}

// Asks until the typed text matches; false when the user gave up.
bool PasswordAccepted(HWND owner, const TwitterAccount& account, TwitterFlowServices& services) {
    for (;;) {
        std::u16string typed;
        if (!services.AskPassword(owner, typed)) {
            return false;
        }
        if (typed == account.password) {
            return true;
        }
        ShowOutcome(owner, TwitterFlowStep::CheckPassword, false, services);
    }
}

} // namespace

bool RunShowTwitterAccounts(const LaunchCommand& command, TwitterFlowServices& services) {
    services.ShowAccountList(OwnerOf(command, services));
    return true;
}

bool RunPostToTwitter(const LaunchCommand& command, TwitterFlowServices& services) {
    TwitterAccount account;
    // An account of -1 in the command means the store's current account. Account 2, for example,
    // loads index 2.
    const int index = command.account == -1 ? services.CurrentAccountIndex() : command.account;
    const HWND owner = OwnerOf(command, services);

    if (services.LoadAccount(index, account) != 0) {
        if (ShowOutcome(owner, TwitterFlowStep::LoadAccount, false, services) != IDYES) {
            return false;
        }
        // The first account is created without an owner, as a window of its own.
        if (!services.CreateAccount(account)) {
            return false;
        }
        services.StoreNewAccount(account);
    }

    // Returning false before compose tells the caller the flow stopped early; every exit from here
    // on returns true.
    if (!account.skipPasswordPrompt && !PasswordAccepted(owner, account, services)) {
        return false;
    }

    std::u16string status;
    if (!services.Compose(owner, command, account, status)) {
        return true;
    }
    if (services.PostStatus(account, status) < 0) {
        ShowOutcome(owner, TwitterFlowStep::PostStatus, false, services);
        return true;
    }
    if (ShowOutcome(owner, TwitterFlowStep::PostStatus, true, services) == IDYES) {
        std::u16string url;
        // If the profile address cannot be fetched, the configured home page is opened instead.
        if (services.FetchProfileUrl(account, url) != 0) {
            url = services.HomePageUrl();
        }
        services.OpenInBrowser(url);
    }
    return true;
}
