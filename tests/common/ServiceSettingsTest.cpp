/*
 * Checks how service endpoints and transfer settings are read from a private configuration home.
 * Built-in defaults apply until a value is written, and written values win afterwards. Each test
 * holds a TempConfigHome, so its writes stay inside that home.
 */
#include "ServiceSettings.h"
#include "ServiceSettingsWriter.h"
#include "TempConfigHome.h"

#include <gtest/gtest.h>

namespace {

TEST(ServiceSettings, DefaultsUntilWritten) {
    TempConfigHome configHome;
    ServiceEndpoint endpoint = ReadServiceEndpoint(u"Publish", u"publish.example.com");
    EXPECT_EQ(u"https://publish.example.com", endpoint.Origin());
    TransferSettings transfer = ReadTransferSettings();
    EXPECT_EQ(60, transfer.connectTimeoutSeconds);
    EXPECT_EQ(30, transfer.receiveTimeoutSeconds);
    EXPECT_EQ("", transfer.trustedCaFile);

    // Endpoint keys are the service name given to ReadServiceEndpoint followed by Host or Scheme.
    // The timeouts and the CA file use keys of their own.
    WriteServiceString(u"PublishHost", u"127.0.0.1:8080");
    WriteServiceString(u"PublishScheme", u"HTTP");
    WriteServiceDword(u"ReceiveTimeoutSeconds", 2);
    WriteServiceString(u"TrustedCaFile", u"/tmp/ca.pem");
    // The stored host replaces the default host "x", and the scheme written as "HTTP" comes out
    // lowercase in the origin.
    EXPECT_EQ(u"http://127.0.0.1:8080", ReadServiceEndpoint(u"Publish", u"x").Origin());
    transfer = ReadTransferSettings();
    EXPECT_EQ(2, transfer.receiveTimeoutSeconds);
    EXPECT_EQ("/tmp/ca.pem", transfer.trustedCaFile);
}

TEST(ServiceSettings, UnknownSchemeStaysOnHttps) {
    TempConfigHome configHome;
    WriteServiceString(u"BitlyScheme", u"ftp");
    EXPECT_EQ(u"https", ReadServiceEndpoint(u"Bitly", u"api.example.com").scheme);
}

} // namespace
