/*
 * Converts between UTF-16 text and byte encodings through iconv. Code page numbers map to iconv
 * charset names, with CP_ACP meaning the charset of the environment's locale. Encode is strict and
 * fails on any character the target cannot hold, while Decode replaces each undecodable byte and
 * goes on; the wrappers that call them cut their input at the first zero unit or byte. The
 * wrappers return 0 or -1 (or true or false) and leave the output untouched on failure, and the
 * helpers at the end pack, unpack, widen and narrow without any charset.
 */
#include "TextConversion.h"

#include <cerrno>
#include <iconv.h>
#include <langinfo.h>
#include <locale.h>
#include <optional>

namespace {

constexpr char16_t kReplacementUnit = 0xFFFD;

std::string LocaleCharset() {
    // A private locale object: reading the environment this way needs no setlocale call
    // and so is safe on any thread.
    locale_t locale = newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(nullptr));
    if (locale == static_cast<locale_t>(nullptr)) {
        // Without a locale object the ASCII charset name is used.
        return "ANSI_X3.4-1968";
    }
    std::string charset = nl_langinfo_l(CODESET, locale);
    freelocale(locale);
    return charset;
}

std::string CharsetOf(unsigned codePage) {
    if (codePage == CP_ACP) {
        return LocaleCharset();
    }
    if (codePage == CP_UTF8) {
        return "UTF-8";
    }
    // Other numbers become iconv names such as "CP1252"; a name the iconv library does not know
    // makes the conversion fail when the converter opens.
    return "CP" + std::to_string(codePage);
}

class Converter {
public:
    Converter(const std::string& to, const std::string& from)
        : handle_(iconv_open(to.c_str(), from.c_str())) {}
    ~Converter() {
        if (IsOpen()) {
            iconv_close(handle_);
        }
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // iconv_open reports failure as (iconv_t)-1, not null, so a converter that failed to open is
    // never closed.
    bool IsOpen() const { return handle_ != reinterpret_cast<iconv_t>(-1); }
    iconv_t Handle() const { return handle_; }

private:
    iconv_t handle_;
};

// A text with no zero unit is returned whole.
std::u16string UpToNul(const std::u16string& text) {
    return text.substr(0, text.find(u'\0'));
}
std::string UpToNul(const std::string& bytes) {
    return bytes.substr(0, bytes.find('\0'));
}

std::optional<std::string> Encode(const std::u16string& text, unsigned codePage) {
    Converter converter(CharsetOf(codePage), "UTF-16LE");
    if (!converter.IsOpen()) {
        return std::nullopt;
    }
    std::string input = PackUtf16Le(text);
    std::string output;
    char* in = input.data();
    size_t inLeft = input.size();
    char buffer[1024];
    while (inLeft > 0) {
        char* out = buffer;
        size_t outLeft = sizeof buffer;
        size_t done = iconv(converter.Handle(), &in, &inLeft, &out, &outLeft);
        output.append(buffer, out);
        // E2BIG only means the 1024-byte buffer filled; its contents are already kept and the loop
        // goes on. Any other error, such as a character the target lacks, fails the whole
        // conversion.
        if (done == static_cast<size_t>(-1) && errno != E2BIG) {
            return std::nullopt;
        }
    }
    char* out = buffer;
    size_t outLeft = sizeof buffer;
    // A call with no input writes any closing shift sequence a stateful target charset needs.
    if (iconv(converter.Handle(), nullptr, nullptr, &out, &outLeft) == static_cast<size_t>(-1)) {
        return std::nullopt;
    }
    output.append(buffer, out);
    return output;
}

void AppendUtf16Le(std::u16string& text, const char* begin, const char* end) {
    text += UnpackUtf16Le(std::string_view(begin, static_cast<size_t>(end - begin)));
}

std::optional<std::u16string> Decode(const std::string& bytes, unsigned codePage) {
    Converter converter("UTF-16LE", CharsetOf(codePage));
    if (!converter.IsOpen()) {
        return std::nullopt;
    }
    std::u16string output;
    // iconv takes a non-const input pointer, so it works on a copy.
    std::string input = bytes;
    char* in = input.data();
    size_t inLeft = input.size();
    char buffer[1024];
    while (inLeft > 0) {
        char* out = buffer;
        size_t outLeft = sizeof buffer;
        size_t done = iconv(converter.Handle(), &in, &inLeft, &out, &outLeft);
        AppendUtf16Le(output, buffer, out);
        if (done != static_cast<size_t>(-1) || errno == E2BIG) {
            continue;
        }
        // An undecodable byte, or a sequence cut off at the end: replace one byte, go on.
        output.push_back(kReplacementUnit);
        // Example: UTF-8 "\xE2\x82" at the end gives two replacement units: the cut sequence
        // replaces 0xE2, and the lone 0x82 left behind is itself undecodable.
        ++in;
        --inLeft;
        // Resetting the converter drops any partial state left by the failed sequence.
        iconv(converter.Handle(), nullptr, nullptr, nullptr, nullptr);
    }
    return output;
}

} // namespace

