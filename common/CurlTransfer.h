#pragma once
// Options every libcurl transfer of the program shares: the time-outs and trusted CA of
// the service settings, peer verification on, no cookies kept, the proxy of the
// environment (http_proxy, https_proxy, no_proxy, as libcurl reads them).
#include "ServiceSettings.h"

#include <curl/curl.h>

void ApplyTransferSettings(CURL* handle, const TransferSettings& settings);
