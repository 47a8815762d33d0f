/*
 * Implements the file dialog's places bar as a list widget backed by places_. Each list row is the
 * entry with the same index, because every change rebuilds all items from places_ in order. The
 * entries are a fixed set (desktop, documents, home, and the network disk when its service is
 * available), an optional recent-folder entry kept at the front, and favourites loaded from a
 * registry key. Changes to favourites are written back to that key as a Count value plus numbered
 * Name, Path and Filter values. The selection lives in selected_ and is reapplied after each
 * rebuild with signals blocked, so rebuilding never reports clicks or row changes.
 */
#include "PlacesBar.h"
#include "ControlAccess.h"
#include "FrameworkTexts.h"
#include "TavBL.h"
#include "TavFileDialog.h"

#include <QContextMenuEvent>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QStandardPaths>
#include <QVBoxLayout>

namespace atlext {
namespace {

constexpr int kLargeIcon = 32;
constexpr int kSmallIcon = 16;
constexpr char16_t kCountValue[] = u"Count";

// The framework's own bitmaps, one drawing style whatever the desktop's icon theme.
QIcon LoadIcon(int type) {
    // Other types are places the user added, like favourites.
    const int shown = type >= PLACE_FOLDER && type <= PLACE_DOCUMENTS ? type : PLACE_FAVORITE;
    // Bitmap ids run from kPlaceBitmapBase by place type; every favourite shares one bitmap.
    return FrameworkBitmap(kPlaceBitmapBase + static_cast<UINT>(shown)).icon;
}

// For example, stem "Path" and number 3 give "Path3".
std::u16string ValueName(const char16_t* stem, size_t number) {
    return std::u16string(stem) + ToU16(QString::number(number));
}

QString Standard(QStandardPaths::StandardLocation location) {
    return QStandardPaths::writableLocation(location);
}

} // namespace

PlacesBar::PlacesBar(QWidget* parent, std::u16string favoritesKey)
    : QListWidget(parent), favoritesKey_(std::move(favoritesKey)) {
    setFrameShape(QFrame::NoFrame);
    setMovement(QListView::Static);
    setSelectionMode(QAbstractItemView::SingleSelection);
    connect(this, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        const int entry = row(item);
        // onClicked may be unset. The row check ignores items not backed by an entry.
        if (onClicked && entry >= 0 && entry < Count()) {
            onClicked(entry, places_[entry].path);
        }
    });
    places_.push_back({PLACE_DESKTOP,
                       FrameworkText(kDesktopText),
                       Standard(QStandardPaths::DesktopLocation),
                       {}});
    places_.push_back({PLACE_DOCUMENTS,
                       FrameworkText(kDocumentsText),
                       Standard(QStandardPaths::DocumentsLocation),
                       {}});
    places_.push_back({PLACE_FOLDER, FrameworkText(kHomeText), QDir::homePath(), {}});
    if (CVandoDisk::Execute()) {
        // This entry has no path, so SelectFolder never matches it; its path can be filled in
        // later through SetPath.
        places_.push_back({PLACE_NETWORK_DISK, FrameworkText(kNetworkDiskText), {}, {}});
    }
    // Favourites follow the fixed entries, so their indexes start after them.
    LoadFavorites();
    // Also creates the list items for the first time.
    SetLargeIcons(true);
}

PlacesBar* PlacesBar::CreateIn(QWidget* area, const std::u16string& favoritesKey) {
    // The layout with zero margins makes the bar fill the whole control.
    auto* layout = new QVBoxLayout(area);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* bar = new PlacesBar(area, favoritesKey);
    bar->setAccessibleName(FrameworkText(kPlacesBarName));
    layout->addWidget(bar);
    // Focus given to the control goes to the bar.
    area->setFocusProxy(bar);
    return bar;
}

PlacesBar* PlacesBar::In(QWidget* area) {
    if (!area) {
        return nullptr;
    }
    for (QObject* child : area->children()) {
        // Returns the first direct child that is a PlacesBar, as CreateIn puts it.
        if (auto* bar = dynamic_cast<PlacesBar*>(child)) {
            return bar;
        }
    }
    return nullptr;
}

