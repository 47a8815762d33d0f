#include "FileListView.h"
#include "TavFileDialog.h"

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

} // namespace

FileListView::FileListView(QWidget* parent)
    : QWidget(parent), model_(new QFileSystemModel(this)), icons_(new QListView(this)),
      details_(new QTreeView(this)), stack_(new QStackedLayout(this)), viewType_(LV_VIEW_DETAILS) {
    model_->setFilter(QDir::AllDirs | QDir::Files | QDir::NoDotAndDotDot | QDir::Drives);
    model_->setNameFilterDisables(false);
    model_->setReadOnly(false);
    stack_->setContentsMargins(0, 0, 0, 0);

    icons_->setModel(model_);
    icons_->setResizeMode(QListView::Adjust);
    icons_->setUniformItemSizes(true);
    icons_->setLayoutMode(QListView::Batched);
    icons_->setEditTriggers(QAbstractItemView::EditKeyPressed);
    details_->setModel(model_);
    details_->setSelectionModel(icons_->selectionModel());
    details_->setRootIsDecorated(false);
    details_->setItemsExpandable(false);
    details_->setUniformRowHeights(true);
    details_->setSortingEnabled(true);
    details_->sortByColumn(kNameColumn, Qt::AscendingOrder);
    details_->setEditTriggers(QAbstractItemView::EditKeyPressed);
    details_->header()->setSectionResizeMode(kNameColumn, QHeaderView::Interactive);
    details_->header()->resizeSection(kNameColumn, 220);
    for (QAbstractItemView* view :
         {static_cast<QAbstractItemView*>(icons_), static_cast<QAbstractItemView*>(details_)}) {
        view->setSelectionMode(QAbstractItemView::SingleSelection);
        view->setSelectionBehavior(QAbstractItemView::SelectRows);
        connect(view, &QAbstractItemView::doubleClicked, this,
                [this](const QModelIndex& index) { Activate(index); });
        view->installEventFilter(
            new EnterFilter(view, [this, view] { Activate(view->currentIndex()); }));
    }
    stack_->addWidget(details_);
    stack_->addWidget(icons_);
    setFocusProxy(details_);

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
    return model_->index(model_->rootPath());
}

void FileListView::SetFolder(const QString& folder) {
    const QModelIndex root = model_->setRootPath(folder);
    icons_->setRootIndex(root);
    details_->setRootIndex(root);
    icons_->selectionModel()->clear();
}

void FileListView::SetPatterns(const QStringList& patterns) {
    model_->setNameFilters(patterns);
}

void FileListView::SetViewType(int viewType) {
    viewType_ = viewType;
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
        const QModelIndex index = model_->index(path);
        if (!index.isValid()) {
            return false;
        }
        icons_->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect |
                                                             QItemSelectionModel::Rows);
        EnsureSelectionVisible();
        CurrentView()->edit(index);
        return true;
    };
    if (select()) {
        return;
    }
    auto* once = new QObject(this);
    connect(model_, &QAbstractItemModel::rowsInserted, once, [select, once] {
        if (select()) {
            once->deleteLater();
        }
    });
}

int FileListView::RowCount() const {
    return model_->rowCount(Root());
}

bool FileListView::RowPath(int row, QString& path, bool& isFolder) const {
    const QModelIndex index = model_->index(row, kNameColumn, Root());
    if (!index.isValid()) {
        return false;
    }
    path = model_->filePath(index);
    isFolder = model_->isDir(index);
    return true;
}

QAbstractItemView* FileListView::CurrentView() const {
    return viewType_ == LV_VIEW_DETAILS ? static_cast<QAbstractItemView*>(details_) : icons_;
}

void FileListView::Activate(const QModelIndex& index) {
    if (!index.isValid() || !onActivated) {
        return;
    }
    onActivated(model_->filePath(index), model_->isDir(index));
}

} // namespace atlext
