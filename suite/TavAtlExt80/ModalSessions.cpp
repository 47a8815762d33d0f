#include "ModalSessions.h"
#include "TavAtlWindows.h"

#include <algorithm>
#include <atomic>
#include <vector>

namespace atlext {
namespace {

std::atomic<bool> quitPosted{false};

// Innermost last; touched on the UI thread only.
std::vector<ModalSession*>& Sessions() {
    static std::vector<ModalSession*> sessions;
    return sessions;
}

} // namespace

ModalSession::ModalSession(std::function<void()> abort) : abort_(std::move(abort)) {
    Sessions().push_back(this);
}

ModalSession::~ModalSession() {
    auto& sessions = Sessions();
    sessions.erase(std::remove(sessions.begin(), sessions.end(), this), sessions.end());
}

bool QuitPosted() {
    return quitPosted.load();
}

void PostQuit() {
    quitPosted = true;
    // Innermost first; each abort only flags its loop, which unwinds when control
    // returns to it.
    const std::vector<ModalSession*> running = Sessions();
    for (auto session = running.rbegin(); session != running.rend(); ++session) {
        (*session)->abort_();
    }
}

} // namespace atlext

void PostQuitMessage(int) {
    atlext::PostQuit();
}
