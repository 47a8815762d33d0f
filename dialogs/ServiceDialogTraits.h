#pragma once
// The values that tell the twin dialogs of the two services apart. Each twin (password, account
// list and edit; later new account, compose) is one implementation taking one of these
// structs; a twin adds its own section here for both services: template and class id
// (DialogIdentity), control ids, string and caption ids, and the store calls through
// Store. Values are those the services' dialogs have always used.
#include "FacebookAccountStore.h"
#include "NewAccountCredentials.h"
#include "ProgramDialog.h"
#include "TwitterAccountStore.h"

#include <algorithm>
#include <string>

inline constexpr DWORD kTwitterPasswordHelp[] = {1, 12540, 2, 12541, 1022, 12542, 0, 0};
inline constexpr DWORD kFacebookPasswordHelp[] = {1, 12633, 2, 12634, 1022, 12635, 0, 0};
inline constexpr DWORD kTwitterAccountListHelp[] = {
    1, 10028, 10021, 10481, 10014, 10482, 10015, 10483, 10016, 10484, 10017, 10485, 10018, 10486,
    10019, 10487, 0, 0};
inline constexpr DWORD kFacebookAccountListHelp[] = {
    1, 10028, 10021, 10481, 1026, 10482, 1027, 10483, 1028, 10484, 1029, 10485, 1030, 10486,
    1031, 10487, 0, 0};
inline constexpr DWORD kTwitterAccountEditHelp[] = {
    1,    10500, 2,    10501, 1021, 12536, 1001, 12537, 1002, 12538, 10031, 12539,
    1012, 10502, 1013, 10503, 1014, 10504, 1015, 10505, 1008, 10506, 1017,  10496,
    1010, 10497, 1018, 10498, 10034, 10499, 0, 0};
inline constexpr DWORD kFacebookAccountEditHelp[] = {
    1,    10500, 2,    10501, 1021, 12636, 1001, 12637, 1002, 12638, 10031, 12639,
    1012, 12640, 1013, 12641, 1014, 10504, 1015, 12642, 1008, 12643, 1017,  10496,
    1010, 10497, 1018, 10498, 10034, 10499, 0, 0};
inline constexpr DWORD kTwitterNewAccountHelp[] = {
    1,    10488, 2,     10489, 1005, 10490, 1006, 10491, 10025, 10492, 1000,  12535, 1007, 10493,
    1008, 10494, 10031, 10495, 1009, 10496, 1010, 10497, 1011,  10498, 10034, 10499, 0,    0};

// Buttons of an account list, in the order the list dialog lays them out.
struct AccountListButtons {
    int add;
    int edit;
    int remove;
    int setCurrent;
    int up;
    int down;
};

// Messages of the account edit dialog at OK; caption 0 is the default caption.
struct AccountEditMessages {
    UINT wrongCurrentPassword;
    NewPasswordMessages newPassword;
    UINT caption;
};

struct TwitterDialogs {
    using Account = TwitterAccount;
    using AccountMap = TwitterAccountMap;
    using Store = TwitterAccountStore;

    static constexpr DialogIdentity kPassword{
        428,
        {0xBFEBC1D6, 0xFB43, 0x4408, {0xB1, 0x5C, 0x45, 0x6D, 0xD8, 0xE5, 0x94, 0x9C}},
        u"/tools/twitter/twitter(new).htm",
        kTwitterPasswordHelp};
    static constexpr int kPasswordEdit = 10038;

    static constexpr DialogIdentity kAccountList{
        10020,
        {0xBFEBC1D6, 0x59CF, 0x4B13, {0x8A, 0xCB, 0x83, 0xFA, 0x59, 0x82, 0xEF, 0x32}},
        u"/tools/twitter/twitter(account).htm",
        kTwitterAccountListHelp};
    static constexpr int kAccountListControl = 10013;
    static constexpr AccountListButtons kAccountListButtons{10014, 10015, 10016,
                                                            10017, 10018, 10019};
    static constexpr UINT kAccountColumnHeader = 10006;
    static constexpr UINT kDefaultAccountName = 10005;
    static constexpr UINT kTooManyAccountsCaption = 0;
    static constexpr UINT kDeleteAccountCaption = 110;

