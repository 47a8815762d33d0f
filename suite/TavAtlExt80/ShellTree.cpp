#include "ShellTree.h"

#include <QFileSystemModel>
#include <QHeaderView>

namespace atlext {

ShellTree::ShellTree(QWidget* parent) : QTreeView(parent), model_(new QFileSystemModel(this)) {
    model_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    model_->setReadOnly(true);
    setModel(model_);
    setHeaderHidden(true);
    for (int column = 1; column < model_->columnCount(); ++column) {
        hideColumn(column);
    }
    setSelectionMode(QAbstractItemView::SingleSelection);
    setDragDropMode(QAbstractItemView::NoDragDrop);
    const auto choose = [this](const QModelIndex& index) {
        if (onChosen && index.isValid()) {
            onChosen(model_->filePath(index));
        }
    };
    connect(this, &QTreeView::clicked, this, choose);
    connect(this, &QTreeView::activated, this, choose);
}

void ShellTree::ShowFolder(const QString& folder) {
    // The model reads folders only once the tree is first filled.
    if (model_->rootPath().isEmpty()) {
        model_->setRootPath(QStringLiteral("/"));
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
    return model_->filePath(currentIndex());
}

} // namespace atlext
