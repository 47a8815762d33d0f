#include "FacebookFlows.h"

// Shows nothing until the compose dialog is built; the launch then goes straight to shutdown.
void PostToFacebook(LaunchCommand*) {}