    static constexpr DialogIdentity kAccountEdit{
        427,
        // Shared with the new-account dialog.
        {0xBFEBC1D6, 0x6174, 0x4200, {0xB5, 0x24, 0xFA, 0xA2, 0x7A, 0x4C, 0xF8, 0x2A}},
        u"/tools/twitter/twitter(edit).htm",
        kTwitterAccountEditHelp};
    static constexpr AccountEditMessages kAccountEditMessages{10009, {10017, 10008, 10007}, 0};

    static constexpr std::u16string Account::*kName = &Account::screenName;
    // A stored current account below 0 opens as the first one.
    static int CurrentAtOpen() { return std::max(Store::GetCurrent(), 0); }
    // Deleting the only account leaves no current one (-1).
    static int CurrentAfterDelete(int current) { return current; }
    static void LoadAccounts(AccountMap& accounts) { Store::LoadAll(accounts); }
    // False when the accounts could not be written; the current key is then left alone.
    static bool SaveAccounts(const AccountMap& accounts, int current) {
        if (Store::SaveAll(accounts) != 0) {
            return false;
        }
        Store::SetCurrent(current);
        return true;
    }
    // Runs the new-account dialog; true with the account when the user completed it.
    static bool AddAccount(Account& account);

    // New-account dialog (the edit dialog shares its class id).
    static constexpr DialogIdentity kNewAccount{
        426,
        {0xBFEBC1D6, 0x6174, 0x4200, {0xB5, 0x24, 0xFA, 0xA2, 0x7A, 0x4C, 0xF8, 0x2A}},
        u"/tools/twitter/twitter(new).htm",
        kTwitterNewAccountHelp};
    static constexpr NewPasswordMessages kNewPasswordMessages{0, 10008, 10027};
    static constexpr UINT kAccountMessageCaption = 0;
};

struct FacebookDialogs {
    using Account = FacebookAccount;
    using AccountMap = FacebookAccountMap;
    using Store = FacebookAccountStore;

    static constexpr DialogIdentity kPassword{
        10026,
        {0xBFEBC1D6, 0x8424, 0x4B23, {0x82, 0x34, 0xAD, 0xDA, 0x76, 0x80, 0x74, 0xC6}},
        u"/tools/facebook/facebook(new).htm",
        kFacebookPasswordHelp};
    static constexpr int kPasswordEdit = 1032;

    static constexpr DialogIdentity kAccountList{
        10024,
        {0xBFEBC1D6, 0xB1A2, 0x46EA, {0xBD, 0x7A, 0x5F, 0x74, 0xE5, 0xF1, 0x5A, 0x89}},
        u"/tools/facebook/facebook(account).htm",
        kFacebookAccountListHelp};
    static constexpr int kAccountListControl = 1025;
    static constexpr AccountListButtons kAccountListButtons{1026, 1027, 1028, 1029, 1030, 1031};
    static constexpr UINT kAccountColumnHeader = 104;
    static constexpr UINT kDefaultAccountName = 105;
    static constexpr UINT kTooManyAccountsCaption = 10030;
    static constexpr UINT kDeleteAccountCaption = 10030;

    static constexpr DialogIdentity kAccountEdit{
        10025,
        {0xBFEBC1D6, 0xC9CF, 0x4B90, {0xA3, 0x6D, 0x49, 0xE2, 0xC1, 0x93, 0x28, 0x35}},
        u"/tools/facebook/facebook(edit).htm",
        kFacebookAccountEditHelp};
    static constexpr AccountEditMessages kAccountEditMessages{132, {131, 106, 129}, 10030};

    static constexpr std::u16string Account::*kName = &Account::email;
    static int CurrentAtOpen() { return Store::GetCurrent(); }
    // The store keeps the current account within 0..kMaxCurrentAccount.
    static int CurrentAfterDelete(int current) {
        return current < 0 || current > Store::kMaxCurrentAccount ? 0 : current;
    }
    static void LoadAccounts(AccountMap& accounts) { Store::LoadAll(accounts); }
    // False when the accounts could not be written; the current key is then left alone.
    static bool SaveAccounts(const AccountMap& accounts, int current) {
        if (Store::SaveAll(accounts) != 0) {
            return false;
        }
        Store::SetCurrent(current);
        return true;
    }
    // Runs the new-account dialog; true with the account when the user completed it.
    static bool AddAccount(Account& account);
};
