#include "RegistryStore.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <numeric>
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

// ---- Stretches of the file ----
//
// CRC-32 is linear, so the CRC of bytes a..b follows from the CRCs of the prefixes up to a
// and up to b: crc(a..b) = crc(0..b) ^ crc(0..a) * x^(8(b-a)) mod the polynomial. One pass
// over the file then checks every record a damaged file could hold, however long each
// claims to be.

// a * b modulo the CRC polynomial, in the reflected bit order of the table above.
constexpr uint32_t MultiplyModPolynomial(uint32_t a, uint32_t b) {
    uint32_t product = 0;
    for (uint32_t bit = 1u << 31; bit != 0; bit >>= 1) {
        if (a & bit) {
            product ^= b;
        }
        b = (b & 1) ? 0xEDB88320u ^ (b >> 1) : b >> 1;
    }
    return product;
}

// kPowers[i][j] is x^(8 * j * 256^i): a shift by any byte count takes one product per
// byte of the count.
using PowerTable = std::array<std::array<uint32_t, 256>, sizeof(size_t)>;

constexpr PowerTable MakePowerTable() {
    constexpr uint32_t kOne = 1u << 31;
    constexpr uint32_t kX8 = 1u << 23; // x^8
    PowerTable table{};
    uint32_t step = kX8;
    for (auto& row : table) {
        row[0] = kOne;
        for (size_t j = 1; j < row.size(); ++j) {
            row[j] = MultiplyModPolynomial(row[j - 1], step);
        }
        step = MultiplyModPolynomial(row[255], step);
    }
    return table;
}

constexpr PowerTable kPowers = MakePowerTable();

// The CRC of bytes a..b from crc(0..a), crc(0..b) and b - a.
uint32_t CrcBetween(uint32_t crcToA, uint32_t crcToB, size_t length) {
    uint32_t shifted = crcToA;
    for (size_t i = 0; length != 0; ++i, length >>= 8) {
        if (length & 0xFF) {
            shifted = MultiplyModPolynomial(kPowers[i][length & 0xFF], shifted);
        }
    }
    return crcToB ^ shifted;
}

// ---- Records ----

// The header starting at `at` (after the mark, if any) when its lengths fit the file:
// `end` is then where the record's CRC starts.
bool RecordEnd(std::string_view bytes, size_t at, size_t& end) {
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
    end = at + kHeaderBytes + nameBytes + dataBytes;
    return true;
}

void StoreRecord(std::string_view bytes, size_t at, Values& values) {
    const uint32_t nameBytes = GetU32(bytes, at);
    const uint32_t dataBytes = GetU32(bytes, at + 8);
    const std::string_view name = bytes.substr(at + kHeaderBytes, nameBytes);
    const std::string_view data = bytes.substr(at + kHeaderBytes + nameBytes, dataBytes);
    values[NameFromBytes(name)] =
        Value{static_cast<ValueType>(GetU32(bytes, at + 4)), std::string(data)};
}

// The first format has nothing to resynchronise on: read up to the first bad record.
bool ParseUnmarked(std::string_view bytes, size_t at, Values& values) {
    while (at < bytes.size()) {
        size_t end = 0;
        if (!RecordEnd(bytes, at, end) || Crc32(bytes.substr(at, end - at)) != GetU32(bytes, end)) {
            return false;
        }
        StoreRecord(bytes, at, values);
        at = end + 4;
    }
    return true;
}

// A mark whose header fits the file, and whether its record checks out.
struct MarkedRecord {
    size_t mark;
    size_t end; // where its CRC starts
    uint32_t crcToMark = 0;
    uint32_t crcToEnd = 0;
};

// Every mark from `at` on whose header fits, with the CRCs of the prefixes up to its mark
// and its end, found in one pass over the file.
std::vector<MarkedRecord> FindMarkedRecords(std::string_view bytes, size_t at) {
    std::vector<MarkedRecord> records;
    for (size_t mark = bytes.find(kRecordMark, at); mark != std::string_view::npos;
         mark = bytes.find(kRecordMark, mark + 1)) {
        size_t end = 0;
        if (RecordEnd(bytes, mark + kRecordMark.size(), end)) {
            records.push_back({mark, end});
        }
    }
    std::vector<uint32_t> byEnd(records.size());
    std::iota(byEnd.begin(), byEnd.end(), 0);
    std::sort(byEnd.begin(), byEnd.end(),
              [&records](uint32_t a, uint32_t b) { return records[a].end < records[b].end; });
    // Marks come in file order, ends in the order just sorted: merge the two walks.
    uint32_t crc = 0;
    size_t done = 0;
    const auto crcTo = [&](size_t position) {
        crc = Crc32(bytes.substr(done, position - done), crc);
        done = position;
        return crc;
    };
    size_t nextMark = 0;
    for (const uint32_t index : byEnd) {
        while (nextMark < records.size() && records[nextMark].mark <= records[index].end) {
            records[nextMark].crcToMark = crcTo(records[nextMark].mark);
            ++nextMark;
        }
        records[index].crcToEnd = crcTo(records[index].end);
    }
    return records;
}

// After a bad record, the next mark whose record checks out continues the file.
bool ParseMarked(std::string_view bytes, size_t at, Values& values) {
    const std::vector<MarkedRecord> records = FindMarkedRecords(bytes, at);
    auto candidate = records.begin();
    bool intact = true;
    while (at < bytes.size()) {
        while (candidate != records.end() && candidate->mark < at) {
            ++candidate;
        }
        if (candidate != records.end() && candidate->mark == at &&
            CrcBetween(candidate->crcToMark, candidate->crcToEnd, candidate->end - at) ==
                GetU32(bytes, candidate->end)) {
            StoreRecord(bytes, at + kRecordMark.size(), values);
            at = candidate->end + 4;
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
