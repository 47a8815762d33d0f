#pragma once
// A connection that times out, for tests: loopback alone cannot give one (root only).
// A refused one: ClosedPort.h.
#include <vector>

// Moves the calling thread, and every thread it starts later, into a network namespace of
// its own with loopback up, where connects give up after two SYN retries (about 7 s).
// Call it before any thread that must share the namespace exists. False without the
// rights (not root).
bool IsolateNetwork();

// A listener on 127.0.0.1 whose accept queue is full, so later connects get no answer and
// time out. Closes everything it holds when destroyed.
class UnansweringListener {
public:
    UnansweringListener();
    ~UnansweringListener();
    UnansweringListener(const UnansweringListener&) = delete;
    UnansweringListener& operator=(const UnansweringListener&) = delete;

    int Port() const { return port_; }

private:
    int listener_ = -1;
    int port_ = 0;
    std::vector<int> clients_;
};
