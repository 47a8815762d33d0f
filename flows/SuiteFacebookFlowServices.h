#pragma once
// The Facebook flows' services over the real dialogs, store and shell.
#include "FacebookFlowServices.h"
#include "SuiteFlowServices.h"

struct FacebookDialogs;

using SuiteFacebookFlowServices = SuiteFlowServices<FacebookDialogs, FlowServices<FacebookFlow>>;
