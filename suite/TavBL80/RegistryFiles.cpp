/*
 * Maps registry keys to folders on a POSIX file system: HKEY_CURRENT_USER under the XDG config
 * home, HKEY_LOCAL_MACHINE under a system folder, with each path component percent-encoded. Each
 * key keeps its values in one .values file. UpdateValue takes an exclusive flock on the key's
 * .lock file, reloads the values, applies one change and replaces the file through a temporary
 * file and rename. A damaged file keeps what Parse recovers, is hard-linked aside, then rewritten;
 * whole-machine keys get world-readable modes, user keys private ones.
 */
#include "RegistryStore.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <pwd.h>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tavbl::registry {
namespace {

constexpr const char* kValuesFile = "/.values";
constexpr const char* kLockFile = "/.lock";
// Longest encoded component accepted; KeyDirectory rejects a longer one instead of leaving the
// file system to fail on it, since 255 bytes is a common limit for one file name.
constexpr size_t kMaxComponentBytes = 255;

// Only absolute values are used; an unset, empty or relative variable gives the fallback.
std::string EnvironmentOr(const char* name, const std::string& fallback) {
    const char* value = std::getenv(name);
    return value && value[0] == '/' ? std::string(value) : fallback;
}

// HOME wins over the password database, and "/" is the last resort.
std::string HomeDirectory() {
    const passwd* user = getpwuid(getuid());
    return EnvironmentOr("HOME", user && user->pw_dir ? user->pw_dir : "/");
}

// Example: HOME=/home/u with no XDG_CONFIG_HOME gives /home/u/.config/TAV; any other root gives an
// empty string, which KeyDirectory treats as invalid.
std::string RootDirectory(HKEY root) {
    if (root == HKEY_CURRENT_USER) {
        const std::string home = HomeDirectory();
        return EnvironmentOr("XDG_CONFIG_HOME", home + "/.config") + "/TAV";
    }
    if (root == HKEY_LOCAL_MACHINE)
        return EnvironmentOr("TAV_SYSTEM_CONFIG_DIR", "/etc/xdg/TAV");
    return {};
}

// Settings of the whole machine must stay readable by every user; a user's own are private.
bool IsSystemDirectory(const std::string& directory) {
    // The trailing '/' makes a sibling such as /etc/xdg/TAVX not count as a system folder.
    return directory.rfind(RootDirectory(HKEY_LOCAL_MACHINE) + '/', 0) == 0;
}

// Example: U+00E9 becomes C3 A9. Unpaired surrogates arrive here too and come out as three-byte
// sequences.
void AppendUtf8(std::string& out, uint32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

std::string ToUtf8(std::u16string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        uint32_t code = text[i];
        // A high surrogate D800 to DBFF followed by a low one DC00 to DFFF joins into one code
        // point. Example: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
        const bool pairs = code >= 0xD800 && code < 0xDC00 && i + 1 < text.size() &&
                           text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000;
        if (pairs)
            code = 0x10000 + ((code - 0xD800) << 10) + (text[++i] - 0xDC00);
        AppendUtf8(out, code);
    }
    return out;
}

// A key name as a file name: safe ASCII stays, every other byte (including '/' and a
// leading '.') becomes %XX, so no name can leave or alias the store's folders.
std::string EncodeComponent(std::u16string_view name) {
    static const char* hex = "0123456789ABCDEF";
    std::string encoded;
    for (const char byte : ToUtf8(name)) {
        const auto c = static_cast<unsigned char>(byte);
        // Example: ".x" becomes "%2Ex" and "é" becomes "%C3%A9".
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           (c >= '0' && c <= '9') || c == '-' || c == '_' || c == ' ' ||
                           (c == '.' && !encoded.empty());
        if (plain) {
            encoded += byte;
        } else {
            encoded += '%';
            encoded += hex[c >> 4];
            encoded += hex[c & 0xF];
        }
    }
    return encoded;
}

bool MakeDirectories(const std::string& directory, mode_t mode) {
    // Creates each prefix in turn, skipping the leading '/': /a/b/c makes /a, then /a/b, then
    // /a/b/c. EEXIST is tolerated, so existing folders keep their own modes.
    for (size_t slash = directory.find('/', 1);; slash = directory.find('/', slash + 1)) {
        const std::string prefix = directory.substr(0, slash);
        if (mkdir(prefix.c_str(), mode) != 0 && errno != EEXIST)
            return false;
        if (slash == std::string::npos)
            return true;
    }
}

// Missing is kept apart from Failed so an absent file can mean an empty key.
enum class ReadResult { Read, Missing, Failed };

ReadResult ReadFile(const std::string& path, std::string& bytes) {
    // O_NOFOLLOW makes open fail when the file itself is a symbolic link.
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return errno == ENOENT ? ReadResult::Missing : ReadResult::Failed;
    char buffer[8192];
    ssize_t got;
    // Reads until read returns 0 at end of file, retrying on EINTR; any other error ends the loop
    // as Failed.
    while ((got = read(fd, buffer, sizeof buffer)) > 0 || (got < 0 && errno == EINTR)) {
        if (got > 0)
            bytes.append(buffer, static_cast<size_t>(got));
    }
    close(fd);
    return got == 0 ? ReadResult::Read : ReadResult::Failed;
}

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t put = write(fd, bytes.data(), bytes.size());
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            return false;
        bytes.remove_prefix(static_cast<size_t>(put));
    }
    return true;
}

