#pragma once
#include "AccountRegistryValues.h"
#include "FacebookAccount.h"

// The Facebook accounts of the current user, kept as values of one registry key. Every
// operation opens the key, works and closes it; nothing is cached. A record or value that
// cannot be read comes back as its default.
class FacebookAccountStore {
public:
    // Value names have at most three digits, so indices 0..999.
    static constexpr int kMaxAccounts = 1000;
    // "CurrentAccount" outside 0..kMaxCurrentAccount reads and writes as 0.
    static constexpr int kMaxCurrentAccount = 30;

    // Holds the list's lock while it lives: "load, add, save" under one ListLock never
    // loses an account that another instance saves meanwhile (that save waits).
    class ListLock : public AccountListLock {
    public:
        ListLock();
    };

    // Records 0.."TotalAccountSize"-1 (at most kMaxAccounts), read from one snapshot of
    // the key; a missing or damaged record gives an empty account at its index. When damage
    // to the key's file took the count, the records present from "0" on are the list. An
    // index already in the map keeps its account. 0; -1, with nothing loaded, when the
    // key's file exists but cannot be read: the caller must not save over it (an empty
    // store, by contrast, loads nothing and gives 0).
    static int LoadAll(FacebookAccountMap& map);
    // Writes the accounts in key order as "0", "1", ... and "TotalAccountSize" in one
    // atomic write. Higher values of an earlier, longer list stay but are no longer
    // counted. 0, or -1 with nothing written when more than kMaxAccounts accounts are
    // given, a field cannot be stored as it is (see StorableAccountField) or the write
    // fails.
    static int SaveAll(const FacebookAccountMap& map);
    // Writes one record under its index, leaving "TotalAccountSize" alone. 0, or -1 for an
    // index outside 0..kMaxAccounts-1, a field that cannot be stored, or a failed write.
    static int Save(const FacebookAccount& account, int index);

    static int GetCurrent();
    static void SetCurrent(int index);
};
