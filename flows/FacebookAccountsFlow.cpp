/*
 * Opens the Facebook account list through the suite's concrete flow services.
 */
#include "FacebookFlows.h"
#include "FlowCore.h"
#include "SuiteFacebookFlowServices.h"

void ShowFacebookAccounts(LaunchCommand* command) {
    SuiteFacebookFlowServices services;
    RunShowAccounts(*command, services);
}
