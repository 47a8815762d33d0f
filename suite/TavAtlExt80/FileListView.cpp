/*
 * Shows one folder of a QFileSystemModel, filtered by a FilePatternFilter, in either a sortable
 * details tree or a list and icon view stacked together. Both views share the icon view's
 * selection model, so the current row survives a change of view type. Each view turns a double
 * click or Enter into Activate, which reports the path and whether it is a folder through
 * onActivated, and selection changes report the row through onSelection. Indexes handed in and out
 * belong to the filter, and PathOf and IndexOf map them to and from the file model.
 */
#include "FileListView.h"
#include "FilePatternFilter.h"
#include "TavFileDialog.h"

#include <QFileIconProvider>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QListView>
#include <QStackedLayout>
#include <QTreeView>

namespace atlext {
namespace {

constexpr int kNameColumn = 0;

// Opens the current row on Enter, like a double click.
class EnterFilter : public QObject {
public:
    EnterFilter(QObject* parent, std::function<void()> open) : QObject(parent), open_(open) {}

protected:
    // Consumes only Return and Enter, returning true so the view does not also handle the key;
    // every other event passes on.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) {
            return false;
        }
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter) {
            return false;
        }
        open_();
        return true;
    }

private:
    std::function<void()> open_;
};

// Icons by kind (folder, file, link) as Qt's own file dialog shows them; the model's
// default looks up every file's MIME type for a themed icon as it lists the folder. Shared
// and kept for the whole run: a model's gatherer thread may still use it while closing.
QFileIconProvider* FileIcons() {
    static auto* icons = new QFileIconProvider;
    return icons;
}

} // namespace

FileListView::FileListView(QWidget* parent)
    : QWidget(parent), model_(new QFileSystemModel(this)), filter_(new FilePatternFilter(this)),
      icons_(new QListView(this)), details_(new QTreeView(this)), stack_(new QStackedLayout(this)),
      viewType_(LV_VIEW_DETAILS) {
    model_->setIconProvider(FileIcons());
    // Lists folders, files and drives without "." and "..". Not read-only, so an edit started with
    // the edit key or by SelectNewPath renames on disk.
    model_->setFilter(QDir::AllDirs | QDir::Files | QDir::NoDotAndDotDot | QDir::Drives);
    model_->setReadOnly(false);
    filter_->setSourceModel(model_);
    stack_->setContentsMargins(0, 0, 0, 0);

    icons_->setModel(filter_);
    icons_->setResizeMode(QListView::Adjust);
    icons_->setUniformItemSizes(true);
    icons_->setLayoutMode(QListView::Batched);
    icons_->setEditTriggers(QAbstractItemView::EditKeyPressed);
    details_->setModel(filter_);
    // The shared selection model makes selection and current row the same in both views, which is
    // why report and SelectNewPath only use the icon view's model.
    details_->setSelectionModel(icons_->selectionModel());
    details_->setRootIsDecorated(false);
    details_->setItemsExpandable(false);
    details_->setUniformRowHeights(true);
    details_->setSortingEnabled(true);
    details_->sortByColumn(kNameColumn, Qt::AscendingOrder);
    details_->setEditTriggers(QAbstractItemView::EditKeyPressed);
    // The name column starts 220 pixels wide and stays user-resizable.
    details_->header()->setSectionResizeMode(kNameColumn, QHeaderView::Interactive);
    details_->header()->resizeSection(kNameColumn, 220);
    for (QAbstractItemView* view :
         {static_cast<QAbstractItemView*>(icons_), static_cast<QAbstractItemView*>(details_)}) {
        view->setSelectionMode(QAbstractItemView::SingleSelection);
        view->setSelectionBehavior(QAbstractItemView::SelectRows);
        connect(view, &QAbstractItemView::doubleClicked, this,
                [this](const QModelIndex& index) { Activate(index); });
        // The filter is parented to its view, so it lives as long as the view does.
        view->installEventFilter(
            new EnterFilter(view, [this, view] { Activate(view->currentIndex()); }));
    }
    // Details is added first, matching the starting view type LV_VIEW_DETAILS.
    stack_->addWidget(details_);
    stack_->addWidget(icons_);
    setFocusProxy(details_);

    // With no current row it reports -1 and false, since an invalid index is never selected.
    const auto report = [this] {
        if (!onSelection) {
            return;
        }
        const QModelIndex current = icons_->selectionModel()->currentIndex();
        const bool selected = icons_->selectionModel()->isSelected(current);
        onSelection(current.isValid() ? current.row() : -1, selected);
    };
    connect(icons_->selectionModel(), &QItemSelectionModel::selectionChanged, this, report);
    connect(icons_->selectionModel(), &QItemSelectionModel::currentChanged, this, report);
}

