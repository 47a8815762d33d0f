#pragma once
// Chromium (QtWebEngine) verifies HTTPS with NSS and ignores TrustedCaFile: it trusts what
// the user's NSS database trusts, as a Linux user sets up a private CA.
#include <string>

// A temporary HOME whose NSS database ($HOME/.pki/nssdb, made with certutil) trusts the CA
// file, set as HOME for the lifetime of the object. Make it before the engine starts.
// Throws std::runtime_error when certutil fails.
class NssTrustedHome {
public:
    explicit NssTrustedHome(const std::string& caFile);
    ~NssTrustedHome();
    NssTrustedHome(const NssTrustedHome&) = delete;
    NssTrustedHome& operator=(const NssTrustedHome&) = delete;

private:
    std::string home_;
    std::string previous_;
};
