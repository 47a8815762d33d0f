#pragma once
// The running modal loops (dialogs and message boxes), so a quit can end them all.
#include <functional>

namespace atlext {

// While alive, `abort` ends the loop it stands for when a quit is posted.
class ModalSession {
public:
    explicit ModalSession(std::function<void()> abort);
    ~ModalSession();
    ModalSession(const ModalSession&) = delete;
    ModalSession& operator=(const ModalSession&) = delete;

private:
    std::function<void()> abort_;
    friend void PostQuit();
};

// True once PostQuitMessage was called: every new modal loop returns at once.
bool QuitPosted();
void PostQuit();

} // namespace atlext
