/*
 * Runs the Twitter post flow for a launch command over the real services; its result is dropped.
 */
#include "SuiteTwitterFlowServices.h"
#include "TwitterFlows.h"

void PostToTwitter(LaunchCommand* command) {
    SuiteTwitterFlowServices services;
    RunPostToTwitter(*command, services);
}
