#pragma once
// Twitter's dialog table: every identity, control, string and caption id of the Twitter
// dialogs, and the account store calls they make. The shared dialogs take it as their
// Service; the Twitter-only dialogs read their own values here too.
#include "ServiceDialogTable.h"
#include "TweetLength.h"
#include "TwitterAccountStore.h"

#include <algorithm>
#include <string>

inline constexpr DWORD kTwitterPasswordHelp[] = {1, 12540, 2, 12541, 1022, 12542, 0, 0};
inline constexpr DWORD kTwitterAccountListHelp[] = {1,     10028, 10021, 10481, 10014, 10482,
                                                    10015, 10483, 10016, 10484, 10017, 10485,
                                                    10018, 10486, 10019, 10487, 0,     0};
inline constexpr DWORD kTwitterAccountEditHelp[] = {
    1,     10500, 2,     10501, 1021,  12536, 1001,  12537, 1002,  12538, 10031,
    12539, 1012,  10502, 1013,  10503, 1014,  10504, 1015,  10505, 1008,  10506,
    1017,  10496, 1010,  10497, 1018,  10498, 10034, 10499, 0,     0};
inline constexpr DWORD kTwitterNewAccountHelp[] = {
    1,    10488, 2,     10489, 1005, 10490, 1006, 10491, 10025, 10492, 1000,  12535, 1007, 10493,
    1008, 10494, 10031, 10495, 1009, 10496, 1010, 10497, 1011,  10498, 10034, 10499, 0,    0};
inline constexpr DWORD kTwitterComposeHelp[] = {
    1,     10471, 2,    10472, 1002, 10473, 10012, 10474, 10002, 10475, 10003, 10476,
    10004, 10477, 1003, 10478, 1004, 10479, 10010, 10480, 10011, 12530, 0,     0};

// The new-account and account edit dialogs share one class id.
inline constexpr GUID kTwitterAccountDialogClass{
    0xBFEBC1D6, 0x6174, 0x4200, {0xB5, 0x24, 0xFA, 0xA2, 0x7A, 0x4C, 0xF8, 0x2A}};

struct TwitterDialogs : AccountStoreCalls<TwitterAccount, TwitterAccountMap, TwitterAccountStore> {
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

    static constexpr DialogIdentity kAccountEdit{427, kTwitterAccountDialogClass,
                                                 u"/tools/twitter/twitter(edit).htm",
                                                 kTwitterAccountEditHelp};
    static constexpr AccountEditMessages kAccountEditMessages{10009, {10017, 10008, 10007}, 0};

    static constexpr std::u16string Account::*kName = &Account::screenName;
    // A stored current account below 0 opens as the first one.
    static int CurrentAtOpen() { return std::max(Store::GetCurrent(), 0); }
    // Deleting the only account leaves no current one (-1).
    static int CurrentAfterDelete(int current) { return current; }

    // New-account dialog: the PIN sign-in.
    static constexpr NewAccountTable kNewAccount{{426, kTwitterAccountDialogClass,
                                                  u"/tools/twitter/twitter(new).htm",
                                                  kTwitterNewAccountHelp},
                                                 {0, 10008, 10027},
                                                 0};
    static constexpr int kAuthorizationPageButton = 10025;
    static constexpr int kPinEdit = 10022;
    static constexpr int kConfirmPinButton = 1000;
    // A PIN of Twitter's has seven digits.
    static constexpr int kShortestPin = 7;
    static constexpr UINT kPageUnavailableMessage = 10023;
    static constexpr UINT kPinRefusedMessage = 10003;
    // Shown when the browser could not be started: the page's address, to open by hand.
    static constexpr int kPageAddressLabel = 1012;
    static constexpr int kPageAddressEdit = 10035;
    static constexpr UINT kBrowserNotStartedMessage = 10034;

    // Compose dialog.
    static constexpr ComposeTable kCompose{
        {425,
         {0xBFEBC1D6, 0x02DF, 0x42B5, {0x86, 0x41, 0xA1, 0x96, 0x1D, 0xF5, 0xCA, 0x02}},
         u"/tools/twitter/twitter(up).htm",
         kTwitterComposeHelp},
        10001,
        10012,
        kTweetLimit,
        6355,
        10011,
        10022,
        10016,
        {10009, 10010, 10011, 10001, true, true, false, u"/tools/twitter/twitter(new).htm"}};
    static constexpr int kShortenButton = 10002;
    static constexpr int kPictureButton = 10003;
    static constexpr int kOptionsButton = 10004;
    // A picture whose link could not be inserted: the upload failed, or shortening its link.
    static constexpr UINT kPictureNotUploadedMessage = 61105;
    static constexpr UINT kPictureLinkNotShortenedMessage = 61106;
};
