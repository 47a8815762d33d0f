#pragma once
// The values that tell the twin dialogs of the two services apart. Each twin (password,
// and later list, edit, new account, compose) is one implementation taking one of these
// structs; a twin adds its own section here for both services: template and class id
// (DialogIdentity), control ids, string and caption ids, and the store calls through
// Store. Values are those the services' dialogs have always used.
#include "FacebookAccountStore.h"
#include "ProgramDialog.h"
#include "TwitterAccountStore.h"

inline constexpr DWORD kTwitterPasswordHelp[] = {1, 12540, 2, 12541, 1022, 12542, 0, 0};
inline constexpr DWORD kFacebookPasswordHelp[] = {1, 12633, 2, 12634, 1022, 12635, 0, 0};

struct TwitterDialogs {
    using Account = TwitterAccount;
    using Store = TwitterAccountStore;

    static constexpr DialogIdentity kPassword{
        428,
        {0xBFEBC1D6, 0xFB43, 0x4408, {0xB1, 0x5C, 0x45, 0x6D, 0xD8, 0xE5, 0x94, 0x9C}},
        u"/tools/twitter/twitter(new).htm",
        kTwitterPasswordHelp};
    static constexpr int kPasswordEdit = 10038;
};

struct FacebookDialogs {
    using Account = FacebookAccount;
    using Store = FacebookAccountStore;

    static constexpr DialogIdentity kPassword{
        10026,
        {0xBFEBC1D6, 0x8424, 0x4B23, {0x82, 0x34, 0xAD, 0xDA, 0x76, 0x80, 0x74, 0xC6}},
        u"/tools/facebook/facebook(new).htm",
        kFacebookPasswordHelp};
    static constexpr int kPasswordEdit = 1032;
};
