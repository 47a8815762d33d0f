/*
 * Connects each template control's Qt signals to its dialog. DialogState::Command receives
 * WM_COMMAND codes for buttons, edits and combo boxes. DialogState::Notify receives NMLISTVIEW
 * records for tree-widget lists. The lambdas capture the DialogState by reference and use the
 * widget as connection context, so a connection lives only as long as its widget. The dialog
 * object must outlive the widgets it wires.
 */
#include "ControlSignals.h"
#include "DialogState.h"
#include "EditWidgets.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QHeaderView>
#include <QItemSelection>
#include <QShortcutEvent>
#include <QTreeWidget>

#include <set>

namespace atlext {
namespace {

// selection.indexes() yields one index per column. The set collapses these to one entry per
// top-level row, so a row selected across 3 columns is reported once.
std::set<int> Rows(const QItemSelection& selection) {
    std::set<int> rows;
    for (const QModelIndex& index : selection.indexes()) {
        if (!index.parent().isValid()) {
            rows.insert(index.row());
        }
    }
    return rows;
}

NMLISTVIEW ListRecord(UINT code, int item, int subItem) {
    // The record is zero-initialised; Notify fills in the sender fields of hdr.
    NMLISTVIEW record{};
    record.hdr.code = code;
    record.iItem = item;
    record.iSubItem = subItem;
    return record;
}

void WireList(DialogState& dialog, int id, QTreeWidget* list) {
    QObject::connect(list, &QTreeWidget::itemDoubleClicked, list,
                     [&dialog, id, list](QTreeWidgetItem* item, int column) {
                         NMLISTVIEW record =
                             ListRecord(NM_DBLCLK, list->indexOfTopLevelItem(item), column);
                         dialog.Notify(id, record);
                     });
    // One notification per row that lost and per row that gained the selection.
    QObject::connect(
        list->selectionModel(), &QItemSelectionModel::selectionChanged, list,
        [&dialog, id](const QItemSelection& selected, const QItemSelection& deselected) {
            // Rows that lost the selection are reported before rows that gained it, so a handler
            // sees the old row leave first.
            for (int row : Rows(deselected)) {
                NMLISTVIEW record = ListRecord(LVN_ITEMCHANGED, row, 0);
                record.uOldState = LVIS_SELECTED;
                record.uChanged = LVIF_STATE;
                dialog.Notify(id, record);
            }
            for (int row : Rows(selected)) {
                NMLISTVIEW record = ListRecord(LVN_ITEMCHANGED, row, 0);
                record.uNewState = LVIS_SELECTED;
                record.uChanged = LVIF_STATE;
                dialog.Notify(id, record);
            }
        });
    // Without clickable sections, sectionClicked never fires and column clicks send nothing.
    list->header()->setSectionsClickable(true);
    QObject::connect(list->header(), &QHeaderView::sectionClicked, list, [&dialog, id](int column) {
        // The item is -1 because the click is on the header, not on a row.
        NMLISTVIEW record = ListRecord(LVN_COLUMNCLICK, -1, column);
        dialog.Notify(id, record);
    });
}

// A button's access key clicks it at once, as the key's own message does. Qt clicks it only
// after showing it pressed for a moment, and a Return typed meanwhile ended the dialog with OK
// before the click arrived (Alt+S, Return in an accounts list kept the old current account).
class AccessKeyClicksAtOnce : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Ambiguous shortcuts, where several buttons share a key, are left to Qt's own handling.
        if (event->type() != QEvent::Shortcut ||
            static_cast<QShortcutEvent*>(event)->isAmbiguous()) {
            return false;
        }
        auto* button = static_cast<QAbstractButton*>(watched);
        // A checkable button takes focus the way a mouse click would give it, provided it accepts
        // click focus.
        if (button->isCheckable() && (button->focusPolicy() & Qt::ClickFocus)) {
            button->setFocus(Qt::ShortcutFocusReason);
        }
        // click() emits clicked synchronously, so BN_CLICKED reaches the dialog before any further
        // key is handled.
        button->click();
        // Consuming the event keeps Qt's delayed click from following, so the button is clicked
        // only once.
        return true;
    }
};

} // namespace

void WireControl(DialogState& dialog, int id, QWidget* control) {
    const auto command = [&dialog, id](WORD code) { dialog.Command(id, code); };
    if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        QObject::connect(button, &QAbstractButton::clicked, button,
                         [command] { command(BN_CLICKED); });
        // The filter is parented to the button and goes away with it.
        button->installEventFilter(new AccessKeyClicksAtOnce(button));
    } else if (auto* line = dynamic_cast<NotifyingLineEdit*>(control)) {
        // The edit receives the same command callback for any codes it sends itself.
        line->notify = command;
        QObject::connect(line, &QLineEdit::textChanged, line, [command] { command(EN_CHANGE); });
    } else if (auto* text = dynamic_cast<NotifyingPlainTextEdit*>(control)) {
        text->notify = command;
        QObject::connect(text, &QPlainTextEdit::textChanged, text,
                         [command] { command(EN_CHANGE); });
    } else if (auto* combo = qobject_cast<QComboBox*>(control)) {
        // This signal also fires on programmatic changes; the combo box wrapper blocks signals to
        // avoid sending CBN_SELCHANGE then.
        QObject::connect(combo, &QComboBox::currentIndexChanged, combo,
                         [command] { command(CBN_SELCHANGE); });
        QObject::connect(combo, &QComboBox::editTextChanged, combo,
                         [command] { command(CBN_EDITCHANGE); });
    } else if (auto* list = qobject_cast<QTreeWidget*>(control)) {
        WireList(dialog, id, list);
    }
}

} // namespace atlext
