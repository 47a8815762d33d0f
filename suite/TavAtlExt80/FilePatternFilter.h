#pragma once
// The file type filter of the file list: which files the chosen patterns show. Folders
// always pass. Qt's own name filters run a regular expression per pattern and file on
// every fill and sort; "*.ext", by far the most common pattern, needs only a suffix test.
#include <QRegularExpression>
#include <QSet>
#include <QSortFilterProxyModel>
#include <QStringList>

#include <vector>

namespace atlext {

// Wildcard patterns ("*.png", "a?c*"), matched without regard to case as the user
// expects of file types.
class FilePatterns {
public:
    explicit FilePatterns(const QStringList& patterns = {});
    // No patterns: every name matches.
    bool Matches(const QString& name) const;

private:
    QSet<QString> extensions_; // ".png" of "*.png", in lower case
    QStringList longSuffixes_; // ".tar.gz" of "*.tar.gz"
    std::vector<QRegularExpression> others_;
};

// Between the file system model and the views: hides the files the patterns do not
// match and leaves the order (and its sorting) to the file system model.
class FilePatternFilter : public QSortFilterProxyModel {
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

    void SetPatterns(const QStringList& patterns);
    void sort(int column, Qt::SortOrder order) override;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    FilePatterns patterns_;
};

} // namespace atlext
