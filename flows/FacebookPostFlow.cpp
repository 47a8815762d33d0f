/*
 * Starts the Facebook post flow over the suite's concrete services, ignoring its result.
 */
#include "FacebookFlows.h"
#include "SuiteFacebookFlowServices.h"

void PostToFacebook(LaunchCommand* command) {
    SuiteFacebookFlowServices services;
    RunPostToFacebook(*command, services);
}
