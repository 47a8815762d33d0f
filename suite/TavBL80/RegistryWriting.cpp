#include "RegistryStore.h"

#include <cerrno>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <signal.h>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace tavbl::registry {
namespace {

constexpr const char* kValuesFile = "/.values";
constexpr const char* kLockFile = "/.lock";
constexpr std::string_view kTemporaryPrefix = ".values.tmp.";

// Settings of the whole machine must stay readable by every user; a user's own are private.
bool IsSystemDirectory(const std::string& directory) {
    return directory.rfind(RootDirectory(HKEY_LOCAL_MACHINE) + '/', 0) == 0;
}

void PutU32(std::string& out, uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) {
        out += static_cast<char>((value >> shift) & 0xFF);
    }
}

bool MakeDirectories(const std::string& directory, mode_t mode) {
    for (size_t slash = directory.find('/', 1);; slash = directory.find('/', slash + 1)) {
        const std::string prefix = directory.substr(0, slash);
        if (mkdir(prefix.c_str(), mode) != 0 && errno != EEXIST) {
            return false;
        }
        if (slash == std::string::npos) {
            return true;
        }
    }
}

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t put = write(fd, bytes.data(), bytes.size());
        if (put < 0 && errno == EINTR) {
            continue;
        }
        if (put <= 0) {
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(put));
    }
    return true;
}

bool ReplaceFile(const std::string& path, std::string_view bytes, mode_t mode) {
    const std::string temporary = path + ".tmp." + std::to_string(getpid());
    const int fd =
        open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, mode);
    if (fd < 0) {
        return false;
    }
    const bool written = fchmod(fd, mode) == 0 && WriteAll(fd, bytes) && fsync(fd) == 0;
    const bool closed = close(fd) == 0;
    // The folder is not synced: after a power cut the key holds the old file or the new
    // one, both whole, and a save stays quick.
    if (!written || !closed || rename(temporary.c_str(), path.c_str()) != 0) {
        unlink(temporary.c_str());
        return false;
    }
    return true;
}

// A writer killed between writing its copy and renaming it leaves the copy (the whole
// key) behind; under the key's lock no living writer of this store is in that window
// except one whose process still runs.
void RemoveCopiesOfDeadWriters(const std::string& directory) {
    DIR* folder = opendir(directory.c_str());
    if (!folder) {
        return;
    }
    while (const dirent* entry = readdir(folder)) {
        const std::string_view name = entry->d_name;
        if (!name.starts_with(kTemporaryPrefix)) {
            continue;
        }
        const std::string digits(name.substr(kTemporaryPrefix.size()));
        char* end = nullptr;
        const long pid = std::strtol(digits.c_str(), &end, 10);
        const bool wellFormed = !digits.empty() && *end == '\0' && pid > 0;
        if (wellFormed && pid != getpid() && kill(static_cast<pid_t>(pid), 0) != 0 &&
            errno == ESRCH) {
            unlinkat(dirfd(folder), entry->d_name, 0);
        }
    }
    closedir(folder);
}

// A damaged file is kept beside the key under a name no later damage overwrites.
void KeepDamagedFile(const std::string& path) {
    std::string aside = path + ".damaged";
    for (int n = 1; link(path.c_str(), aside.c_str()) != 0 && errno == EEXIST && n < 1000; ++n) {
        aside = path + ".damaged." + std::to_string(n);
    }
}

// Locks held by this process. flock conflicts between two descriptors of one process
// too, so a thread that already holds a key's lock must not take it a second time.
struct HeldLock {
    int fd = -1;
    pid_t process = 0; // a child forked by the holder inherits this table, not the hold
    std::thread::id owner;
    int depth = 0;
};

std::mutex heldMutex;
std::map<std::string, HeldLock> heldLocks;

