#pragma once
// Every outside effect of the Facebook flows. The post flow's own calls (compose, Graph
// posts, sign-in again) join the shared ones here when it is written.
#include "FacebookFlow.h"
#include "FlowServices.h"

using FacebookFlowServices = FlowServices<FacebookFlow>;
