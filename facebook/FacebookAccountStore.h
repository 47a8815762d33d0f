#pragma once
#include "FacebookAccount.h"

// The Facebook accounts of the current user, kept as values of one registry key. Every
// operation opens the key, works and closes it; nothing is cached. Reading never fails:
// what cannot be read comes back as its default.
class FacebookAccountStore {
public:
    // Value names have at most three digits, so indices 0..999.
    static constexpr int kMaxAccounts = 1000;
    // "CurrentAccount" outside 0..kMaxCurrentAccount reads and writes as 0.
    static constexpr int kMaxCurrentAccount = 30;

    // Records 0.."TotalAccountSize"-1 (at most kMaxAccounts); a missing or damaged record
    // gives an empty account at its index. An index already in the map keeps its account.
    static void LoadAll(FacebookAccountMap& map);
    // Writes the accounts in key order as "0", "1", ... and then "TotalAccountSize". Higher
    // values of an earlier, longer list stay but are no longer counted. 0, or -1 when more
    // than kMaxAccounts accounts are given (nothing is written) or a write fails (then
    // "TotalAccountSize" is left as it was).
    static int SaveAll(const FacebookAccountMap& map);
    // Writes one record under its index, leaving "TotalAccountSize" alone. 0, or -1 for an
    // index outside 0..kMaxAccounts-1 or a failed write.
    static int Save(const FacebookAccount& account, int index);

    static int GetCurrent();
    static void SetCurrent(int index);
};
