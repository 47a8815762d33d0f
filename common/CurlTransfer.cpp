#include "CurlTransfer.h"

#include <algorithm>

void ApplyTransferSettings(CURL* handle, const TransferSettings& settings) {
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT, settings.connectTimeoutSeconds);
    // A transfer that stalls, or trickles below the lowest speed, for the receive time-out
    // ends.
    curl_easy_setopt(handle, CURLOPT_LOW_SPEED_LIMIT,
                     std::max(1L, settings.lowestSpeedBytesPerSecond));
    curl_easy_setopt(handle, CURLOPT_LOW_SPEED_TIME, settings.receiveTimeoutSeconds);
    // A reply announcing more than the limit ends before its body; one without a length
    // is stopped by AppendWithinLimit.
    curl_easy_setopt(handle, CURLOPT_MAXFILESIZE_LARGE,
                     static_cast<curl_off_t>(settings.maxReplyBytes));
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!settings.trustedCaFile.empty()) {
        curl_easy_setopt(handle, CURLOPT_CAINFO, settings.trustedCaFile.c_str());
    }
}

bool AppendWithinLimit(std::string& reply, const char* data, size_t bytes,
                       const TransferSettings& settings) {
    if (bytes > settings.maxReplyBytes || reply.size() > settings.maxReplyBytes - bytes) {
        return false;
    }
    reply.append(data, bytes);
    return true;
}
