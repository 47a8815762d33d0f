#pragma once
// What depends on the kind of host that started us.
#include <string>

// The dialog framework's registry root.
const char16_t* AppRegistryPath(int hostKind);
// The input-method module's registry path; Quill's unless Easel or Ledger.
const char16_t* InputMethodRegistryPath(int hostKind);
// Base name of the host's help file; empty for an unknown host.
const char16_t* HelpBaseName(int hostKind);
