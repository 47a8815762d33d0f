// Cookie: a plain value record the caller fills for SetCookie.
#include "CookieRecord.h"

#include "TavWebBrowser.h"

#include <new>

namespace {

// Every accessor reaches the record through this cast, so data_ must hold a CookieData from
// InitData or CopyData.
CookieData& DataOf(void* data) {
    return *static_cast<CookieData*>(data);
}

// Sets the field from a terminated text, its length measured by TavEngineTextLength.
void SetText(TavEngineString& field, const char16_t* text) {
    TavEngineStringSet(text, TavEngineTextLength(text), &field);
}

const char16_t* TextOf(const TavEngineString& field) {
    // An unset field reads as an empty string, so the text getters never return null.
    return field.text != nullptr ? field.text : u"";
}

time_t TimeOf(const TavEngineTime& time) {
    // Starts at 0, which is returned if the conversion writes nothing.
    time_t seconds = 0;
    TavEngineTimeToTimeT(&time, &seconds);
    return seconds;
}

} // namespace

void CopyCookieData(const CookieData& source, CookieData& target) {
    // The URL is copied by its stored length, not up to a terminator.
    TavEngineStringSet(source.url.text, source.url.length, &target.url);
    TavEngineCookieCopy(&source.cookie, &target.cookie);
}

void ClearCookieData(CookieData& data) {
    TavEngineStringClear(&data.url);
    TavEngineCookieClear(&data.cookie);
}

namespace TavWebBrowser {

void Cookie::InitData() {
    // Each Cookie owns one heap record, created here or in CopyData and freed in ReleaseData.
    data_ = new CookieData{};
}

void Cookie::CopyData(const Cookie& other) {
    data_ = new CookieData{};
    CopyCookieData(DataOf(other.data_), DataOf(data_));
}

void Cookie::AssignData(const Cookie& other) {
    // Self-assignment is skipped; otherwise the existing record is overwritten in place, not
    // reallocated.
    if (this != &other) {
        CopyCookieData(DataOf(other.data_), DataOf(data_));
    }
}

void Cookie::ReleaseData() {
    // The field storage is cleared before the record is deleted, and data_ is then set to null.
    ClearCookieData(DataOf(data_));
    delete static_cast<CookieData*>(data_);
    data_ = nullptr;
}

void Cookie::SetURL(const char16_t* url) {
    SetText(DataOf(data_).url, url);
}
void Cookie::SetName(const char16_t* name) {
    SetText(DataOf(data_).cookie.name, name);
}
void Cookie::SetValue(const char16_t* value) {
    SetText(DataOf(data_).cookie.value, value);
}
void Cookie::SetDomain(const char16_t* domain) {
    SetText(DataOf(data_).cookie.domain, domain);
}
void Cookie::SetPath(const char16_t* path) {
    SetText(DataOf(data_).cookie.path, path);
}
// The flags are stored directly in the engine cookie, with no conversion.
void Cookie::SetSecure(bool secure) {
    DataOf(data_).cookie.secure = secure;
}
void Cookie::SetHttpOnly(bool httpOnly) {
    DataOf(data_).cookie.httpOnly = httpOnly;
}
void Cookie::SetHasExpires(bool hasExpires) {
    DataOf(data_).cookie.hasExpires = hasExpires;
}
// time_t seconds are converted to the engine's time form here; the getters convert back through
// TimeOf.
void Cookie::SetCreation(time_t creation) {
    TavEngineTimeFromTimeT(creation, &DataOf(data_).cookie.creation);
}
void Cookie::SetLastAccess(time_t lastAccess) {
    TavEngineTimeFromTimeT(lastAccess, &DataOf(data_).cookie.lastAccess);
}
void Cookie::SetExpires(time_t expires) {
    TavEngineTimeFromTimeT(expires, &DataOf(data_).cookie.expires);
}

const char16_t* Cookie::GetURL() {
    return TextOf(DataOf(data_).url);
}
const char16_t* Cookie::GetName() {
    return TextOf(DataOf(data_).cookie.name);
}
const char16_t* Cookie::GetValue() {
    return TextOf(DataOf(data_).cookie.value);
}
const char16_t* Cookie::GetDomain() {
    return TextOf(DataOf(data_).cookie.domain);
}
const char16_t* Cookie::GetPath() {
    return TextOf(DataOf(data_).cookie.path);
}
bool Cookie::GetSecure() {
    return DataOf(data_).cookie.secure;
}
bool Cookie::GetHttpOnly() {
    return DataOf(data_).cookie.httpOnly;
}
bool Cookie::GetHasExpires() {
    return DataOf(data_).cookie.hasExpires;
}
time_t Cookie::GetCreation() {
    return TimeOf(DataOf(data_).cookie.creation);
}
time_t Cookie::GetLastAccess() {
    return TimeOf(DataOf(data_).cookie.lastAccess);
}
time_t Cookie::GetExpires() {
    return TimeOf(DataOf(data_).cookie.expires);
}

} // namespace TavWebBrowser
