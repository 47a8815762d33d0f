// One library of the loader tests' installed trees, built once per name. It tells on
// standard output where it was loaded from and when it goes, so the tests see order and
// folder; it needs no other library, so only the loader can load what a row lists first.
#include <dlfcn.h>
#include <unistd.h>

#include <string>

namespace {

void Say(const std::string& line) {
    [[maybe_unused]] const ssize_t written = write(STDOUT_FILENO, line.data(), line.size());
}

std::string OwnPath() {
    Dl_info info{};
    dladdr(reinterpret_cast<void*>(&OwnPath), &info);
    return info.dli_fname ? info.dli_fname : "?";
}

[[gnu::constructor]] void Loaded() {
    Say("loaded " + OwnPath() + "\n");
}

[[gnu::destructor]] void Released() {
    Say("released " + OwnPath() + "\n");
}

} // namespace

extern "C" [[gnu::visibility("default")]] int TAV_FAKE_FUNCTION() {
    return 1;
}