const Place* PlacesBar::At(int entry) const {
    return entry >= 0 && entry < Count() ? &places_[entry] : nullptr;
}

void PlacesBar::SetRecentFolder(const QString& folder) {
    // The recent entry, once added, stays at index 0. Later calls only change its path, and the
    // first call shifts every other entry down by one.
    if (hasRecent_) {
        places_.front().path = folder;
    } else {
        places_.insert(places_.begin(), {PLACE_FOLDER, FrameworkText(kRecentText), folder, {}});
        hasRecent_ = true;
    }
    Rebuild();
}

void PlacesBar::SetLargeIcons(bool large) {
    large_ = large;
    const int side = large ? kLargeIcon : kSmallIcon;
    setIconSize(QSize(side, side));
    setViewMode(large ? QListView::IconMode : QListView::ListMode);
    setFlow(QListView::TopToBottom);
    setWrapping(false);
    setWordWrap(large);
    // In icon mode each cell spans the parent's width less 4 and is the icon size plus 36 high.
    // For example, 32 + 36 = 68 pixels, which leaves room for wrapped names.
    setGridSize(large ? QSize(parentWidget()->width() - 4, side + 36) : QSize());
    Rebuild();
}

QIcon PlacesBar::IconOf(int type) {
    auto found = icons_.find(type);
    if (found == icons_.end()) {
        found = icons_.emplace(type, LoadIcon(type)).first;
    }
    return found->second;
}

void PlacesBar::Rebuild() {
    const QSignalBlocker quiet(this);
    clear();
    for (const Place& place : places_) {
        // Items are appended in places_ order, which keeps row equal to entry index.
        auto* item = new QListWidgetItem(IconOf(place.type), place.name, this);
        item->setToolTip(place.path);
        item->setTextAlignment(large_ ? Qt::AlignHCenter : Qt::AlignLeft | Qt::AlignVCenter);
    }
    ShowSelection();
}

void PlacesBar::SetPath(int entry, const QString& path) {
    if (entry >= 0 && entry < Count()) {
        places_[entry].path = path;
        // Updates the one tooltip without a rebuild. item(entry) exists because items mirror
        // places_.
        item(entry)->setToolTip(path);
    }
}

// Compares cleaned paths and skips entries with no path. The first match wins unless a favourite
// also matches. For example, with Desktop at 0 and a favourite for the same folder at 4, the
// result is 4. With no match it returns -1 and clears the selection.
int PlacesBar::SelectFolder(const QString& folder) {
    const QString wanted = QDir::cleanPath(folder);
    int found = -1;
    for (int entry = 0; entry < Count(); ++entry) {
        if (places_[entry].path.isEmpty() || QDir::cleanPath(places_[entry].path) != wanted) {
            continue;
        }
        if (found < 0 || places_[entry].type == PLACE_FAVORITE) {
            found = entry;
        }
        if (places_[entry].type == PLACE_FAVORITE) {
            break;
        }
    }
    Select(found);
    return found;
}

void PlacesBar::Select(int entry) {
    selected_ = entry;
    ShowSelection();
}

void PlacesBar::ShowSelection() {
    const QSignalBlocker quiet(this);
    // Tested against the item count, so an index past the current items clears the selection.
    if (selected_ >= 0 && selected_ < count()) {
        setCurrentRow(selected_);
    } else {
        clearSelection();
        setCurrentRow(-1);
    }
}

bool PlacesBar::AddFavorite(const QString& folder, const QString& filter) {
    if (folder.isEmpty()) {
        return false;
    }
    QString name = QFileInfo(folder).fileName();
    // fileName() is empty for a root such as "/" or a path ending in a slash, so the whole path
    // becomes the name.
    if (name.isEmpty()) {
        name = folder;
    }
    places_.push_back({PLACE_FAVORITE, name, folder, filter});
    // The entry stays in the bar even when saving fails; only the return value reports the
    // failure.
    const bool saved = SaveFavorites();
    Rebuild();
    // Selects the new favourite, the last entry.
    Select(Count() - 1);
    return saved;
}

