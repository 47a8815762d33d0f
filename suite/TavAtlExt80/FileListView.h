#pragma once
// The file list of the file dialog: the folder's files on Qt's file-system model, shown
// as large icons, icons, a list or details (one selection shared by all four).
#include <QStringList>
#include <QWidget>

#include <functional>

class QAbstractItemModel;
class QFileSystemModel;
class QListView;
class QModelIndex;
class QStackedLayout;
class QTreeView;
class QAbstractItemView;

namespace atlext {

class FilePatternFilter;

class FileListView : public QWidget {
public:
    explicit FileListView(QWidget* parent);

    // Called when a row is opened (double click, Enter).
    std::function<void(const QString& path, bool isFolder)> onActivated;
    // Called when the current or selected rows changed; row is the current row.
    std::function<void(int row, bool selected)> onSelection;

    void SetFolder(const QString& folder);
    void SetPatterns(const QStringList& patterns);
    // LV_VIEW_* values.
    void SetViewType(int viewType);
    int ViewType() const { return viewType_; }
    void Resort();
    void EnsureSelectionVisible();
    // Selects a folder just made, once the model shows it, and starts renaming it.
    void SelectNewPath(const QString& path);

    int RowCount() const;
    bool RowPath(int row, QString& path, bool& isFolder) const;
    QAbstractItemView* CurrentView() const;
    // What the views show (the filtered files), for other views of the same folder.
    QAbstractItemModel* ViewModel() const;
    QModelIndex IndexOf(const QString& path) const;
    QString PathOf(const QModelIndex& index, bool& isFolder) const;

private:
    QModelIndex Root() const;
    void Activate(const QModelIndex& index);

    QFileSystemModel* model_;
    FilePatternFilter* filter_;
    QListView* icons_;
    QTreeView* details_;
    QStackedLayout* stack_;
    int viewType_;
};

} // namespace atlext
