#pragma once
// Message texts with printf-style placeholders, as the string table holds them.
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

using FormatArgument = std::variant<int64_t, std::u16string_view>;

// Replaces, left to right, each "%d" with the next argument in decimal and each "%s" with
// the next argument's text; "%%" gives "%". A placeholder whose argument is missing or of
// the other kind stays as written, so a wrong table text still shows what it can.
std::u16string FormatText(std::u16string_view format, const std::vector<FormatArgument>& arguments);