bool ReplaceFile(const std::string& path, std::string_view bytes, mode_t mode) {
    // The temporary file sits in the same folder, so rename swaps it in as one step and readers
    // see the whole old or the whole new file.
    const std::string temporary = path + ".tmp." + std::to_string(getpid());
    const int fd =
        open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, mode);
    if (fd < 0)
        return false;
    // fchmod sets the mode regardless of the umask or an older temporary file, and fsync puts the
    // data on disk before rename makes it visible.
    const bool written = fchmod(fd, mode) == 0 && WriteAll(fd, bytes) && fsync(fd) == 0;
    const bool closed = close(fd) == 0;
    // The folder is not synced: after a power cut the key holds the old file or the new
    // one, both whole, and a save of a list stays quick (a sync per value adds up).
    if (!written || !closed || rename(temporary.c_str(), path.c_str()) != 0) {
        unlink(temporary.c_str());
        return false;
    }
    return true;
}

// A damaged file is kept beside the key under a name no later damage overwrites.
void KeepDamagedFile(const std::string& path) {
    // A hard link keeps the damaged bytes after ReplaceFile renames a new file over path. The loop
    // tries .damaged, then .damaged.1 up to .damaged.999, and stops at any error other than
    // EEXIST.
    std::string aside = path + ".damaged";
    for (int n = 1; link(path.c_str(), aside.c_str()) != 0 && errno == EEXIST && n < 1000; ++n)
        aside = path + ".damaged." + std::to_string(n);
}

// Holds an exclusive flock on the key's .lock file for its lifetime; closing the descriptor in the
// destructor releases it.
class KeyLock {
public:
    explicit KeyLock(const std::string& directory, mode_t mode)
        : fd_(open((directory + kLockFile).c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW,
                   mode)) {
        // Retries flock when a signal interrupts the wait.
        while (fd_ >= 0 && flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
        }
    }
    ~KeyLock() {
        if (fd_ >= 0)
            close(fd_);
    }
    KeyLock(const KeyLock&) = delete;
    KeyLock& operator=(const KeyLock&) = delete;
    bool Held() const { return fd_ >= 0; }

private:
    int fd_;
};

} // namespace

// Example: HKEY_CURRENT_USER and Software\TAV\Common\8.0\Language give
// <root>/Software/TAV/Common/8.0/Language. Empty components from doubled or trailing backslashes
// are skipped, "." and ".." are rejected, and a path with no component is invalid.
std::optional<std::string> KeyDirectory(HKEY root, std::u16string_view keyPath) {
    std::string directory = RootDirectory(root);
    if (directory.empty())
        return std::nullopt;
    bool hasComponent = false;
    size_t start = 0;
    // The <= lets the text after the last backslash be handled; start then ends one past the size.
    while (start <= keyPath.size()) {
        size_t end = keyPath.find(u'\\', start);
        if (end == std::u16string_view::npos)
            end = keyPath.size();
        const std::u16string_view name = keyPath.substr(start, end - start);
        start = end + 1;
        if (name.empty())
            continue;
        if (name == u"." || name == u"..")
            return std::nullopt;
        const std::string encoded = EncodeComponent(name);
        if (encoded.size() > kMaxComponentBytes)
            return std::nullopt;
        directory += '/' + encoded;
        hasComponent = true;
    }
    if (!hasComponent)
        return std::nullopt;
    return directory;
}

// An absent file is an intact empty key; on Damaged, values holds what Parse recovered.
LoadResult LoadValues(const std::string& keyDirectory, Values& values) {
    std::string bytes;
    switch (ReadFile(keyDirectory + kValuesFile, bytes)) {
    case ReadResult::Missing:
        return LoadResult::Intact;
    case ReadResult::Failed:
        return LoadResult::Unreadable;
    case ReadResult::Read:
        break;
    }
    return Parse(bytes, values) ? LoadResult::Intact : LoadResult::Damaged;
}

// A null value deletes the name. The lock is held across load, change and replace, so updates from
// other processes are not lost. Unreadable stops the update rather than overwrite the file with a
// partial set.
bool UpdateValue(const std::string& keyDirectory, const std::u16string& name, const Value* value) {
    const bool shared = IsSystemDirectory(keyDirectory);
    const mode_t directoryMode = shared ? 0755 : 0700;
    const mode_t fileMode = shared ? 0644 : 0600;
    // A delete in a key without a folder fails without creating any folders.
    if (!value && access(keyDirectory.c_str(), F_OK) != 0)
        return false;
    if (!MakeDirectories(keyDirectory, directoryMode))
        return false;
    const KeyLock lock(keyDirectory, fileMode);
    if (!lock.Held())
        return false;
    const std::string path = keyDirectory + kValuesFile;
    Values values;
    const LoadResult loaded = LoadValues(keyDirectory, values);
    if (loaded == LoadResult::Unreadable)
        return false;
    if (value) {
        values[name] = *value;
    } else if (values.erase(name) == 0) {
        return false;
    }
    if (loaded == LoadResult::Damaged)
        KeepDamagedFile(path);
    return ReplaceFile(path, Serialize(values), fileMode);
}

} // namespace tavbl::registry
