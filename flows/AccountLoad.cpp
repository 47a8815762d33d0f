/*
 * Loads the account a post uses by index, falling back to the whole stored list when the direct
 * read fails, and turns each failure into a result code the flow shows.
 */
#include "AccountLoad.h"

#include "FacebookFlow.h"
#include "TwitterFlow.h"

template <typename Flow> int LoadAccountToPostWith(int index, typename Flow::Account& account) {
    if (Flow::LoadAccount(index, account) == 0) {
        return 0;
    }
    typename Flow::AccountMap accounts;
    if (!Flow::LoadWholeList(accounts)) {
        return kFlowAccountsUnreadable;
    }
    // The list recovers records that a single read misses once damage took the count.
    if (const auto found = accounts.find(index); found != accounts.end()) {
        account = found->second;
        return 0;
    }
    // Example: with accounts 0 and 1 stored and index 3, kFlowAccountGone; with none stored,
    // kFlowStepFailed.
    return accounts.empty() ? kFlowStepFailed : kFlowAccountGone;
}

template int LoadAccountToPostWith<TwitterFlow>(int, TwitterAccount&);
template int LoadAccountToPostWith<FacebookFlow>(int, FacebookAccount&);
