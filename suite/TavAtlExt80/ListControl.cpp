// The report list wrapper over a QTreeWidget of top-level rows.
#include "BitmapData.h"
#include "ControlAccess.h"
#include "HandleRegistry.h"
#include "TavAtlControls.h"
#include "TavBL.h"

#include <QColor>
#include <QFont>
#include <QHeaderView>
#include <QIcon>
#include <QSignalBlocker>
#include <QTreeWidget>

#include <algorithm>

using namespace atlext;

namespace {

// Each tree keeps the wrapper's state in dynamic properties. These hold the image list as a
// QVariantList of icons, the extended style bits, and whether any column has been inserted.
constexpr char kImagesProperty[] = "tavImageList";
constexpr char kStyleProperty[] = "tavListStyle";
constexpr char kColumnsProperty[] = "tavHasColumns";

QTreeWidget* Tree(HWND window) {
    return qobject_cast<QTreeWidget*>(WidgetOf(window));
}

// Null for an unknown window or an index outside 0..count-1, which each item method treats as
// failure.
QTreeWidgetItem* Row(HWND window, int item) {
    QTreeWidget* tree = Tree(window);
    return tree && item >= 0 && item < tree->topLevelItemCount() ? tree->topLevelItem(item)
                                                                 : nullptr;
}

// An index outside the stored list, or a tree with no list yet, gives an empty icon instead of
// failing.
QIcon Image(const QTreeWidget* tree, int index) {
    const QVariantList images = tree->property(kImagesProperty).toList();
    return index >= 0 && index < images.size() ? images.at(index).value<QIcon>() : QIcon();
}

// Only the low two bits choose; any other value, LVCFMT_LEFT included, aligns left, and all are
// vertically centred.
Qt::Alignment Alignment(int format) {
    switch (format & 3) {
    case LVCFMT_RIGHT:
        return Qt::AlignRight | Qt::AlignVCenter;
    case LVCFMT_CENTER:
        return Qt::AlignCenter;
    default:
        return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

// Moves the texts of every column from `column` on one place to the right.
void OpenColumn(QTreeWidget* tree, int column) {
    // Each column from the new last one down to column + 1 takes the texts of the one before it;
    // then column is blanked in every row. Inserting at 1 into A|B gives A|empty|B. The header
    // text at column is left for the caller.
    const int last = tree->columnCount();
    tree->setColumnCount(last + 1);
    QTreeWidgetItem* header = tree->headerItem();
    for (int c = last; c > column; --c) {
        header->setText(c, header->text(c - 1));
        for (int row = 0; row < tree->topLevelItemCount(); ++row) {
            tree->topLevelItem(row)->setText(c, tree->topLevelItem(row)->text(c - 1));
        }
    }
    for (int row = 0; row < tree->topLevelItemCount(); ++row) {
        tree->topLevelItem(row)->setText(column, QString());
    }
}

} // namespace

CHDCImageListListCtrl* CHDCImageListListCtrl::FromHandle(HWND window) {
    return KeptWrapper(window, &WindowEntry::list);
}

int CHDCImageListListCtrl::InsertColumn(int column, const char16_t* heading, int format, int width,
                                        int) {
    QTreeWidget* tree = Tree(m_hWnd);
    if (!tree || column < 0) {
        return -1;
    }
    // A template's list starts with Qt's placeholder column until the first insertion.
    const bool first = !tree->property(kColumnsProperty).toBool();
    tree->setProperty(kColumnsProperty, true);
    if (first) {
        tree->setColumnCount(1);
        column = 0;
    } else {
        // A position past the end appends: with three columns, asking for 7 inserts at 3 and
        // returns 3.
        column = std::min(column, tree->columnCount());
        OpenColumn(tree, column);
    }
    tree->headerItem()->setText(column, FromU16(heading));
    tree->headerItem()->setTextAlignment(column, Alignment(format));
    // A negative width sizes the column to its heading and current contents.
    if (width >= 0) {
        tree->setColumnWidth(column, width);
    } else {
        tree->resizeColumnToContents(column);
    }
    return column;
}

BOOL CHDCImageListListCtrl::SetImageList(int type, HINSTANCE module, UINT bitmapId, int cx, int cy,
                                         COLORREF maskColor) {
    QTreeWidget* tree = Tree(m_hWnd);
    if (!tree || type != LVSIL_SMALL || cx <= 0 || cy <= 0) {
        return FALSE;
    }
    // COLORREF keeps red in the low byte, then green, then blue, hence the shifts.
    const QColor transparent(maskColor & 0xFF, (maskColor >> 8) & 0xFF, (maskColor >> 16) & 0xFF);
    // The bitmap is cut into cx by cy cells. No cells fails and leaves any earlier list in place.
    // Rows already inserted keep their icons, since icons are only looked up in InsertItem.
    const QList<QIcon> cells = ModuleBitmapCells(module, bitmapId, QSize(cx, cy), transparent);
    if (cells.isEmpty()) {
        return FALSE;
    }
    QVariantList images;
    for (const QIcon& cell : cells) {
        images.append(cell);
    }
    tree->setProperty(kImagesProperty, images);
    tree->setIconSize(QSize(cx, cy));
    return TRUE;
}

DWORD CHDCImageListListCtrl::GetExtendedStyle() const {
    const QTreeWidget* tree = Tree(m_hWnd);
    return tree ? tree->property(kStyleProperty).toUInt() : 0;
}

DWORD CHDCImageListListCtrl::SetExtendedStyle(DWORD style) {
    QTreeWidget* tree = Tree(m_hWnd);
    if (!tree) {
        return 0;
    }
    const DWORD previous = tree->property(kStyleProperty).toUInt();
    tree->setProperty(kStyleProperty, static_cast<uint>(style));
    // Only LVS_EX_FULLROWSELECT changes behaviour; the other bits are stored so GetExtendedStyle
    // returns what was set.
    tree->setAllColumnsShowFocus((style & LVS_EX_FULLROWSELECT) != 0);
    tree->setSelectionBehavior(style & LVS_EX_FULLROWSELECT ? QAbstractItemView::SelectRows
                                                            : QAbstractItemView::SelectItems);
    return previous;
}

// Like the Win32 control, emptying the list reports no selection changes.
BOOL CHDCImageListListCtrl::DeleteAllItems() {
    QTreeWidget* tree = Tree(m_hWnd);
    if (!tree) {
        return FALSE;
    }
    // The blocker lives to the end of the function, so selection signals raised by clear() are
    // dropped.
    const QSignalBlocker blocker(tree->selectionModel());
    tree->clear();
    return TRUE;
}

int CHDCImageListListCtrl::InsertItem(int item, const char16_t* text, int image) {
    // Text and image only: the item data is stored as 0 and no state is applied.
    return InsertItem(LVIF_TEXT | LVIF_IMAGE, item, text, 0, 0, image, 0);
}

int CHDCImageListListCtrl::InsertItem(UINT mask, int item, const char16_t* text, UINT state,
                                      UINT stateMask, int image, LPARAM data) {
    QTreeWidget* tree = Tree(m_hWnd);
    if (!tree || item < 0) {
        return -1;
    }
    // An index past the end appends, and the returned row is where the item actually went.
    const int row = std::min(item, tree->topLevelItemCount());
    auto* entry = new QTreeWidgetItem();
    if (mask & LVIF_TEXT) {
        entry->setText(0, FromU16(text));
    }
    if (mask & LVIF_IMAGE) {
        entry->setIcon(0, Image(tree, image));
    }
    // The caller's data lives in column 0 under Qt::UserRole, as 0 without LVIF_PARAM, and
    // GetItemData reads it back.
    entry->setData(0, Qt::UserRole, QVariant::fromValue<qlonglong>(mask & LVIF_PARAM ? data : 0));
    tree->insertTopLevelItem(row, entry);
    // Selected only when LVIS_SELECTED is in both state and stateMask, and only once the item is
    // in the tree.
    if ((mask & LVIF_STATE) && (stateMask & state & LVIS_SELECTED)) {
        entry->setSelected(true);
    }
    return row;
}

BOOL CHDCImageListListCtrl::SetItemText(int item, int subItem, const char16_t* text) {
    QTreeWidgetItem* row = Row(m_hWnd, item);
    // Sub-items are columns, so text for a column not yet inserted is refused.
    if (!row || subItem < 0 || subItem >= row->treeWidget()->columnCount()) {
        return FALSE;
    }
    row->setText(subItem, FromU16(text));
    return TRUE;
}

BOOL CHDCImageListListCtrl::SetItemDescription(int item, const char16_t* description) {
    QTreeWidgetItem* row = Row(m_hWnd, item);
    if (!row) {
        return FALSE;
    }
    const QString text = FromU16(description);
    for (int column = 0; column < row->treeWidget()->columnCount(); ++column) {
        // An empty description removes the role from each column rather than storing an empty
        // string.
        row->setData(column, Qt::AccessibleDescriptionRole, text.isEmpty() ? QVariant() : text);
    }
    return TRUE;
}

std::u16string CHDCImageListListCtrl::GetItemText(int item, int subItem) const {
    const QTreeWidgetItem* row = Row(m_hWnd, item);
    return row && subItem >= 0 ? ToU16(row->text(subItem)) : std::u16string();
}

BOOL CHDCImageListListCtrl::SetItemBold(int item, BOOL bold) {
    QTreeWidgetItem* row = Row(m_hWnd, item);
    if (!row) {
        return FALSE;
    }
    for (int column = 0; column < row->treeWidget()->columnCount(); ++column) {
        // Starts from the tree's font each time, so unbolding returns the row to the tree's font.
        QFont font = row->treeWidget()->font();
        font.setBold(bold != FALSE);
        row->setFont(column, font);
    }
    return TRUE;
}

LPARAM CHDCImageListListCtrl::GetItemData(int item) const {
    const QTreeWidgetItem* row = Row(m_hWnd, item);
    return row ? static_cast<LPARAM>(row->data(0, Qt::UserRole).toLongLong()) : 0;
}

int CHDCImageListListCtrl::GetItemCount() const {
    const QTreeWidget* tree = Tree(m_hWnd);
    return tree ? tree->topLevelItemCount() : 0;
}

int CHDCImageListListCtrl::GetNextItem(int start, UINT flags) const {
    const QTreeWidget* tree = Tree(m_hWnd);
    if (!tree) {
        return -1;
    }
    // The search starts just after start, and start -1 gives row 0. With LVNI_SELECTED and only
    // row 2 of rows 0..3 selected, start -1 gives 2 and start 2 gives -1. Without it the next row
    // is returned.
    for (int row = std::max(start + 1, 0); row < tree->topLevelItemCount(); ++row) {
        if (!(flags & LVNI_SELECTED) || tree->topLevelItem(row)->isSelected()) {
            return row;
        }
    }
    return -1;
}

BOOL CHDCImageListListCtrl::SetCurSel(int item) {
    QTreeWidget* tree = Tree(m_hWnd);
    if (!tree) {
        return FALSE;
    }
    QTreeWidgetItem* row = Row(m_hWnd, item);
    // -1 clears the selection; any other index outside the list fails and leaves the selection as
    // it was.
    if (!row && item != -1) {
        return FALSE;
    }
    // Cleared first, so only the given row stays selected even where the tree allows several.
    tree->clearSelection();
    if (row) {
        tree->setCurrentItem(row);
        row->setSelected(true);
    }
    return TRUE;
}
