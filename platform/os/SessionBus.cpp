#include "SessionBus.h"

#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// libdbus 1.14 knows no "disabled" transport and refuses the address at once as an unknown
// type, without looking for or starting a bus; so does GLib's D-Bus client.
constexpr char kNoBus[] = "disabled:";

bool IsOwnSocket(const std::string& path) {
    struct stat status {};
    return stat(path.c_str(), &status) == 0 && S_ISSOCK(status.st_mode) &&
           status.st_uid == getuid();
}

// A D-Bus address value: bytes other than the unreserved ones go as %XX.
std::string EscapedAddressValue(const std::string& value) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string escaped;
    for (const unsigned char byte : value) {
        const bool plain = (byte >= '0' && byte <= '9') || (byte >= 'A' && byte <= 'Z') ||
                           (byte >= 'a' && byte <= 'z') || byte == '-' || byte == '_' ||
                           byte == '/' || byte == '.' || byte == '\\' || byte == '*';
        if (plain) {
            escaped += static_cast<char>(byte);
        } else {
            escaped += '%';
            escaped += kHex[byte >> 4];
            escaped += kHex[byte & 0xf];
        }
    }
    return escaped;
}

} // namespace

std::optional<std::string> SessionBusAddressToSet(const char* address,
                                                  const char* runtimeDirectory) {
    if (address && *address) {
        return std::nullopt;
    }
    if (runtimeDirectory && *runtimeDirectory) {
        const std::string userBus = std::string(runtimeDirectory) + "/bus";
        if (IsOwnSocket(userBus)) {
            return "unix:path=" + EscapedAddressValue(userBus);
        }
    }
    return kNoBus;
}

void KeepSessionBusFromAutolaunching() {
    if (const auto address = SessionBusAddressToSet(std::getenv("DBUS_SESSION_BUS_ADDRESS"),
                                                    std::getenv("XDG_RUNTIME_DIR"))) {
        setenv("DBUS_SESSION_BUS_ADDRESS", address->c_str(), 1);
    }
}