int WideToCodePage(const std::u16string& text, unsigned codePage, std::string& bytes) {
    // Empty text succeeds without touching bytes; text starting with a zero unit converts to an
    // empty string.
    if (text.empty()) {
        return 0;
    }
    std::optional<std::string> converted = Encode(UpToNul(text), codePage);
    if (!converted) {
        return -1;
    }
    bytes = std::move(*converted);
    return 0;
}

int CodePageToWide(const std::string& bytes, unsigned codePage, std::u16string& text) {
    // Empty bytes count as failure here, while Utf8ToWide below treats them as success; both leave
    // text as it was.
    if (bytes.empty()) {
        return -1;
    }
    std::optional<std::u16string> converted = Decode(UpToNul(bytes), codePage);
    if (!converted) {
        return -1;
    }
    text = std::move(*converted);
    return 0;
}

int WideToAnsi(const std::u16string& text, std::string& bytes) {
    return WideToCodePage(text, CP_ACP, bytes);
}

int AnsiToWide(const std::string& bytes, std::u16string& text) {
    return CodePageToWide(bytes, CP_ACP, text);
}

int WideToUtf8(const std::u16string& text, std::string& bytes) {
    return WideToCodePage(text, CP_UTF8, bytes);
}

bool WideToMultiByte(unsigned codePage, const std::u16string& text, std::string& bytes) {
    return WideToCodePage(text, codePage, bytes) == 0;
}

bool Utf8ToWide(const std::string& bytes, std::u16string& text) {
    return bytes.empty() || CodePageToWide(bytes, CP_UTF8, text) == 0;
}

std::u16string WidenBytes(const std::string& bytes) {
    std::u16string text;
    text.reserve(bytes.size());
    for (char byte : bytes) {
        // Each byte becomes the unit of the same value, 0 to 255, as in Latin-1.
        text.push_back(static_cast<unsigned char>(byte));
    }
    return text;
}

std::string NarrowUnits(const std::u16string& text) {
    std::string bytes;
    bytes.reserve(text.size());
    for (char16_t unit : text) {
        // Only the low byte is kept: 0x20AC becomes 0xAC, so this undoes WidenBytes only for units
        // below 256.
        bytes.push_back(static_cast<char>(unit & 0xFF));
    }
    return bytes;
}

std::string PackUtf16Le(std::u16string_view text) {
    std::string bytes;
    bytes.reserve(text.size() * 2);
    for (const char16_t unit : text) {
        // Low byte first: 0x20AC gives 0xAC, then 0x20.
        bytes.push_back(static_cast<char>(unit & 0xFF));
        bytes.push_back(static_cast<char>(unit >> 8));
    }
    return bytes;
}

std::u16string UnpackUtf16Le(std::string_view bytes) {
    std::u16string text;
    text.reserve(bytes.size() / 2);
    // An odd last byte is dropped.
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
        text.push_back(static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                             static_cast<unsigned char>(bytes[i + 1]) << 8));
    }
    return text;
}
