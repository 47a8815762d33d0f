#pragma once
#include "AccountRegistryValues.h"
#include "TavWinTypes.h"
#include "TwitterAccount.h"

// The Twitter accounts and posting options of the current user, kept as values of one
// registry key. Every operation opens the key, works and closes it; nothing is cached.
// Results: 0 success, -1 failure.
class TwitterAccountStore {
public:
    // Value names have at most three digits, so indices 0..999.
    static constexpr int kMaxAccounts = 1000;

    // Holds the list's lock while it lives: "load, add, save" under one ListLock never
    // loses an account that another instance saves meanwhile (that save waits).
    class ListLock : public AccountListLock {
    public:
        ListLock();
    };

    // Every stored account keyed by its index, read from one snapshot of the key (never a
    // mix of two saves). Stops at the first empty record; a record that cannot be read
    // gives -1 with the accounts read so far left in the map; a damaged record is listed
    // as an empty account so later indices keep their place. When damage to the key's file
    // took a record or the count, the intact records still load (the count is then the
    // records present from "0" on). -1, with nothing loaded, when the key's file exists but
    // cannot be read: the caller must not save over it.
    static int LoadAll(TwitterAccountMap& map);
    // Writes the accounts in key order as "0", "1", ... and "TotalAccountSize" in one
    // atomic write, so a reader sees the old list or the new one. Higher values of an
    // earlier, longer list stay but are no longer counted. -1 with nothing written when
    // more than kMaxAccounts accounts are given, when a field cannot be stored as it is
    // (see StorableAccountField), or when the write fails.
    static int SaveAll(const TwitterAccountMap& map);
    // One account below "TotalAccountSize"; 0 even when its record is empty or damaged.
    static int Load(int index, TwitterAccount& account);

    static int GetCurrent();
    // Accepts 0..TotalAccountSize (one past the last account, too).
    static int SetCurrent(int index);

    // Each output keeps the caller's value when its option is not stored. Always 0.
    static int ReadOptions(DWORD& picService, DWORD& autoShortUrl);
    static int WriteOptions(DWORD picService, DWORD autoShortUrl);
};
