#pragma once
// The places bar of the file dialog, inside the template's control 20518.
#include "TavAtlTypes.h"

#include <QIcon>
#include <QListWidget>
#include <QString>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace atlext {

struct Place {
    int type;
    QString name;
    QString path;
    QString filter; // favourites only
};

class PlacesBar : public QListWidget {
public:
    // Builds the bar inside `area`; favourites come from (and go to) favoritesKey.
    static PlacesBar* CreateIn(QWidget* area, const std::u16string& favoritesKey);
    // The bar inside the control, or null.
    static PlacesBar* In(QWidget* area);

    std::function<void(int entry, const QString& path)> onClicked;

    void SetRecentFolder(const QString& folder);
    void SetLargeIcons(bool large);
    bool LargeIcons() const { return large_; }
    int Count() const { return static_cast<int>(places_.size()); }
    const Place* At(int entry) const;
    void SetPath(int entry, const QString& path);
    int SelectFolder(const QString& folder);
    void Select(int entry);
    int Selected() const { return selected_; }

    bool AddFavorite(const QString& folder, const QString& filter);
    bool RenameFavorite(int entry, const QString& name);
    bool DeleteFavorite(int entry);
    void ShowSelection();

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    PlacesBar(QWidget* parent, std::u16string favoritesKey);
    void Rebuild();
    // Looked up once per entry type: every rebuild would otherwise load them again.
    QIcon IconOf(int type);
    void LoadFavorites();
    bool SaveFavorites() const;

    std::vector<Place> places_;
    std::map<int, QIcon> icons_;
    std::u16string favoritesKey_;
    int selected_ = -1;
    bool large_ = true;
    bool hasRecent_ = false;
};

} // namespace atlext