bool PlacesBar::RenameFavorite(int entry, const QString& name) {
    if (entry < 0 || entry >= Count() || places_[entry].type != PLACE_FAVORITE ||
        name.trimmed().isEmpty()) {
        return false;
    }
    // The trimmed name is stored, so surrounding blanks never reach the registry.
    places_[entry].name = name.trimmed();
    Rebuild();
    return SaveFavorites();
}

bool PlacesBar::DeleteFavorite(int entry) {
    if (entry < 0 || entry >= Count() || places_[entry].type != PLACE_FAVORITE) {
        return false;
    }
    places_.erase(places_.begin() + entry);
    Rebuild();
    return SaveFavorites();
}

// Without a key or a Count value nothing is added. Numbers 1 to Count are read. A number with no
// Path, or an empty one, is skipped without stopping the loop. A missing Name falls back to the
// folder's last component.
void PlacesBar::LoadFavorites() {
    if (favoritesKey_.empty()) {
        return;
    }
    CTavRegistry registry(favoritesKey_.c_str(), HKEY_CURRENT_USER, 0);
    DWORD count = 0;
    if (!registry.GetDwordValue(nullptr, kCountValue, count)) {
        return;
    }
    for (DWORD number = 1; number <= count; ++number) {
        std::u16string name, path, filter;
        if (!registry.GetStringValue(nullptr, ValueName(u"Path", number).c_str(), path) ||
            path.empty()) {
            continue;
        }
        registry.GetStringValue(nullptr, ValueName(u"Name", number).c_str(), name);
        registry.GetStringValue(nullptr, ValueName(u"Filter", number).c_str(), filter);
        const QString folder = FromU16(path.c_str());
        places_.push_back({PLACE_FAVORITE,
                           name.empty() ? QFileInfo(folder).fileName() : FromU16(name.c_str()),
                           folder, FromU16(filter.c_str())});
    }
}

bool PlacesBar::SaveFavorites() const {
    if (favoritesKey_.empty()) {
        return false;
    }
    CTavRegistry registry(favoritesKey_.c_str(), HKEY_CURRENT_USER, 0);
    DWORD stored = 0;
    // The old count tells how many numbered values may be left over from a longer list.
    registry.GetDwordValue(nullptr, kCountValue, stored);
    bool saved = true;
    size_t number = 0;
    for (const Place& place : places_) {
        if (place.type != PLACE_FAVORITE) {
            continue;
        }
        ++number;
        // Favourites are renumbered from 1 in list order, so a deletion closes the gap. The writes
        // come before && saved, so every favourite is still written after an earlier failure.
        saved = registry.WriteStringValue(nullptr, ValueName(u"Name", number).c_str(),
                                          ToU16(place.name).c_str()) &&
                registry.WriteStringValue(nullptr, ValueName(u"Path", number).c_str(),
                                          ToU16(place.path).c_str()) &&
                registry.WriteStringValue(nullptr, ValueName(u"Filter", number).c_str(),
                                          ToU16(place.filter).c_str()) &&
                saved;
    }
    saved = registry.WriteDwordValue(nullptr, kCountValue, static_cast<DWORD>(number)) && saved;
    // Removes numbers the old list used beyond the new count. For example, an old count of 5 and a
    // new one of 3 removes Name4 through Filter5.
    for (size_t stale = number + 1; stale <= stored; ++stale) {
        for (const char16_t* stem : {u"Name", u"Path", u"Filter"}) {
            registry.DeleteValue(nullptr, ValueName(stem, stale).c_str());
        }
    }
    return saved;
}

void PlacesBar::contextMenuEvent(QContextMenuEvent* event) {
    QMenu menu(this);
    QAction* large = menu.addAction(FrameworkText(kLargeIconsText));
    QAction* small = menu.addAction(FrameworkText(kSmallIconsText));
    large->setCheckable(true);
    small->setCheckable(true);
    large->setChecked(large_);
    small->setChecked(!large_);
    // exec blocks until the menu closes and returns null when it is dismissed, which leaves the
    // mode unchanged.
    const QAction* chosen = menu.exec(event->globalPos());
    if (chosen == large || chosen == small) {
        SetLargeIcons(chosen == large);
    }
}

} // namespace atlext
