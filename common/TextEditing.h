#pragma once
// Trimming, cutting and reading element values out of XML-like replies.
#include <string>

// A copy with ASCII A-Z lowered; every other unit as it was.
std::u16string LowerAscii(std::u16string text);
// Removes spaces (0x20 only) at both ends. -1 when nothing else is left (text becomes empty).
int TrimBlanks(std::u16string& text);
// Removes space, tab, vertical tab, CR and LF at both ends. Always 0.
int TrimWhitespace(std::u16string& text);
// The same at the end only; a text of white space only becomes empty.
void TrimTrailingWhitespace(std::u16string& text);
// out = the first maxCount units of source (all of it when shorter; none for maxCount <= 0).
int AssignLeft(std::u16string& out, const std::u16string& source, int maxCount);

// name is replaced by the raw text between the first "<name>" of reply and the first
// "</name>" after it: 0. Otherwise name stays as it was: -1.
int ExtractTagValue(std::u16string& name, const std::u16string& reply);
// The reply decoded from the locale charset first.
int ExtractTagValueA(std::u16string& name, const std::string& replyBytes);
