#pragma once
// Two builds of one library: the installed one lacks PartialAdded.
#define PARTIAL_EXPORT __attribute__((visibility("default")))

PARTIAL_EXPORT int PartialKept(int value);
PARTIAL_EXPORT int PartialAdded(int value);
