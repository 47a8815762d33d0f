#pragma once
// Reads the account a post flow posts with from the service's store, telling why there is
// none: the flow asks the user differently for each.
//
// 0 with the account filled in (also when damage took the list's count and the list still
// holds the index); kFlowStepFailed when no account is stored,
// kFlowAccountGone when others are stored but none under the index, and
// kFlowAccountsUnreadable when the stored list cannot be read whole (accounts may be
// stored, so "no account" would mislead).
template <typename Flow> int LoadAccountToPostWith(int index, typename Flow::Account& account);
