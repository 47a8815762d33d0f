#pragma once
// Settings of the outside services: values under the current user's
// "Software\TAV\TavTwitter\8.0\Services", each with a built-in default given by the caller.
// The names in use are listed in common/README.md.
#include <TavWinTypes.h>

#include <cstdint>
#include <string>

std::u16string ReadServiceString(const char16_t* valueName, const std::u16string& defaultValue);
DWORD ReadServiceDword(const char16_t* valueName, DWORD defaultValue);

// Where a service is reached: "<service>Host" (a host name, may carry ":port") and
// "<service>Scheme" ("https" by default; "http" only where a setting says so).
struct ServiceEndpoint {
    std::u16string scheme;
    std::u16string host;

    // "scheme://host[:port]", the form the request layer takes as its host.
    std::u16string Origin() const { return scheme + u"://" + host; }
};
ServiceEndpoint ReadServiceEndpoint(const std::u16string& service,
                                    const std::u16string& defaultHost);

// How every request reaches its peer.
struct TransferSettings {
    long connectTimeoutSeconds;     // "ConnectTimeoutSeconds", default 60
    long receiveTimeoutSeconds;     // "ReceiveTimeoutSeconds", default 30: a reply that stalls
                                    // this long fails
    std::string trustedCaFile;      // "TrustedCaFile", default empty: the system's trust store
    long lowestSpeedBytesPerSecond; // "LowestSpeedBytesPerSecond", default 256: a transfer
                                    // slower than this for the receive time-out fails
    uint64_t maxReplyBytes;         // "MaxReplyBytes", default 4 MiB: a longer reply fails
    long exchangeTimeoutSeconds;    // "ExchangeTimeoutSeconds", default 120: the longest a
                                    // whole exchange may take (uploads get more, see
                                    // ExchangeDeadlineSeconds)
};
TransferSettings ReadTransferSettings();
