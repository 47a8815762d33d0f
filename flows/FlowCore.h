#pragma once
// The steps the flows of both services take alike, over a service's FlowServices.
#include "ComposeInput.h"
#include "FlowServices.h"
#include "JobOutcome.h"
#include "LaunchCommand.h"

#include <optional>
#include <string>

// The account a post flow posts with and its index in the store (-1 for a new account
// that could not be stored).
template <typename Account> struct PostingAccount {
    int index;
    Account account;
};

// The launch's host window while it lives, else none.
template <typename Flow> HWND OwnerOf(const LaunchCommand& command, FlowServices<Flow>& services);

// Shows the boxes of the service's message for the step's result, in order: the answer to
// the last one, or 0 when the result shows nothing (as for a job the user cancelled).
template <typename Flow>
int ShowOutcome(HWND owner, FlowStep step, int result, FlowServices<Flow>& services,
                const std::u16string& replyText = {});

// The account list over the host window while it lives.
template <typename Flow>
bool RunShowAccounts(const LaunchCommand& command, FlowServices<Flow>& services);

// The launch's account (-1: the current one). When there is none the user may create one,
// which joins the stored accounts as the current one. Unless the account skips it, its
// password is asked for until typed right. None when the user declined, cancelled or gave
// up: the flow then ends.
template <typename Flow>
std::optional<PostingAccount<typename Flow::Account>>
AccountToPostWith(const LaunchCommand& command, HWND owner, FlowServices<Flow>& services);

// Shows the compose dialog and posts what it gives until a post goes out or the user cancels
// the dialog. post(content) posts, shows the outcome and gives the post's result; after any
// result but Flow::kPosted (a failure, after its message, or a post the user cancelled) the
// dialog opens again as the user left it, so nothing written is lost.
template <typename Services, typename Post>
void ComposeUntilPosted(HWND owner, const LaunchCommand& command,
                        typename Services::Account& account, Services& services, Post post) {
    using Flow = typename Services::Flow;
    ComposeInput draft{command.message, command.image, command.document};
    for (;;) {
        typename Flow::PostContent content;
        if (!services.Compose(owner, draft, account, content) || post(content) == Flow::kPosted) {
            return;
        }
    }
}
