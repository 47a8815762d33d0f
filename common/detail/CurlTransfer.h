#pragma once
// Options every libcurl transfer of the program shares: the time-outs and trusted CA of
// the service settings (a reply size limit and a lowest speed included), peer verification on, no
// cookies kept, the proxy of the environment (http_proxy, https_proxy, no_proxy, as libcurl reads
// them).
#include "ServiceSettings.h"

#include <curl/curl.h>

// What a transfer has told the wait window; reset before each transfer.
struct TransferProgress {
    curl_off_t lastReported = -1;
    bool awaitingReported = false;
};

// The transfer also ends at the deadline of an exchange without a body, and when the user
// cancels the running job. It reports to the running job's wait window through `progress`
// (which must outlive the handle's transfers), alike for every service: bytes moved
// (`TavMstReportProgress`), and once a body is all sent and nothing has come back, the wait
// for the answer (`TavMstReportAwaitingAnswer`).
void ApplyTransferSettings(CURL* handle, const TransferSettings& settings,
                           TransferProgress& progress);

// Seconds a whole exchange may take: the setting, or for a body of `bodyBytes` enough to
// send it at the lowest speed and then wait the receive time-out for the answer, whichever
// is longer (at least 1: libcurl reads 0 as no deadline).
long ExchangeDeadlineSeconds(const TransferSettings& settings, uint64_t bodyBytes);

// The user cancelled the job this transfer runs in: progress callbacks return non-zero.
bool TransferCancelled();

// Adds received bytes to a reply; false (the write callback then fails the transfer)
// once the reply would pass the settings' size limit.
bool AppendWithinLimit(std::string& reply, const char* data, size_t bytes,
                       const TransferSettings& settings);
