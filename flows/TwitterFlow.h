#pragma once
// What the shared flow steps need to know of Twitter: its accounts, its store and its
// message table (caption 10022).
#include "FlowMessage.h"
#include "TwitterAccountStore.h"

#include <string>

struct TwitterFlow {
    using Account = TwitterAccount;
    using AccountMap = TwitterAccountMap;
    using Store = TwitterAccountStore;
    // What the compose dialog gives the post: the status text.
    using PostContent = std::u16string;

    // The post's result that ends the flow; any other returns to the compose dialog.
    static constexpr int kPosted = 0;

    // The first account is created as a window of its own, without an owner.
    static constexpr bool kNewAccountHasOwner = false;

    // 0, or -1 when there is no account at the index.
    static int LoadAccount(int index, Account& account) { return Store::Load(index, account); }
    // False when the stored list cannot be read whole: writing it then could drop accounts.
    static bool LoadWholeList(AccountMap& accounts) { return Store::LoadAll(accounts) == 0; }
    static bool MakeCurrent(int index) { return Store::SetCurrent(index) == 0; }

    // Results: the job starters' 0 or -1, kFlowStepFailed for a step that failed,
    // kFlowAccountGone for a stale account index, kFlowAccountsUnreadable for a list that
    // cannot be read.
    static std::optional<FlowMessage> Message(FlowStep step, int result);
};
