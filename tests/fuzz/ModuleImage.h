#pragma once
// Language modules holding one resource of the fuzzer's choosing, made from a module that
// rcc built with a one-byte resource in that place.
#include <string>

namespace fuzz {

// The module with that resource's content replaced by `content`.
std::string ModuleWithContent(const std::string& oneByteModule, const std::string& content);

// Writes the module to a file of this process (replacing the last one) and returns its path.
std::string WriteModule(const std::string& module);

// The whole file at path; empty when it cannot be read.
std::string ReadWholeFile(const std::string& path);

} // namespace fuzz
