/*
 * Copies, frees, compares and measures UTF-16 strings, converts between time_t and broken-down UTC
 * time, and deep-copies cookie records. Each string copied here owns a new[] buffer that its
 * release pointer frees, and the cookie copy and clear functions are built on the string ones.
 */
#include "EngineTypes.h"

#include <algorithm>
#include <new>

namespace {

// Set as the release of every string TavEngineStringSet builds; it matches that new[] allocation.
void ReleaseText(char16_t* text) {
    delete[] text;
}

} // namespace

bool TavEngineStringSet(const char16_t* text, size_t length, TavEngineString* target) {
    TavEngineStringClear(target);
    if (text == nullptr || length == 0) {
        return true;
    }
    // One unit more than length holds a terminator; nothrow turns an allocation failure into a
    // false return, with target already cleared.
    char16_t* copy = new (std::nothrow) char16_t[length + 1];
    if (copy == nullptr) {
        return false;
    }
    std::copy_n(text, length, copy);
    copy[length] = u'\0';
    *target = TavEngineString{copy, length, &ReleaseText};
    return true;
}

void TavEngineStringClear(TavEngineString* target) {
    if (target->text != nullptr && target->release != nullptr) {
        target->release(target->text);
    }
    *target = TavEngineString{};
}

int TavEngineStringCompare(const TavEngineString* a, const TavEngineString* b) {
    const size_t common = std::min(a->length, b->length);
    for (size_t i = 0; i < common; ++i) {
        if (a->text[i] != b->text[i]) {
            return a->text[i] < b->text[i] ? -1 : 1;
        }
    }
    // When one text is a prefix of the other, the shorter sorts first: "ab" against "abc" gives
    // -1.
    return a->length == b->length ? 0 : (a->length < b->length ? -1 : 1);
}

size_t TavEngineTextLength(const char16_t* text) {
    size_t length = 0;
    // A null text counts as length 0.
    while (text != nullptr && text[length] != u'\0') {
        ++length;
    }
    return length;
}

void TavEngineTimeFromTimeT(time_t time, TavEngineTime* target) {
    tm parts{};
    if (gmtime_r(&time, &parts) == nullptr) {
        *target = TavEngineTime{};
        return;
    }
    *target = TavEngineTime{parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_wday, parts.tm_mday,
                            parts.tm_hour,        parts.tm_min,     parts.tm_sec,  0};
}

bool TavEngineTimeToTimeT(const TavEngineTime* time, time_t* target) {
    *target = 0;
    const TavEngineTime& t = *time;
    // dayOfWeek is not checked, and second 60 is rejected.
    if (t.month < 1 || t.month > 12 || t.dayOfMonth < 1 || t.dayOfMonth > 31 || t.hour < 0 ||
        t.hour > 23 || t.minute < 0 || t.minute > 59 || t.second < 0 || t.second > 59 ||
        t.millisecond < 0 || t.millisecond > 999 || t.year < -100000 || t.year > 100000) {
        return false;
    }
    tm parts{};
    parts.tm_year = t.year - 1900;
    parts.tm_mon = t.month - 1;
    parts.tm_mday = t.dayOfMonth;
    parts.tm_hour = t.hour;
    parts.tm_min = t.minute;
    parts.tm_sec = t.second;
    const time_t seconds = timegm(&parts);
    // timegm normalises a day the month lacks (31 April); such a time names no moment.
    if (parts.tm_mday != t.dayOfMonth || parts.tm_mon != t.month - 1) {
        return false;
    }
    *target = seconds;
    return true;
}

void TavEngineCookieCopy(const TavEngineCookie* source, TavEngineCookie* target) {
    TavEngineCookieClear(target);
    TavEngineCookie copy = *source;
    // Without this blanking, TavEngineStringSet would clear copy's fields first and release the
    // source's own buffers.
    copy.name = copy.value = copy.domain = copy.path = TavEngineString{};
    TavEngineStringSet(source->name.text, source->name.length, &copy.name);
    TavEngineStringSet(source->value.text, source->value.length, &copy.value);
    TavEngineStringSet(source->domain.text, source->domain.length, &copy.domain);
    TavEngineStringSet(source->path.text, source->path.length, &copy.path);
    *target = copy;
}

void TavEngineCookieClear(TavEngineCookie* cookie) {
    TavEngineStringClear(&cookie->name);
    TavEngineStringClear(&cookie->value);
    TavEngineStringClear(&cookie->domain);
    TavEngineStringClear(&cookie->path);
    *cookie = TavEngineCookie{};
}
