/*
 * IsolateNetwork enters a new network namespace, brings its loopback interface up and lowers the
 * SYN retry count. UnansweringListener binds a kernel-chosen loopback port with backlog 0. It then
 * fills the accept queue with three non-blocking connects that are never accepted.
 */
#include "TestNetwork.h"

#include <cstdio>
#include <fstream>
#include <net/if.h>
#include <netinet/in.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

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

UnansweringListener::UnansweringListener() {
    listener_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel choose a port; getsockname then writes that port back into address,
    // which the connects below reuse.
    bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    listen(listener_, 0);
    socklen_t length = sizeof address;
    getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    // Connections nobody accepts fill the queue; later SYNs are dropped unanswered.
    for (int i = 0; i < 3; ++i) {
        const int client = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
        connect(client, reinterpret_cast<sockaddr*>(&address), sizeof address);
        clients_.push_back(client);
    }
}

UnansweringListener::~UnansweringListener() {
    for (const int client : clients_) {
        close(client);
    }
    close(listener_);
}
