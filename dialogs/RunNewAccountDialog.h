#pragma once
// Runs a service's new-account dialog, for the account list's Add and for a post flow that
// finds no account: true with the completed account, false when the user gave up.
#include "FacebookAccount.h"
#include "TavAtlExt.h"
#include "TwitterAccount.h"

// The Twitter dialog opens without a parent, whatever the owner.
bool RunNewAccountDialog(HWND owner, TwitterAccount& account);
bool RunNewAccountDialog(HWND owner, FacebookAccount& account);
