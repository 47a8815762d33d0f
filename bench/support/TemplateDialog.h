#pragma once
// The floors' dialog: a template file loaded as a QDialog with the same loader set-up as
// the dialog framework (no Designer plugins). Header only: the floors link Qt, the rest of
// the support library does not.
#include <QCoreApplication>
#include <QDialog>
#include <QFile>
#include <QUiLoader>

#include <memory>

// Null when the file cannot be read or holds no dialog.
inline std::unique_ptr<QDialog> LoadTemplateDialog(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return nullptr;
    }
    const QStringList libraryPaths = QCoreApplication::libraryPaths();
    QCoreApplication::setLibraryPaths({});
    QUiLoader loader;
    QCoreApplication::setLibraryPaths(libraryPaths);
    return std::unique_ptr<QDialog>(qobject_cast<QDialog*>(loader.load(&file)));
}
