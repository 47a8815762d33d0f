#include "TwitterFlows.h"

// Shows nothing until the account list dialog is built; the launch then goes straight to shutdown.
void ShowTwitterAccounts(LaunchCommand*) {}
