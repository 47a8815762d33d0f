#pragma once
// Reading the launch command out of the host's launch text.
#include "LaunchCommand.h"

#include <string_view>

// Options "-X:value" separated by the marker " -?:"; see LaunchCommandParser.cpp.
LaunchCommand ParseLaunchCommand(std::u16string_view text);

// True when text holds the marker " -?:", which ends a value wherever it stands: a value
// holding it would be read as shorter, followed by an option of its own. Hosts never send
// such a value.
bool HoldsOptionMarker(std::u16string_view text);

// _wtoi rules: leading white space, optional sign, decimal digits up to the first other
// unit; no digits gives 0, overflow saturates.
int32_t WideToInt(std::u16string_view text);
