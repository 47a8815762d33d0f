#pragma once
// Reading Graph API replies: pure functions of the bytes received.
#include "GraphResult.h"

#include <map>
#include <string>

// The result of a reply with this HTTP status and body (see GraphResult). For 400 the body
// must be a JSON object whose member "error" is an object with string (or missing) "type"
// and "message"; the four known OAuth messages are compared exactly.
GraphResult ReadResult(int status, const std::string& body);

// Replaces every entry of fields with the member of that name in the reply's top-level
// object, decoded from UTF-8: a missing member (or a reply that is not a JSON object) gives
// "Null_Data", a null member the empty text, a number or boolean its JSON text, an object or
// array "Null_Data".
void ReadFields(const std::string& body, std::map<std::u16string, std::u16string>& fields);
