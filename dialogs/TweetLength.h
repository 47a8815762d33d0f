#pragma once
// The 140-unit limit of a tweet and how the compose dialog counts against it.
#include <string>

inline constexpr int kTweetLimit = 140;

// A launch message as the text box receives it: its first 140 units (a character whose
// two units straddle the cut is left out whole), then trimmed at both ends.
std::u16string LaunchMessageForEdit(const std::u16string& message);

// What the counter shows for the text box's text: line breaks joined into one unit
// each, trailing white space not counted.
int CounterUnits(const std::u16string& editText);
