/*
 * Runs the account-list flow over the real services; command must be non-null.
 */
#include "SuiteTwitterFlowServices.h"
#include "TwitterFlows.h"

void ShowTwitterAccounts(LaunchCommand* command) {
    SuiteTwitterFlowServices services;
    RunShowTwitterAccounts(*command, services);
}
