#pragma once
// The steps the flows of both services take alike, over a service's FlowServices.
#include "FlowServices.h"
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
// the last one, or 0 when the result shows nothing.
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
