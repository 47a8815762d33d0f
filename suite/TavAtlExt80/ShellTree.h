#pragma once
// The folder tree of the file dialog (control 20513, made at dialog start).
#include <QTreeView>

#include <functional>

class QFileSystemModel;

namespace atlext {

class ShellTree : public QTreeView {
public:
    explicit ShellTree(QWidget* parent);

    // The user chose a folder.
    std::function<void(const QString& folder)> onChosen;

    void ShowFolder(const QString& folder);
    QString SelectedFolder() const;

private:
    QFileSystemModel* model_ = nullptr;
};

} // namespace atlext
