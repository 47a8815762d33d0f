/*
 * Appends an account to a service's stored list and makes it current, holding the list lock from
 * the read to the save.
 */
#include "AccountAdd.h"

#include "FacebookFlow.h"
#include "TwitterFlow.h"

template <typename Flow> int AddAccountAsCurrent(const typename Flow::Account& account) {
    typename Flow::Store::ListLock lock;
    typename Flow::AccountMap accounts;
    if (!lock.Held() || !Flow::LoadWholeList(accounts)) {
        return -1;
    }
    // The loaded keys run 0, 1, ... without gaps.
    const int index = static_cast<int>(accounts.size());
    accounts[index] = account;
    if (Flow::Store::SaveAll(accounts) != 0) {
        return -1;
    }
    // The list is already saved at this point, so a failed MakeCurrent leaves the account stored
    // but reports -1.
    return Flow::MakeCurrent(index) ? index : -1;
}

template int AddAccountAsCurrent<TwitterFlow>(const TwitterAccount&);
template int AddAccountAsCurrent<FacebookFlow>(const FacebookAccount&);
