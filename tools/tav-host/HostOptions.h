#pragma once
// Command line of the host simulator and the launch text it sends.
#include <optional>
#include <string>
#include <vector>

struct HostOptions {
    std::string program; // empty: the TavSNS installed beside the simulator
    std::optional<std::string> service, hostKind, action, message, image, document, account;
    std::optional<std::string> raw; // sent exactly as given instead of the options
    bool window = true;
    double closeAfterSeconds = -1; // < 0: the window stays until TavSNS exits
    bool help = false;             // --help or -h: print the usage, run nothing
    bool version = false;          // --version: print the version, run nothing
};

// Parses argv; on a bad command line writes why into error and returns nothing.
std::optional<HostOptions> ParseHostOptions(const std::vector<std::string>& arguments,
                                            std::string& error);

// "-S:1 -T:2 -A:2 -H:<window> -M:... -I:... -D:... -U:..." with only the given options;
// H only when hostWindow is not 0. UTF-8 in (undecodable bytes become U+FFFD), UTF-16 out.
std::u16string BuildLaunchText(const HostOptions& options, unsigned long hostWindow);
