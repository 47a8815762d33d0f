// A load that times out while connecting reaches the host as WM_BROWSER_LOADERROR with
// wParam 1. The process runs in a network namespace of its own, where loopback connects
// give up after two SYN retries (about 7 s) and a listener with a full accept queue
// never answers.
#include "BrowserTestHost.h"

#include <QApplication>
#include <gtest/gtest.h>

#include <fstream>
#include <net/if.h>
#include <netinet/in.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace TavWebBrowser;

namespace {

bool isolated = false;

bool IsolateNetwork() {
    if (unshare(CLONE_NEWNET) != 0) {
        return false;
    }
    const int fd = socket(AF_INET, SOCK_DGRAM, 0);
    ifreq request{};
    std::snprintf(request.ifr_name, IFNAMSIZ, "lo");
    const bool up = ioctl(fd, SIOCGIFFLAGS, &request) == 0 &&
                    (request.ifr_flags |= IFF_UP, ioctl(fd, SIOCSIFFLAGS, &request) == 0);
    close(fd);
    std::ofstream retries("/proc/sys/net/ipv4/tcp_syn_retries");
    retries << 2;
    return up && static_cast<bool>(retries.flush());
}

// A listener whose accept queue is full: later SYNs are dropped unanswered.
int FullListener(int& port, std::vector<int>& clients) {
    const int listener = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
    listen(listener, 0);
    socklen_t length = sizeof address;
    getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
    port = ntohs(address.sin_port);
    for (int i = 0; i < 3; ++i) {
        const int client = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
        connect(client, reinterpret_cast<sockaddr*>(&address), sizeof address);
        clients.push_back(client);
    }
    return listener;
}

TEST(BrowserConnectionTimeout, ReachesTheHostAsWParamOne) {
    if (!isolated) {
        GTEST_SKIP() << "needs a private network namespace (root)";
    }
    int port = 0;
    std::vector<int> clients;
    const int listener = FullListener(port, clients);

    BrowserTestHost host;
    CTavWebBrowser browser;
    const std::string url = "http://127.0.0.1:" + std::to_string(port) + "/";
    browser.CreateBrowser(host.handle, ClientRect(host), Widen(url).c_str());
    ASSERT_TRUE(WaitFor([&] { return host.Count(WM_BROWSER_LOADERROR) == 1; }, 120000));
    for (const Notice& notice : host.notices) {
        if (notice.message == WM_BROWSER_LOADERROR) {
            EXPECT_EQ(notice.wParam, 1u);
        }
    }
    browser.DestroyBrowser();
    for (const int client : clients) {
        close(client);
    }
    close(listener);
}

} // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    // Before any thread exists: the namespace is per thread until then.
    isolated = IsolateNetwork();
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication application(argc, argv);
    CTavWebBrowserInit();
    const int result = RUN_ALL_TESTS();
    CTavWebBrowserShutdown();
    return result;
}
