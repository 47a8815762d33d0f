#include "RegistryStore.h"

#include <array>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

// File layout, every integer little-endian:
//   "TAVREG2\n", then per value
//   mark "\x1ETVR", u32 name bytes, u32 type, u32 data bytes, name (UTF-16LE), data,
//   u32 CRC-32 of everything from the mark on.
// The mark lets a reader find the next record after damage. Files of the first format
// ("TAVREG1\n", records without the mark) are still read, up to their first bad record.

namespace tavbl::registry {
namespace {

constexpr const char* kValuesFile = "/.values";
constexpr size_t kMaxComponentBytes = 255;

constexpr std::string_view kMagicV1 = "TAVREG1\n";
constexpr std::string_view kMagicV2 = "TAVREG2\n";
constexpr std::string_view kRecordMark("\x1ETVR", 4);
constexpr size_t kHeaderBytes = 12;
constexpr uint32_t kMaxNameBytes = 32 * 1024;

// ---- Paths ----

std::string EnvironmentOr(const char* name, const std::string& fallback) {
    const char* value = std::getenv(name);
    return value && value[0] == '/' ? std::string(value) : fallback;
}

std::string HomeDirectory() {
    const passwd* user = getpwuid(getuid());
    return EnvironmentOr("HOME", user && user->pw_dir ? user->pw_dir : "/");
}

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
        const bool pairs = code >= 0xD800 && code < 0xDC00 && i + 1 < text.size() &&
                           text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000;
        if (pairs) {
            code = 0x10000 + ((code - 0xD800) << 10) + (text[++i] - 0xDC00);
        }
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

// ---- File ----

enum class ReadResult { Read, Missing, TooLarge, Failed };

ReadResult ReadFile(const std::string& path, std::string& bytes) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) {
        // ENOTDIR: a file stands where a folder of the path would be, so no such key.
        return errno == ENOENT || errno == ENOTDIR ? ReadResult::Missing : ReadResult::Failed;
    }
    struct stat status {};
    if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        close(fd);
        return ReadResult::Failed;
    }
    if (static_cast<uint64_t>(status.st_size) > kMaxKeyFileBytes) {
        close(fd);
        return ReadResult::TooLarge;
    }
    char buffer[8192];
    ssize_t got;
    while ((got = read(fd, buffer, sizeof buffer)) > 0 || (got < 0 && errno == EINTR)) {
        if (got > 0) {
            bytes.append(buffer, static_cast<size_t>(got));
        }
        // It may grow while it is read.
        if (bytes.size() > kMaxKeyFileBytes) {
            close(fd);
            bytes.clear();
            return ReadResult::TooLarge;
        }
    }
    close(fd);
    return got == 0 ? ReadResult::Read : ReadResult::Failed;
}

// ---- Format ----

constexpr std::array<uint32_t, 256> MakeCrcTable() {
    std::array<uint32_t, 256> table{};
    for (uint32_t n = 0; n < 256; ++n) {
        uint32_t c = n;
        for (int k = 0; k < 8; ++k) {
            c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        }
        table[n] = c;
    }
    return table;
}

constexpr std::array<uint32_t, 256> kCrcTable = MakeCrcTable();

uint32_t GetU32(std::string_view bytes, size_t at) {
    uint32_t value = 0;
    for (int k = 3; k >= 0; --k) {
        value = (value << 8) | static_cast<uint8_t>(bytes[at + k]);
    }
    return value;
}

std::u16string NameFromBytes(std::string_view bytes) {
    std::u16string name;
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
        name += static_cast<char16_t>(static_cast<uint8_t>(bytes[i]) |
                                      static_cast<uint8_t>(bytes[i + 1]) << 8);
    }
    return name;
}

bool KnownType(uint32_t type) {
    return type == static_cast<uint32_t>(ValueType::String) ||
           type == static_cast<uint32_t>(ValueType::Binary) ||
           type == static_cast<uint32_t>(ValueType::Dword);
}

