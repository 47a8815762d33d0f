#include "ServiceSettings.h"

#include "ProgramRoot.h"
#include "TextConversion.h"
#include "TextEditing.h"

#include <TavBL.h>

namespace {

const std::u16string kServicesKey = std::u16string(kProgramRootKey) + u"\\Services";

} // namespace

std::u16string ReadServiceString(const char16_t* valueName, const std::u16string& defaultValue) {
    CTavRegistry registry(kServicesKey.c_str(), HKEY_CURRENT_USER, 0);
    std::u16string value;
    return registry.GetStringValue(nullptr, valueName, value) ? value : defaultValue;
}

DWORD ReadServiceDword(const char16_t* valueName, DWORD defaultValue) {
    CTavRegistry registry(kServicesKey.c_str(), HKEY_CURRENT_USER, 0);
    DWORD value = 0;
    return registry.GetDwordValue(nullptr, valueName, value) ? value : defaultValue;
}

ServiceEndpoint ReadServiceEndpoint(const std::u16string& service,
                                    const std::u16string& defaultHost) {
    ServiceEndpoint endpoint;
    endpoint.host = ReadServiceString((service + u"Host").c_str(), defaultHost);
    // Anything but an explicit "http" stays on verified https.
    std::u16string scheme = LowerAscii(ReadServiceString((service + u"Scheme").c_str(), u"https"));
    endpoint.scheme = scheme == u"http" ? u"http" : u"https";
    return endpoint;
}

TransferSettings ReadTransferSettings() {
    TransferSettings settings;
    settings.connectTimeoutSeconds = ReadServiceDword(u"ConnectTimeoutSeconds", 60);
    settings.receiveTimeoutSeconds = ReadServiceDword(u"ReceiveTimeoutSeconds", 30);
    WideToAnsi(ReadServiceString(u"TrustedCaFile", u""), settings.trustedCaFile);
    // Far below any working link and far above any real reply of these services: only a
    // peer that trickles or floods hits them.
    settings.lowestSpeedBytesPerSecond = ReadServiceDword(u"LowestSpeedBytesPerSecond", 256);
    settings.maxReplyBytes = ReadServiceDword(u"MaxReplyBytes", 4 * 1024 * 1024);
    // A peer just above the lowest speed would otherwise hold the user for hours.
    settings.exchangeTimeoutSeconds = ReadServiceDword(u"ExchangeTimeoutSeconds", 120);
    return settings;
}
