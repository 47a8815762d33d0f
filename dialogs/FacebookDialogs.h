#pragma once
// Facebook's dialog table: every identity, control, string and caption id of the Facebook
// dialogs, and the account store calls they make. The shared dialogs take it as their
// Service; the Facebook-only dialogs read their own values here too.
#include "FacebookAccountStore.h"
#include "ServiceDialogTable.h"

#include <string>

inline constexpr DWORD kFacebookPasswordHelp[] = {1, 12633, 2, 12634, 1022, 12635, 0, 0};
inline constexpr DWORD kFacebookAccountListHelp[] = {1,    10028, 10021, 10481, 1026, 10482,
                                                     1027, 10483, 1028,  10484, 1029, 10485,
                                                     1030, 10486, 1031,  10487, 0,    0};
inline constexpr DWORD kFacebookAccountEditHelp[] = {
    1,     10500, 2,     10501, 1021,  12636, 1001,  12637, 1002,  12638, 10031,
    12639, 1012,  12640, 1013,  12641, 1014,  10504, 1015,  12642, 1008,  12643,
    1017,  10496, 1010,  10497, 1018,  10498, 10034, 10499, 0,     0};
inline constexpr DWORD kFacebookNewAccountHelp[] = {
    1,     10488, 2,    10489, 1005, 12623, 1024, 12624, 1007,  10493, 1008, 10494,
    10031, 12625, 1009, 10496, 1010, 10497, 1011, 10498, 10034, 10499, 0,    0};
inline constexpr DWORD kFacebookComposeHelp[] = {1,     12631, 2,     12632, 1002, 12626,
                                                 10003, 12627, 1003,  12628, 1004, 12629,
                                                 10010, 10480, 10011, 12630, 0,    0};

struct FacebookDialogs
    : AccountStoreCalls<FacebookAccount, FacebookAccountMap, FacebookAccountStore> {
    // Caption of the Facebook dialogs' messages.
    static constexpr UINT kCaption = 10030;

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
    static constexpr UINT kTooManyAccountsCaption = kCaption;
    static constexpr UINT kDeleteAccountCaption = kCaption;

    static constexpr DialogIdentity kAccountEdit{
        10025,
        {0xBFEBC1D6, 0xC9CF, 0x4B90, {0xA3, 0x6D, 0x49, 0xE2, 0xC1, 0x93, 0x28, 0x35}},
        u"/tools/facebook/facebook(edit).htm",
        kFacebookAccountEditHelp};
    static constexpr AccountEditMessages kAccountEditMessages{132, {131, 106, 129}, kCaption};

    static constexpr std::u16string Account::*kName = &Account::email;
    static int CurrentAtOpen() { return Store::GetCurrent(); }
    // The store keeps the current account within 0..kMaxCurrentAccount.
    static int CurrentAfterDelete(int current) {
        return current < 0 || current > Store::kMaxCurrentAccount ? 0 : current;
    }

    // Sign-in window: the whole client area is the browser; no help topic, no context help.
    static constexpr DialogIdentity kSignIn{
        10022,
        {0xBFEBC1D6, 0xE339, 0x4697, {0xAB, 0x8A, 0xC6, 0x89, 0x6C, 0xBA, 0x90, 0x17}},
        u"",
        nullptr};

    // New-account dialog: the sign-in window, then the e-mail address as the name.
    static constexpr NewAccountTable kNewAccount{
        {10023,
         {0xBFEBC1D6, 0x7599, 0x4557, {0x84, 0xE0, 0x73, 0x49, 0x61, 0x3E, 0x11, 0xC0}},
         u"/tools/facebook/facebook(new).htm",
         kFacebookNewAccountHelp},
        {131, 106, 129},
        kCaption};
    static constexpr int kSignInButton = 1024;
    static constexpr UINT kSignInFailedMessage = 22272;
    static constexpr UINT kSignInTimedOutMessage = 22269;

    // Compose dialog.
    static constexpr ComposeTable kCompose{
        {10021,
         {0xBFEBC1D6, 0xE940, 0x4941, {0xA6, 0xD1, 0xBA, 0x59, 0x0D, 0xC9, 0xC9, 0xDC}},
         u"/tools/facebook/facebook(up).htm",
         kFacebookComposeHelp},
        1033,
        1034,
        420,
        10001,
        10011,
        22264,
        10029,
        {1039, 1040, 1041, 1033, false, false, true, u"/tools/facebook/facebook(new).htm"}};
    // Attaches a picture, or removes the attached one; its caption says which.
    static constexpr int kPictureButton = 1036;
    static constexpr int kPictureLabel = 1038;
    static constexpr UINT kAttachPictureCaption = 10031;
    static constexpr UINT kRemovePictureCaption = 10032;
};
