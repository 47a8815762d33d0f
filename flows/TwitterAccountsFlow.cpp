/*
 * Runs the account-list flow for a launch command over the real Twitter services.
 */
#include "FlowCore.h"
#include "SuiteTwitterFlowServices.h"
#include "TwitterFlows.h"

void ShowTwitterAccounts(LaunchCommand* command) {
    SuiteTwitterFlowServices services;
    RunShowAccounts(*command, services);
}