bool HeldByThisThread(const std::string& directory) {
    const std::lock_guard guard(heldMutex);
    const auto held = heldLocks.find(directory);
    if (held == heldLocks.end() || held->second.owner != std::this_thread::get_id() ||
        held->second.process != getpid()) {
        return false;
    }
    ++held->second.depth;
    return true;
}

class KeyLock {
public:
    explicit KeyLock(const std::string& directory) : directory_(directory) {
        held_ = AcquireKeyLock(directory);
    }
    ~KeyLock() {
        if (held_) {
            ReleaseKeyLock(directory_);
        }
    }
    KeyLock(const KeyLock&) = delete;
    KeyLock& operator=(const KeyLock&) = delete;
    bool Held() const { return held_; }

private:
    std::string directory_;
    bool held_ = false;
};

} // namespace

std::string Serialize(const Values& values) {
    std::string out("TAVREG2\n");
    for (const auto& [name, value] : values) {
        const size_t start = out.size();
        out += std::string_view("\x1ETVR", 4);
        PutU32(out, static_cast<uint32_t>(name.size() * 2));
        PutU32(out, static_cast<uint32_t>(value.type));
        PutU32(out, static_cast<uint32_t>(value.data.size()));
        for (const char16_t unit : name) {
            out += static_cast<char>(unit & 0xFF);
            out += static_cast<char>(unit >> 8);
        }
        out += value.data;
        PutU32(out, Crc32(std::string_view(out).substr(start)));
    }
    return out;
}

bool AcquireKeyLock(const std::string& keyDirectory) {
    if (HeldByThisThread(keyDirectory)) {
        return true;
    }
    const bool shared = IsSystemDirectory(keyDirectory);
    if (!MakeDirectories(keyDirectory, shared ? 0755 : 0700)) {
        return false;
    }
    const int fd = open((keyDirectory + kLockFile).c_str(),
                        O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, shared ? 0644 : 0600);
    if (fd < 0) {
        return false;
    }
    int locked;
    while ((locked = flock(fd, LOCK_EX)) != 0 && errno == EINTR) {
    }
    if (locked != 0) {
        close(fd);
        return false;
    }
    const std::lock_guard guard(heldMutex);
    heldLocks[keyDirectory] = HeldLock{fd, getpid(), std::this_thread::get_id(), 1};
    return true;
}

void ReleaseKeyLock(const std::string& keyDirectory) {
    const std::lock_guard guard(heldMutex);
    const auto held = heldLocks.find(keyDirectory);
    if (held == heldLocks.end() || held->second.owner != std::this_thread::get_id() ||
        held->second.process != getpid()) {
        return;
    }
    if (--held->second.depth == 0) {
        close(held->second.fd);
        heldLocks.erase(held);
    }
}

bool UpdateValues(const std::string& keyDirectory, const std::vector<Change>& changes,
                  bool strictDeletes) {
    bool onlyDeletes = true;
    for (const Change& change : changes) {
        onlyDeletes &= !change.value.has_value();
    }
    // Deleting from a key that does not exist must not create it.
    if (onlyDeletes && access(keyDirectory.c_str(), F_OK) != 0) {
        return !strictDeletes;
    }
    const KeyLock lock(keyDirectory);
    if (!lock.Held()) {
        return false;
    }
    RemoveCopiesOfDeadWriters(keyDirectory);
    const std::string path = keyDirectory + kValuesFile;
    Values values;
    const LoadResult loaded = LoadValues(keyDirectory, values);
    if (loaded == LoadResult::Unreadable) {
        return false;
    }
    for (const Change& change : changes) {
        if (change.value) {
            values[change.name] = *change.value;
        } else if (values.erase(change.name) == 0 && strictDeletes) {
            return false;
        }
    }
    if (loaded == LoadResult::Damaged) {
        KeepDamagedFile(path);
    }
    return ReplaceFile(path, Serialize(values), IsSystemDirectory(keyDirectory) ? 0644 : 0600);
}

} // namespace tavbl::registry
