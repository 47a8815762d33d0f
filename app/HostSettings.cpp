/*
 * Maps a host kind to its registry paths and help base name. Each function falls back on its own
 * default for kinds outside its cases, so every kind gets a string.
 */
#include "HostSettings.h"

#include "LaunchCommand.h"
#include "ProgramRoot.h"

const char16_t* AppRegistryPath(int hostKind) {
    switch (hostKind) {
    case HostQuill:
        return u"Software\\TAV\\Quill\\8.0\\QuillFrame";
    case HostEasel:
        return u"Software\\TAV\\Easel\\8.0\\EaselFrame";
    case HostLedger:
        return u"Software\\TAV\\Ledger\\8.0\\LedgerFrame";
    // Any other kind, including the 0 a command without -T keeps, uses the program's own root key.
    default:
        return kProgramRootKey;
    }
}

const char16_t* InputMethodRegistryPath(int hostKind) {
    switch (hostKind) {
    case HostEasel:
        return u"Software\\TAV\\Easel\\8.0\\Qim";
    case HostLedger:
        return u"Software\\TAV\\Ledger\\8.0\\Qim";
    default:
        return u"Software\\TAV\\Quill\\8.0\\Qim";
    }
}

const char16_t* HelpBaseName(int hostKind) {
    switch (hostKind) {
    case HostQuill:
        return u"quill";
    case HostEasel:
        return u"easel";
    case HostLedger:
        return u"ledger";
    default:
        return u"";
    }
}
