#pragma once
// What the shared flow steps need to know of Facebook: its accounts, its store and its
// message table (caption 22264).
#include "FacebookAccountStore.h"
#include "FlowMessage.h"
#include "GraphResult.h"

#include <string>

// What the compose dialog gives the post: the message, and the picture to post with it
// (none when empty).
struct FacebookPostContent {
    std::u16string message;
    std::u16string picturePath;
};

struct FacebookFlow {
    using Account = FacebookAccount;
    using AccountMap = FacebookAccountMap;
    using Store = FacebookAccountStore;
    using PostContent = FacebookPostContent;

    // The post's result that ends the flow; any other returns to the compose dialog.
    static constexpr int kPosted = kGraphSuccess;

    // The first account is created over the flow's owner.
    static constexpr bool kNewAccountHasOwner = true;

    // 0, or -1 when there is no account at the index.
    static int LoadAccount(int index, Account& account);
    // False when the stored list cannot be read: writing it then could drop accounts.
    static bool LoadWholeList(AccountMap& accounts) { return Store::LoadAll(accounts) == 0; }
    static bool MakeCurrent(int index) {
        Store::SetCurrent(index);
        return true;
    }

    // Results: GraphResult codes for the post, kFlowStepFailed for a step that failed,
    // kFlowAccountGone for a stale account index, kFlowAccountsUnreadable for a list that
    // cannot be read.
    static std::optional<FlowMessage> Message(FlowStep step, int result);
};
