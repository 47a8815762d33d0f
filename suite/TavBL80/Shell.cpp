#include "TavBL.h"
#include "TextBuffers.h"

#include <QString>

#include <algorithm>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

extern char** environ;

namespace {

constexpr intptr_t kShellSucceeded = 42;
constexpr intptr_t kShellRefused = 2;

bool IsWebAddress(const QString& address) {
    const bool webScheme = address.startsWith(QStringLiteral("http://"), Qt::CaseInsensitive) ||
                           address.startsWith(QStringLiteral("https://"), Qt::CaseInsensitive);
    // Addresses carry no blanks or control characters; refusing them keeps a crafted
    // "address" from reaching the opener as anything but one plain address.
    const bool plain = std::none_of(address.begin(), address.end(), [](QChar c) {
        return c.unicode() <= 0x20 || c.unicode() == 0x7F;
    });
    return webScheme && plain;
}

bool IsOpenVerb(const char16_t* operation) {
    return !operation ||
           tavbl::ToQString(operation).compare(QStringLiteral("open"), Qt::CaseInsensitive) == 0;
}

} // namespace

intptr_t TavShellExecute(HWND, const char16_t* operation, const char16_t* file, const char16_t*,
                         const char16_t*, int) {
    const QString address = tavbl::ToQString(file);
    if (!IsOpenVerb(operation) || !IsWebAddress(address)) {
        return kShellRefused;
    }
    std::string opener = "xdg-open";
    std::string argument = address.toStdString();
    char* argv[] = {opener.data(), argument.data(), nullptr};
    pid_t child = 0;
    if (posix_spawnp(&child, "xdg-open", nullptr, nullptr, argv, environ) != 0) {
        return kShellRefused;
    }
    // The browser may run for long; reap the opener whenever it ends, without waiting here.
    std::thread([child] {
        int status = 0;
        waitpid(child, &status, 0);
    }).detach();
    return kShellSucceeded;
}

uintptr_t TavSHGetFileInfo(const char16_t* itemIdList, DWORD, SHFILEINFOW* info, UINT infoSize,
                           UINT flags) {
    if (!itemIdList || !info || infoSize < sizeof(SHFILEINFOW)) {
        return 0;
    }
    std::u16string path = itemIdList;
    while (path.size() > 1 && (path.back() == u'/' || path.back() == u'\\')) {
        path.pop_back();
    }
    const size_t separator = path.find_last_of(u"/\\");
    std::u16string name = separator == std::u16string::npos ? path : path.substr(separator + 1);
    if (flags & SHGFI_DISPLAYNAME) {
        const size_t capacity = std::size(info->szDisplayName) - 1;
        name.resize(std::min(name.size(), capacity));
        tavbl::CopyToBuffer(name, info->szDisplayName, static_cast<int>(capacity + 1));
    }
    return 1;
}
