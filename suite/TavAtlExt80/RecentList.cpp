// Recent lists: a few paths under one registry key, most recent first.
#include "ControlAccess.h"
#include "TavFileDialog.h"

#include <QString>

#include <algorithm>
#include <deque>

namespace {

// The entries are ordered most recent first, and each appears at most once and only if not empty.
struct RecentList {
    std::u16string keyPath;
    QString valueFormat;
    size_t maxCount;
    std::deque<std::u16string> entries;

    // "path%d" with the 1-based number.
    std::u16string ValueName(size_t number) const {
        // Every "%d" becomes the number. For example, "File%d" with 2 gives "File2".
        QString name = valueFormat;
        name.replace(QStringLiteral("%d"), QString::number(number));
        return atlext::ToU16(name);
    }
};

RecentList& List(void* impl) {
    return *static_cast<RecentList*>(impl);
}

} // namespace

// A null key path becomes an empty one. A negative maxCount is clamped to 0, which makes Add do
// nothing and Load read no values.
CTavRecentList::CTavRecentList(const char16_t* keyPath, const char16_t* valueFormat, int maxCount)
    : impl_(new RecentList{keyPath ? keyPath : u"",
                           atlext::FromU16(valueFormat),
                           static_cast<size_t>(std::max(maxCount, 0)),
                           {}}) {}

CTavRecentList::~CTavRecentList() {
    delete &List(impl_);
}

void CTavRecentList::Load() {
    RecentList& list = List(impl_);
    list.entries.clear();
    CTavRegistry registry(list.keyPath.c_str(), HKEY_CURRENT_USER, 0);
    // Reads numbers 1 to maxCount. Missing, empty or repeated values are skipped, and the first
    // copy keeps its place.
    for (size_t number = 1; number <= list.maxCount; ++number) {
        std::u16string entry;
        if (registry.GetStringValue(nullptr, list.ValueName(number).c_str(), entry) &&
            !entry.empty() &&
            std::find(list.entries.begin(), list.entries.end(), entry) == list.entries.end()) {
            list.entries.push_back(entry);
        }
    }
}

void CTavRecentList::Add(const char16_t* entry) {
    RecentList& list = List(impl_);
    if (!entry || !*entry || list.maxCount == 0) {
        return;
    }
    const std::u16string text = entry;
    // Removing an existing copy first moves it to the front instead of duplicating it.
    list.entries.erase(std::remove(list.entries.begin(), list.entries.end(), text),
                       list.entries.end());
    list.entries.push_front(text);
    // The oldest entries drop off the end. For example, with a cap of 3, [a, b, c] plus d gives
    // [d, a, b].
    if (list.entries.size() > list.maxCount) {
        list.entries.resize(list.maxCount);
    }
}

BOOL CTavRecentList::Save() {
    RecentList& list = List(impl_);
    CTavRegistry registry(list.keyPath.c_str(), HKEY_CURRENT_USER, 0);
    bool saved = true;
    for (size_t number = 1; number <= list.entries.size(); ++number) {
        // The write comes before && saved, so every entry is written even after a failure, and
        // saved stays false once any write fails.
        saved = registry.WriteStringValue(nullptr, list.ValueName(number).c_str(),
                                          list.entries[number - 1].c_str()) &&
                saved;
    }
    // Values after the last entry (a list that was longer) would come back on load.
    for (size_t number = list.entries.size() + 1;; ++number) {
        // Deletion goes up from the first unused number and stops at the first value that cannot
        // be deleted, taken as the end of the old list.
        if (!registry.DeleteValue(nullptr, list.ValueName(number).c_str())) {
            break;
        }
    }
    return saved ? TRUE : FALSE;
}

int CTavRecentList::GetCount() const {
    return static_cast<int>(List(impl_).entries.size());
}

std::u16string CTavRecentList::GetAt(int index) const {
    const RecentList& list = List(impl_);
    // An index out of range gives an empty string, not an error.
    return index >= 0 && static_cast<size_t>(index) < list.entries.size() ? list.entries[index]
                                                                          : std::u16string();
}
