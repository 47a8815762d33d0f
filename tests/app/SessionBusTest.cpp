/*
 * Checks which session-bus address the program sets. It sets none when an address is already
 * given, and the user's bus socket in the runtime folder when the address is empty or unset. It
 * sets "disabled:" when that folder has no socket named bus or there is no folder.
 */
#include "SessionBus.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace {

namespace fs = std::filesystem;

// A runtime folder (its name holds a blank, which an address must escape) that may hold
// `bus` as a listening socket or as a plain file.
class RuntimeFolder {
public:
    RuntimeFolder() {
        char pattern[] = "/tmp/tav-runtime.XXXXXX";
        // The blank in "run dir" must come out as %20 in the address, as socketAddress expects.
        path_ = fs::path(mkdtemp(pattern)) / "run dir";
        fs::create_directory(path_);
    }
    ~RuntimeFolder() {
        if (socket_ >= 0) {
            close(socket_);
        }
        // Removes the whole mkdtemp folder, not only "run dir".
        fs::remove_all(path_.parent_path());
    }

    void ListenOnBus() {
        socket_ = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const std::string bus = (path_ / "bus").string();
        // The zeroed address and the size - 1 bound keep sun_path terminated; binding creates the
        // socket file named bus.
        std::strncpy(address.sun_path, bus.c_str(), sizeof address.sun_path - 1);
        ASSERT_EQ(bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    }
    void WriteBusFile() { std::ofstream(path_ / "bus") << "not a socket"; }
    std::string Path() const { return path_.string(); }
    std::string Parent() const { return path_.parent_path().string(); }

private:
    fs::path path_;
    int socket_ = -1;
};

TEST(SessionBusTest, AutolaunchIsReplacedByTheUsersBusOrNone) {
    RuntimeFolder withSocket;
    withSocket.ListenOnBus();
    RuntimeFolder withFile;
    withFile.WriteBusFile();
    RuntimeFolder empty;
    // Built from Parent() with the blank escaped by hand, independently of the code under test.
    const std::string socketAddress = "unix:path=" + withSocket.Parent() + "/run%20dir/bus";
    const struct {
        const char* name;
        const char* address;
        std::string runtimeDirectory;
        std::optional<std::string> expected;
    } cases[] = {
        {"address set", "unix:path=/run/user/1000/bus", withSocket.Path(), std::nullopt},
        {"address empty, user bus", "", withSocket.Path(), socketAddress},
        {"no address, user bus", nullptr, withSocket.Path(), socketAddress},
        {"bus is a plain file", nullptr, withFile.Path(), "disabled:"},
        {"no bus in the folder", nullptr, empty.Path(), "disabled:"},
        {"no runtime folder", nullptr, "", "disabled:"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        // An empty runtimeDirectory is passed as nullptr, which gives the "no runtime folder"
        // case.
        EXPECT_EQ(SessionBusAddressToSet(test.address, test.runtimeDirectory.empty()
                                                           ? nullptr
                                                           : test.runtimeDirectory.c_str()),
                  test.expected);
    }
}

} // namespace
