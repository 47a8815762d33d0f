#include "ShellTree.h"

#include <QFileSystemModel>
#include <QHeaderView>

namespace atlext {

ShellTree::ShellTree(QWidget* parent) : QTreeView(parent) {
    setHeaderHidden(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setDragDropMode(QAbstractItemView::NoDragDrop);
    const auto choose = [this](const QModelIndex& index) {
        if (onChosen && model_ && index.isValid()) {
            onChosen(model_->filePath(index));
        }
    };
    connect(this, &QTreeView::clicked, this, choose);
    connect(this, &QTreeView::activated, this, choose);
}

void ShellTree::ShowFolder(const QString& folder) {
    // Made when the tree is first shown: a file system model starts a thread of its own,
    // and the tree is hidden unless the user asked for it.
    if (!model_) {
        model_ = new QFileSystemModel(this);
        model_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
        model_->setReadOnly(true);
        model_->setRootPath(QStringLiteral("/"));
        setModel(model_);
        for (int column = 1; column < model_->columnCount(); ++column) {
            hideColumn(column);
        }
    }
    const QModelIndex index = model_->index(folder);
    if (!index.isValid()) {
        return;
    }
    for (QModelIndex parent = index.parent(); parent.isValid(); parent = parent.parent()) {
        expand(parent);
    }
    setCurrentIndex(index);
    scrollTo(index);
}

QString ShellTree::SelectedFolder() const {
    return model_ ? model_->filePath(currentIndex()) : QString();
}

} // namespace atlext
