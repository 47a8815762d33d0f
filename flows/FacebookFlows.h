#pragma once
// The Facebook flows a launch command starts.
#include "LaunchCommand.h"

// The account list dialog, over the host window while it exists.
void ShowFacebookAccounts(LaunchCommand* command);
// Account choice, password, compose and post, signing in again when the token expired.
void PostToFacebook(LaunchCommand* command);
