#include "CurlTransfer.h"

#include <TavBL.h>

#include <algorithm>
#include <climits>

namespace {

int ReportProgress(void* data, curl_off_t downTotal, curl_off_t downNow, curl_off_t upTotal,
                   curl_off_t upNow) {
    auto* progress = static_cast<TransferProgress*>(data);
    if (TransferCancelled()) {
        return 1;
    }
    // The whole body is out and nothing has come back yet: the peer is working on it.
    if (upTotal > 0 && upNow >= upTotal && downNow == 0) {
        if (!progress->awaitingReported) {
            progress->awaitingReported = true;
            TavMstReportAwaitingAnswer();
        }
        return 0;
    }
    const curl_off_t total = downTotal + upTotal;
    const curl_off_t done = downNow + upNow;
    if (total > 0 && done != progress->lastReported) {
        progress->lastReported = done;
        TavMstReportProgress(static_cast<uint64_t>(done), static_cast<uint64_t>(total));
    }
    return 0;
}

} // namespace

long ExchangeDeadlineSeconds(const TransferSettings& settings, uint64_t bodyBytes) {
    const auto seconds = [](long value) { return static_cast<uint64_t>(std::max(0L, value)); };
    const uint64_t speed = std::max<uint64_t>(1, seconds(settings.lowestSpeedBytesPerSecond));
    const uint64_t sending = bodyBytes / speed + (bodyBytes % speed != 0 ? 1 : 0);
    // Both terms stay below 2^63, so the sum cannot wrap.
    const uint64_t upload = bodyBytes == 0 ? 0
                                           : std::min<uint64_t>(sending, LONG_MAX) +
                                                 seconds(settings.receiveTimeoutSeconds);
    // 0 would mean no deadline at all to libcurl.
    const uint64_t deadline =
        std::max({upload, seconds(settings.exchangeTimeoutSeconds), uint64_t{1}});
    return static_cast<long>(std::min<uint64_t>(deadline, LONG_MAX));
}

bool TransferCancelled() {
    return TavMstCancelRequested();
}

void ApplyTransferSettings(CURL* handle, const TransferSettings& settings,
                           TransferProgress& progress) {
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
    curl_easy_setopt(handle, CURLOPT_TIMEOUT, ExchangeDeadlineSeconds(settings, 0));
    curl_easy_setopt(handle, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(handle, CURLOPT_XFERINFOFUNCTION, ReportProgress);
    curl_easy_setopt(handle, CURLOPT_XFERINFODATA, &progress);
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