// One record whose header starts at `at` (after the mark, if any) and whose CRC covers
// `crcFrom`..its data. On success stores it and sets `next` past its CRC.
bool ReadRecord(std::string_view bytes, size_t crcFrom, size_t at, Values& values, size_t& next) {
    if (at > bytes.size() || bytes.size() - at < kHeaderBytes) {
        return false;
    }
    const uint32_t nameBytes = GetU32(bytes, at);
    const uint32_t type = GetU32(bytes, at + 4);
    const uint32_t dataBytes = GetU32(bytes, at + 8);
    const size_t remaining = bytes.size() - at - kHeaderBytes;
    if (nameBytes > kMaxNameBytes || nameBytes % 2 != 0 || !KnownType(type) || remaining < 4 ||
        remaining - 4 < static_cast<size_t>(nameBytes) + dataBytes) {
        return false;
    }
    const size_t end = at + kHeaderBytes + nameBytes + dataBytes;
    if (Crc32(bytes.substr(crcFrom, end - crcFrom)) != GetU32(bytes, end)) {
        return false;
    }
    const std::string_view name = bytes.substr(at + kHeaderBytes, nameBytes);
    const std::string_view data = bytes.substr(at + kHeaderBytes + nameBytes, dataBytes);
    values[NameFromBytes(name)] = Value{static_cast<ValueType>(type), std::string(data)};
    next = end + 4;
    return true;
}

// The first format has nothing to resynchronise on: read up to the first bad record.
bool ParseUnmarked(std::string_view bytes, size_t at, Values& values) {
    while (at < bytes.size()) {
        if (!ReadRecord(bytes, at, at, values, at)) {
            return false;
        }
    }
    return true;
}

// After a bad record, the next mark whose record checks out continues the file.
bool ParseMarked(std::string_view bytes, size_t at, Values& values) {
    bool intact = true;
    while (at < bytes.size()) {
        const bool marked = bytes.substr(at, kRecordMark.size()) == kRecordMark;
        if (marked && ReadRecord(bytes, at, at + kRecordMark.size(), values, at)) {
            continue;
        }
        intact = false;
        at = bytes.find(kRecordMark, at + 1);
    }
    return intact;
}

} // namespace

std::string RootDirectory(HKEY root) {
    if (root == HKEY_CURRENT_USER) {
        const std::string home = HomeDirectory();
        return EnvironmentOr("XDG_CONFIG_HOME", home + "/.config") + "/TAV";
    }
    if (root == HKEY_LOCAL_MACHINE) {
        return EnvironmentOr("TAV_SYSTEM_CONFIG_DIR", "/etc/xdg/TAV");
    }
    return {};
}

std::optional<std::string> KeyDirectory(HKEY root, std::u16string_view keyPath) {
    std::string directory = RootDirectory(root);
    if (directory.empty()) {
        return std::nullopt;
    }
    bool hasComponent = false;
    size_t start = 0;
    while (start <= keyPath.size()) {
        size_t end = keyPath.find(u'\\', start);
        if (end == std::u16string_view::npos) {
            end = keyPath.size();
        }
        const std::u16string_view name = keyPath.substr(start, end - start);
        start = end + 1;
        if (name.empty()) {
            continue;
        }
        if (name == u"." || name == u"..") {
            return std::nullopt;
        }
        const std::string encoded = EncodeComponent(name);
        if (encoded.size() > kMaxComponentBytes) {
            return std::nullopt;
        }
        directory += '/' + encoded;
        hasComponent = true;
    }
    if (!hasComponent) {
        return std::nullopt;
    }
    return directory;
}

LoadResult LoadValues(const std::string& keyDirectory, Values& values) {
    std::string bytes;
    switch (ReadFile(keyDirectory + kValuesFile, bytes)) {
    case ReadResult::Missing:
        return LoadResult::Intact;
    case ReadResult::Failed:
        return LoadResult::Unreadable;
    case ReadResult::TooLarge:
        return LoadResult::Damaged;
    case ReadResult::Read:
        break;
    }
    return Parse(bytes, values) ? LoadResult::Intact : LoadResult::Damaged;
}

uint32_t Crc32(std::string_view data, uint32_t crc) {
    crc = ~crc;
    for (const char byte : data) {
        crc = kCrcTable[(crc ^ static_cast<uint8_t>(byte)) & 0xFF] ^ (crc >> 8);
    }
    return ~crc;
}

bool Parse(std::string_view bytes, Values& values) {
    if (bytes.empty()) {
        return true;
    }
    if (bytes.starts_with(kMagicV2)) {
        return ParseMarked(bytes, kMagicV2.size(), values);
    }
    if (bytes.starts_with(kMagicV1)) {
        return ParseUnmarked(bytes, kMagicV1.size(), values);
    }
    // A damaged first line: recover what either format still holds.
    if (bytes.find(kRecordMark) != std::string_view::npos) {
        ParseMarked(bytes, 0, values);
    } else if (bytes.size() > kMagicV1.size()) {
        ParseUnmarked(bytes, kMagicV1.size(), values);
    }
    return false;
}

} // namespace tavbl::registry
