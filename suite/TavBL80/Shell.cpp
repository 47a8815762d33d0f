#include "TavBL.h"
#include "TextBuffers.h"
#include "WebAddress.h"

#include <QString>

#include <algorithm>
#include <cerrno>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace {

constexpr intptr_t kShellSucceeded = 42;
constexpr intptr_t kShellRefused = 2;

bool IsOpenVerb(const char16_t* operation) {
    return !operation ||
           tavbl::ToQString(operation).compare(QStringLiteral("open"), Qt::CaseInsensitive) == 0;
}

} // namespace

intptr_t TavShellExecute(HWND, const char16_t* operation, const char16_t* file, const char16_t*,
                         const char16_t*, int) {
    // Refusing anything but one plain address keeps a crafted "address" from reaching the
    // opener as anything else.
    if (!IsOpenVerb(operation) || !file || !tavbl::IsPlainWebAddress(file)) {
        return kShellRefused;
    }
    const QString address = tavbl::ToQString(file);
    // The browser may run for long, so the opener runs in the background of a shell that
    // ends at once: init reaps it, and no thread of this library is left waiting for it
    // when the library is unloaded at exit. The address stays one argument ("$1"), never
    // shell text.
    std::string shell = "/bin/sh";
    std::string option = "-c";
    std::string script = "command -v xdg-open >/dev/null || exit 1; xdg-open \"$1\" </dev/null &";
    std::string name = "sh";
    std::string argument = address.toStdString();
    char* argv[] = {shell.data(), option.data(),   script.data(),
                    name.data(),  argument.data(), nullptr};
    pid_t child = 0;
    if (posix_spawn(&child, shell.c_str(), nullptr, nullptr, argv, environ) != 0) {
        return kShellRefused;
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? kShellSucceeded : kShellRefused;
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
