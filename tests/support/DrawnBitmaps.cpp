#include "DrawnBitmaps.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QHeaderView>
#include <QIcon>
#include <QStyle>
#include <QTreeView>
#include <QWidget>

namespace {

QString NameOf(const QWidget* widget) {
    return widget->objectName().isEmpty() ? QString::fromLatin1(widget->metaObject()->className())
                                          : widget->objectName();
}

// Takes the pixmap as the styles do: the icon asked at the size shown and the ratio of the
// window it is drawn into.
void Check(const QIcon& icon, QSize size, qreal ratio, const QString& where, DrawnBitmaps& found) {
    const QPixmap drawn = icon.pixmap(size, ratio);
    if (drawn.isNull()) {
        return;
    }
    ++found.shown;
    if (drawn.devicePixelRatio() < ratio || drawn.width() < size.width() * ratio) {
        found.scaledUp.append(QStringLiteral("%1: %2x%3 at ratio %4")
                                  .arg(where)
                                  .arg(drawn.width())
                                  .arg(drawn.height())
                                  .arg(drawn.devicePixelRatio()));
    }
}

// The rows the view shows: those under its root, and under every expanded row of a tree.
void CheckRows(const QAbstractItemView* view, const QModelIndex& parent, qreal ratio,
               DrawnBitmaps& found) {
    const QAbstractItemModel* model = view->model();
    QSize size = view->iconSize();
    if (!size.isValid()) {
        const int side = view->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, view);
        size = QSize(side, side);
    }
    for (int row = 0; row < model->rowCount(parent); ++row) {
        for (int column = 0; column < model->columnCount(parent); ++column) {
            const QModelIndex index = model->index(row, column, parent);
            const QVariant decoration = index.data(Qt::DecorationRole);
            if (decoration.canConvert<QIcon>()) {
                Check(decoration.value<QIcon>(), size, ratio,
                      QStringLiteral("%1 row %2").arg(NameOf(view)).arg(row), found);
            }
        }
        const auto* tree = qobject_cast<const QTreeView*>(view);
        const QModelIndex first = model->index(row, 0, parent);
        if (tree && tree->isExpanded(first)) {
            CheckRows(view, first, ratio, found);
        }
    }
}

} // namespace

DrawnBitmaps BitmapsOf(const QWidget* window) {
    DrawnBitmaps found;
    const qreal ratio = window->devicePixelRatioF();
    for (const QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        if (button->isVisibleTo(window) && !button->icon().isNull()) {
            Check(button->icon(), button->iconSize(), ratio, NameOf(button), found);
        }
    }
    for (const QAbstractItemView* view : window->findChildren<QAbstractItemView*>()) {
        // A header shows no rows of its own, only those of its view's model.
        if (view->isVisibleTo(window) && view->model() && !qobject_cast<const QHeaderView*>(view)) {
            CheckRows(view, view->rootIndex(), ratio, found);
        }
    }
    return found;
}
