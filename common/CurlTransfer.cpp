#include "CurlTransfer.h"

void ApplyTransferSettings(CURL* handle, const TransferSettings& settings) {
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT, settings.connectTimeoutSeconds);
    // A reply that delivers nothing for the receive time-out ends the transfer.
    curl_easy_setopt(handle, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(handle, CURLOPT_LOW_SPEED_TIME, settings.receiveTimeoutSeconds);
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!settings.trustedCaFile.empty()) {
        curl_easy_setopt(handle, CURLOPT_CAINFO, settings.trustedCaFile.c_str());
    }
}
