#pragma once
#include "TavWinTypes.h"
#include "TwitterAccount.h"

// The Twitter accounts and posting options of the current user, kept as values of one
// registry key. Every operation opens the key, works and closes it; nothing is cached.
// Results: 0 success, -1 failure.
class TwitterAccountStore {
public:
    // Value names have at most three digits, so indices 0..999.
    static constexpr int kMaxAccounts = 1000;

    // Every stored account keyed by its index. Stops at the first empty record; a record
    // that cannot be read gives -1 with the accounts read so far left in the map; a
    // damaged record is listed as an empty account so later indices keep their place.
    static int LoadAll(TwitterAccountMap& map);
    // Writes the accounts in key order as "0", "1", ... and then "TotalAccountSize".
    // Higher values of an earlier, longer list stay but are no longer counted. More than
    // kMaxAccounts accounts are refused before anything is written; a failed write leaves
    // "TotalAccountSize" as it was.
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
