#pragma once
// Registry key of the program's own settings (current user).
constexpr char16_t kProgramRootKey[] = u"Software\\TAV\\TavTwitter\\8.0";
