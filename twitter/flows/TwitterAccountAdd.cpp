/*
 * Adds an account as current by one read-modify-write of the whole stored list, under its lock.
 */
#include "TwitterAccountAdd.h"

#include "TwitterAccountStore.h"

int AddTwitterAccountAsCurrent(const TwitterAccount& account) {
    TwitterAccountStore::ListLock lock;
    TwitterAccountMap accounts;
    if (!lock.Held() || TwitterAccountStore::LoadAll(accounts) != 0) {
        return -1;
    }
    // The loaded keys run 0, 1, ... without gaps.
    const int index = static_cast<int>(accounts.size());
    accounts[index] = account;
    if (TwitterAccountStore::SaveAll(accounts) != 0) {
        return -1;
    }
    // If SetCurrent fails after the save, the account stays stored but -1 is returned.
    return TwitterAccountStore::SetCurrent(index) == 0 ? index : -1;
}
