/*
 * Sorts the chosen patterns into three kinds once, when they are set, so that a name gets set and
 * suffix tests before any regular expression. The proxy calls that test for each non-folder row of
 * the file system model and hands sorting back to that model.
 */
#include "FilePatternFilter.h"

#include <QFileSystemModel>

namespace atlext {
namespace {

// Only "*." followed by a tail free of *, ? and [ qualifies: "*.png" and "*.tar.gz" do, "*.p?g"
// and "*." do not.
bool IsPlainSuffixPattern(const QString& pattern) {
    if (!pattern.startsWith(QLatin1String("*.")) || pattern.size() < 3) {
        return false;
    }
    for (qsizetype i = 1; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        if (c == QLatin1Char('*') || c == QLatin1Char('?') || c == QLatin1Char('[')) {
            return false;
        }
    }
    return true;
}

} // namespace

FilePatterns::FilePatterns(const QStringList& patterns) {
    for (const QString& pattern : patterns) {
        if (!IsPlainSuffixPattern(pattern)) {
            others_.push_back(QRegularExpression::fromWildcard(pattern, Qt::CaseInsensitive));
        } else if (pattern.indexOf(QLatin1Char('.'), 2) < 0) {
            // With no second dot, "*.PNG" is stored as the set key ".png".
            extensions_.insert(pattern.mid(1).toLower());
        } else {
            // "*.tar.gz" is kept as ".tar.gz" and tested with a case-insensitive endsWith.
            longSuffixes_ << pattern.mid(1);
        }
    }
}

bool FilePatterns::Matches(const QString& name) const {
    if (extensions_.isEmpty() && longSuffixes_.isEmpty() && others_.empty()) {
        return true;
    }
    // Only the text from the last dot is looked up, so "a.b.PNG" tests ".png"; a name without a
    // dot skips the set.
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot >= 0 && extensions_.contains(name.sliced(dot).toLower())) {
        return true;
    }
    for (const QString& suffix : longSuffixes_) {
        if (name.endsWith(suffix, Qt::CaseInsensitive)) {
            return true;
        }
    }
    for (const QRegularExpression& other : others_) {
        if (other.match(name).hasMatch()) {
            return true;
        }
    }
    return false;
}

void FilePatternFilter::SetPatterns(const QStringList& patterns) {
    patterns_ = FilePatterns(patterns);
    invalidateFilter();
}

void FilePatternFilter::sort(int column, Qt::SortOrder order) {
    // The file system model sorts folders first and names naturally; this keeps its order.
    sourceModel()->sort(column, order);
}

bool FilePatternFilter::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const {
    const auto* files = static_cast<const QFileSystemModel*>(sourceModel());
    const QModelIndex index = files->index(sourceRow, 0, sourceParent);
    return files->isDir(index) || patterns_.Matches(files->fileName(index));
}

} // namespace atlext
