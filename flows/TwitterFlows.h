#pragma once
// The Twitter flows a launch command starts.
#include "LaunchCommand.h"

// The account list dialog, over the host window while it exists.
void ShowTwitterAccounts(LaunchCommand* command);
// Account choice, password, compose, post and the profile link.
void PostToTwitter(LaunchCommand* command);