QModelIndex FileListView::Root() const {
    return IndexOf(model_->rootPath());
}

void FileListView::SetFolder(const QString& folder) {
    // setRootPath returns the folder's model index, which is mapped into the filter for both
    // views. The selection is cleared so a row from the previous folder is not carried over.
    const QModelIndex root = filter_->mapFromSource(model_->setRootPath(folder));
    icons_->setRootIndex(root);
    details_->setRootIndex(root);
    icons_->selectionModel()->clear();
}

void FileListView::SetPatterns(const QStringList& patterns) {
    filter_->SetPatterns(patterns);
}

void FileListView::SetViewType(int viewType) {
    viewType_ = viewType;
    // Details just switches the stack. The other types use the list view: large icons at 64 pixels
    // on a 128 x 104 grid, icons at 32 on 96 x 72, and anything else at 16 pixels in list mode
    // without a grid. Focus moves with the visible view.
    if (viewType == LV_VIEW_DETAILS) {
        stack_->setCurrentWidget(details_);
        setFocusProxy(details_);
        EnsureSelectionVisible();
        return;
    }
    const bool iconMode = viewType == LV_VIEW_ICON || viewType == LV_VIEW_LARGEICON;
    const int side = viewType == LV_VIEW_LARGEICON ? 64 : iconMode ? 32 : 16;
    icons_->setViewMode(iconMode ? QListView::IconMode : QListView::ListMode);
    icons_->setFlow(iconMode ? QListView::LeftToRight : QListView::TopToBottom);
    icons_->setWrapping(true);
    icons_->setIconSize(QSize(side, side));
    icons_->setGridSize(iconMode ? QSize(side + 64, side + 40) : QSize());
    icons_->setWordWrap(iconMode);
    icons_->setMovement(QListView::Static);
    stack_->setCurrentWidget(icons_);
    setFocusProxy(icons_);
    EnsureSelectionVisible();
}

// Sorts the underlying file model by the column and order that the details header shows.
void FileListView::Resort() {
    const QHeaderView* header = details_->header();
    model_->sort(header->sortIndicatorSection(), header->sortIndicatorOrder());
}

void FileListView::EnsureSelectionVisible() {
    const QModelIndex current = icons_->selectionModel()->currentIndex();
    if (current.isValid()) {
        CurrentView()->scrollTo(current);
    }
}

void FileListView::SelectNewPath(const QString& path) {
    // The model may learn of the folder only from its watcher, after this call.
    const auto select = [this, path] {
        const QModelIndex index = IndexOf(path);
        if (!index.isValid()) {
            return false;
        }
        icons_->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect |
                                                             QItemSelectionModel::Rows);
        EnsureSelectionVisible();
        // Starts editing the name in the visible view so the new entry can be renamed at once.
        CurrentView()->edit(index);
        return true;
    };
    if (select()) {
        return;
    }
    // If the row is not there yet, a helper object holds a connection that retries on each
    // insertion; deleting it after the first success ends the connection.
    auto* once = new QObject(this);
    connect(filter_, &QAbstractItemModel::rowsInserted, once, [select, once] {
        if (select()) {
            once->deleteLater();
        }
    });
}

int FileListView::RowCount() const {
    return filter_->rowCount(Root());
}

// The row counts within the current folder in filtered order; out of range returns false and
// leaves path and isFolder untouched.
bool FileListView::RowPath(int row, QString& path, bool& isFolder) const {
    const QModelIndex index = filter_->index(row, kNameColumn, Root());
    if (!index.isValid()) {
        return false;
    }
    path = PathOf(index, isFolder);
    return true;
}

QAbstractItemModel* FileListView::ViewModel() const {
    return filter_;
}

QModelIndex FileListView::IndexOf(const QString& path) const {
    return filter_->mapFromSource(model_->index(path));
}

QString FileListView::PathOf(const QModelIndex& index, bool& isFolder) const {
    const QModelIndex file = filter_->mapToSource(index);
    isFolder = model_->isDir(file);
    return model_->filePath(file);
}

// Any type other than details means the list view.
QAbstractItemView* FileListView::CurrentView() const {
    return viewType_ == LV_VIEW_DETAILS ? static_cast<QAbstractItemView*>(details_) : icons_;
}

void FileListView::Activate(const QModelIndex& index) {
    // Ignores an invalid index, such as Enter with no current row, and does nothing while no
    // callback is set.
    if (!index.isValid() || !onActivated) {
        return;
    }
    bool isFolder = false;
    const QString path = PathOf(index, isFolder);
    onActivated(path, isFolder);
}

} // namespace atlext
