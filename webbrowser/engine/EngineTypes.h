#pragma once
// The engine's text, time and cookie records, with their conversions. Plain code: built
// into the browser library as well, so that cookie records can be filled without loading
// the engine.
#include <cstddef>
#include <ctime>

// UTF-16 text; `release` frees `text` (set by TavEngineStringSet). Empty: text null.
struct TavEngineString {
    char16_t* text;
    size_t length;
    void (*release)(char16_t* text);
};

// Broken-down UTC time; month 1-12, dayOfWeek 0 = Sunday.
struct TavEngineTime {
    int year;
    int month;
    int dayOfWeek;
    int dayOfMonth;
    int hour;
    int minute;
    int second;
    int millisecond;
};

struct TavEngineCookie {
    TavEngineString name;
    TavEngineString value;
    TavEngineString domain; // empty: a host-only cookie
    TavEngineString path;
    bool secure;
    bool httpOnly;
    TavEngineTime creation;
    TavEngineTime lastAccess;
    bool hasExpires; // false: lives until the engine stops
    TavEngineTime expires;
};

// Replaces `target` with a copy of `length` units of `text`; an empty or null text leaves
// it empty. False when memory runs out (target then empty).
bool TavEngineStringSet(const char16_t* text, size_t length, TavEngineString* target);
void TavEngineStringClear(TavEngineString* target);
// Code-unit order: < 0, 0, > 0; empty texts are equal.
int TavEngineStringCompare(const TavEngineString* a, const TavEngineString* b);
size_t TavEngineTextLength(const char16_t* text);

void TavEngineTimeFromTimeT(time_t time, TavEngineTime* target);
// False (and *target 0) for a time that names no valid moment, such as all zeros.
bool TavEngineTimeToTimeT(const TavEngineTime* time, time_t* target);

// Deep copy; `target` must be empty or already owned.
void TavEngineCookieCopy(const TavEngineCookie* source, TavEngineCookie* target);
void TavEngineCookieClear(TavEngineCookie* cookie);
