#pragma once
// Where the publishing service is reached: settings "PublishHost" (may carry ":port") and
// "PublishScheme" (https unless a setting says http).
#include <ServiceSettings.h>

ServiceEndpoint ReadPublishEndpoint();
