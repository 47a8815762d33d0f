/*
 * Builds a throwaway HOME under /tmp, adds the given CA to its NSS database with certutil, and
 * points HOME at it until destruction, when the old HOME returns and the folder is removed.
 */
#include "NssTrust.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

NssTrustedHome::NssTrustedHome(const std::string& caFile) {
    if (const char* home = std::getenv("HOME")) {
        previous_ = home;
    }
    char pattern[] = "/tmp/tav-nss-home-XXXXXX";
    // mkdtemp fills in the XXXXXX in place, so pattern then holds the created directory's path.
    if (mkdtemp(pattern) == nullptr) {
        throw std::runtime_error("no temporary HOME");
    }
    home_ = pattern;
    const std::string database = home_ + "/.pki/nssdb";
    std::filesystem::create_directories(database);
    const std::string commands = "certutil -N -d sql:" + database + " --empty-password && " +
                                 "certutil -A -d sql:" + database + " -n tav-test-ca -t C,, -i " +
                                 caFile;
    // The folder is removed before throwing, because the destructor never runs for an unfinished
    // constructor.
    if (std::system(commands.c_str()) != 0) {
        std::filesystem::remove_all(home_);
        throw std::runtime_error("certutil failed");
    }
    setenv("HOME", home_.c_str(), 1);
}

NssTrustedHome::~NssTrustedHome() {
    setenv("HOME", previous_.c_str(), 1);
    // The engine may still be closing its files there: what cannot go is left behind.
    std::error_code ignored;
    std::filesystem::remove_all(home_, ignored);
}
