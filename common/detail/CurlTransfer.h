#pragma once
// Options every libcurl transfer of the program shares: the time-outs and trusted CA of
// the service settings (a reply size limit and a lowest speed included), peer verification on, no
// cookies kept, the proxy of the environment (http_proxy, https_proxy, no_proxy, as libcurl reads
// them).
#include "ServiceSettings.h"

#include <curl/curl.h>

void ApplyTransferSettings(CURL* handle, const TransferSettings& settings);

// Adds received bytes to a reply; false (the write callback then fails the transfer)
// once the reply would pass the settings' size limit.
bool AppendWithinLimit(std::string& reply, const char* data, size_t bytes,
                       const TransferSettings& settings);
