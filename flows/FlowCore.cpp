/*
 * Implements the flow steps both services share, each over a FlowServices whose effects can be
 * swapped: finding the owner window, showing a step's outcome boxes from the service's table,
 * opening the account list and choosing the account to post with. AccountToPostWith loads the
 * account, may create and store a new one after a yes answer, then checks the password. The
 * explicit instantiations at the end provide the Twitter and Facebook versions.
 */
#include "FlowCore.h"

#include "FacebookFlow.h"
#include "TavAtlTypes.h"
#include "TwitterFlow.h"

namespace {

// Asks until the typed text matches exactly; false when the user gave up.
template <typename Flow>
bool PasswordAccepted(HWND owner, const typename Flow::Account& account,
                      FlowServices<Flow>& services) {
    // Each wrong entry shows the CheckPassword failure box and asks again; only a cancelled prompt
    // ends the loop.
    for (;;) {
        std::u16string typed;
        if (!services.AskPassword(owner, typed)) {
            return false;
        }
        if (typed == account.password) {
            return true;
        }
        ShowOutcome(owner, FlowStep::CheckPassword, kFlowStepFailed, services);
    }
}

} // namespace

template <typename Flow> HWND OwnerOf(const LaunchCommand& command, FlowServices<Flow>& services) {
    const HWND host = HostWindowHandle(command);
    // A handle that no longer names a live window gives no owner, so boxes are never parented to a
    // closed window.
    return host != HWND{} && services.IsLiveWindow(host) ? host : HWND{};
}

// A cancelled job shows nothing, so no result with a message may share its value.
static_assert(kJobCancelled != kFlowStepFailed && kJobCancelled != kFlowAccountGone &&
              kJobCancelled != kFlowAccountsUnreadable);

template <typename Flow>
int ShowOutcome(HWND owner, FlowStep step, int result, FlowServices<Flow>& services,
                const std::u16string& replyText) {
    // The user stopped the job in the wait window and was told enough.
    if (result == kJobCancelled) {
        // 0 matches no box answer such as IDYES, so callers treat it as declined.
        return 0;
    }
    const std::optional<FlowMessage> message = Flow::Message(step, result);
    if (!message) {
        return 0;
    }
    const int answer = services.ShowBox(owner, message->box, replyText);
    // With a second box, the first answer is dropped; e.g. the session-mismatch post result shows
    // two OK boxes and returns the second's answer.
    return message->then ? services.ShowBox(owner, *message->then, replyText) : answer;
}

template <typename Flow>
bool RunShowAccounts(const LaunchCommand& command, FlowServices<Flow>& services) {
    services.ShowAccountList(OwnerOf(command, services));
    return true;
}

template <typename Flow>
std::optional<PostingAccount<typename Flow::Account>>
AccountToPostWith(const LaunchCommand& command, HWND owner, FlowServices<Flow>& services) {
    // An account of -1 in the command picks the store's current index.
    PostingAccount<typename Flow::Account> posting{
        command.account == -1 ? services.CurrentAccountIndex() : command.account, {}};
    if (const int loaded = services.LoadAccount(posting.index, posting.account); loaded != 0) {
        // Only a yes answer to the load box goes on to create an account; the failure code chose
        // which box text appeared.
        if (ShowOutcome(owner, FlowStep::LoadAccount, loaded, services) != IDYES) {
            return std::nullopt;
        }
        // A flow whose kNewAccountHasOwner is false creates its account with no owner window.
        if (!services.CreateAccount(Flow::kNewAccountHasOwner ? owner : HWND{}, posting.account)) {
            return std::nullopt;
        }
        // The index StoreNewAccount returns may be -1 for an account that was not stored; the post
        // still goes ahead with that account.
        posting.index = services.StoreNewAccount(posting.account);
    }
    if (!posting.account.skipPasswordPrompt &&
        !PasswordAccepted(owner, posting.account, services)) {
        return std::nullopt;
    }
    return posting;
}

template HWND OwnerOf(const LaunchCommand&, FlowServices<TwitterFlow>&);
template HWND OwnerOf(const LaunchCommand&, FlowServices<FacebookFlow>&);
template int ShowOutcome(HWND, FlowStep, int, FlowServices<TwitterFlow>&, const std::u16string&);
template int ShowOutcome(HWND, FlowStep, int, FlowServices<FacebookFlow>&, const std::u16string&);
template bool RunShowAccounts(const LaunchCommand&, FlowServices<TwitterFlow>&);
template bool RunShowAccounts(const LaunchCommand&, FlowServices<FacebookFlow>&);
template std::optional<PostingAccount<TwitterAccount>>
AccountToPostWith(const LaunchCommand&, HWND, FlowServices<TwitterFlow>&);
template std::optional<PostingAccount<FacebookAccount>>
AccountToPostWith(const LaunchCommand&, HWND, FlowServices<FacebookFlow>&);
