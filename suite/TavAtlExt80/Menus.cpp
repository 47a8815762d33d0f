// Menus of the language module as QMenu trees, addressed by handles and command ids.
#include "FrameworkApplication.h"
#include "ModalSessions.h"
#include "TavAtlMenus.h"
#include "TavAtlWindows.h"
#include "TavBL.h"

#include <QAction>
#include <QMenu>
#include <QPointer>
#include <QString>

#include <map>
#include <vector>

using namespace atlext;

namespace {

// Win32-style results: GetMenuItemID gives kPopupItem for a popup or a bad position. The check,
// enable and state calls give kNoItem for an unknown id.
constexpr UINT kPopupItem = static_cast<UINT>(-1);
constexpr DWORD kNoItem = static_cast<DWORD>(-1);

// Every handle, root or popup, maps to its menu. QPointer turns null once the menu is deleted,
// which DestroyMenu uses to prune entries.
std::map<HMENU, QPointer<QMenu>>& Menus() {
    static std::map<HMENU, QPointer<QMenu>> menus;
    return menus;
}

HMENU Register(QMenu* menu) {
    // Handles count up from 1 and are never reused, so 0 stays free to mean no menu.
    static HMENU next = 0;
    Menus()[++next] = menu;
    return next;
}

QMenu* MenuOf(HMENU handle) {
    const auto found = Menus().find(handle);
    return found == Menus().end() ? nullptr : found->second.data();
}

// A linear scan over all handles.
HMENU HandleOf(const QMenu* menu) {
    for (const auto& [handle, registered] : Menus()) {
        if (registered == menu) {
            return handle;
        }
    }
    return 0;
}

// Lines "ID<TAB>text", "POPUP<TAB>text" or "-", nested by leading tabs; '#' comments.
QMenu* ParseMenu(const QString& text) {
    // levels holds the open menus from the root down, and a line's tab depth picks its parent.
    // "POPUP<TAB>File" at depth 0 pushes File as levels[1], and "<TAB>101<TAB>Open" adds Open to
    // File. A later line at depth 0 cuts levels back to the root.
    auto* root = new QMenu();
    std::vector<QMenu*> levels{root};
    for (const QString& rawLine : text.split(QLatin1Char('\n'))) {
        const QString line = rawLine.endsWith(QLatin1Char('\r')) ? rawLine.chopped(1) : rawLine;
        qsizetype depth = 0;
        while (depth < line.size() && line[depth] == QLatin1Char('\t')) {
            ++depth;
        }
        const QString item = line.mid(depth);
        // Blank lines, and lines whose text after the tabs starts with '#', are skipped.
        if (item.trimmed().isEmpty() || item.startsWith(QLatin1Char('#'))) {
            continue;
        }
        // A line may sit at most one level below the last open popup. A deeper one fails the whole
        // menu, and the partial tree is deleted.
        if (depth >= static_cast<qsizetype>(levels.size())) {
            delete root;
            return nullptr;
        }
        levels.resize(static_cast<size_t>(depth) + 1);
        QMenu* parent = levels.back();
        if (item == QLatin1String("-")) {
            parent->addSeparator();
            continue;
        }
        const qsizetype tab = item.indexOf(QLatin1Char('\t'));
        // Without a tab, left(-1) gives the whole item as head, and the label is empty.
        const QString head = item.left(tab);
        const QString label = tab < 0 ? QString() : item.mid(tab + 1);
        if (head == QLatin1String("POPUP")) {
            levels.push_back(parent->addMenu(label));
            continue;
        }
        bool isNumber = false;
        const UINT id = head.toUInt(&isNumber);
        // Zero or a non-number rejects the whole menu; 0 is what GetMenuItemID reports for
        // separators and TrackPopupMenu for no choice.
        if (!isNumber || id == 0) {
            delete root;
            return nullptr;
        }
        parent->addAction(label)->setData(id);
    }
    return root;
}

// Gives every nested popup its own handle, depth first, so GetSubMenu can find it through
// HandleOf.
void RegisterPopups(QMenu* menu) {
    for (QAction* action : menu->actions()) {
        if (QMenu* popup = action->menu()) {
            Register(popup);
            RegisterPopups(popup);
        }
    }
}

// Searches depth first through popups; the first item with the id wins, and a null menu gives
// null.
QAction* FindItem(QMenu* menu, UINT id) {
    if (menu == nullptr) {
        return nullptr;
    }
    for (QAction* action : menu->actions()) {
        if (QMenu* popup = action->menu()) {
            if (QAction* found = FindItem(popup, id)) {
                return found;
            }
        } else if (!action->isSeparator() && action->data().toUInt() == id) {
            return action;
        }
    }
    return nullptr;
}

DWORD StateOf(const QAction& item) {
    return (item.isChecked() ? MF_CHECKED : 0) | (item.isEnabled() ? 0 : MF_GRAYED);
}

} // namespace

HMENU TavLoadMenu(HINSTANCE module, UINT menuId) {
    // Needed before any QMenu is built, since widgets need the application object.
    EnsureFrameworkApplication();
    std::string bytes;
    if (!TavFindResource(module, u"MENU", menuId, bytes)) {
        return 0;
    }
    // Menu resources are read as UTF-8 text.
    QMenu* menu = ParseMenu(QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size())));
    if (menu == nullptr) {
        return 0;
    }
    const HMENU handle = Register(menu);
    RegisterPopups(menu);
    return handle;
}

BOOL DestroyMenu(HMENU handle) {
    QMenu* menu = MenuOf(handle);
    if (menu == nullptr) {
        return FALSE;
    }
    // Popups made with addMenu are children of their parent and go with it. Their QPointers turn
    // null, and the loop drops them along with the root's own entry.
    delete menu;
    // The popups went with it.
    for (auto entry = Menus().begin(); entry != Menus().end();) {
        entry = entry->second.isNull() || entry->first == handle ? Menus().erase(entry) : ++entry;
    }
    return TRUE;
}

HMENU GetSubMenu(HMENU handle, int position) {
    QMenu* menu = MenuOf(handle);
    if (menu == nullptr || position < 0 || position >= menu->actions().size()) {
        return 0;
    }
    QMenu* popup = menu->actions().at(position)->menu();
    return popup == nullptr ? 0 : HandleOf(popup);
}

int GetMenuItemCount(HMENU handle) {
    QMenu* menu = MenuOf(handle);
    return menu == nullptr ? -1 : static_cast<int>(menu->actions().size());
}

UINT GetMenuItemID(HMENU handle, int position) {
    QMenu* menu = MenuOf(handle);
    if (menu == nullptr || position < 0 || position >= menu->actions().size()) {
        return kPopupItem;
    }
    const QAction* item = menu->actions().at(position);
    if (item->menu() != nullptr) {
        return kPopupItem;
    }
    // A separator reports 0; any other item reports the id ParseMenu stored in its data.
    return item->isSeparator() ? 0 : item->data().toUInt();
}

DWORD CheckMenuItem(HMENU handle, UINT id, UINT check) {
    QAction* item = FindItem(MenuOf(handle), id);
    if (item == nullptr) {
        return kNoItem;
    }
    // Only the previous MF_CHECKED bit is returned, as 0 or MF_CHECKED.
    const DWORD before = StateOf(*item) & MF_CHECKED;
    // A QAction takes a checked state only once it is checkable.
    item->setCheckable(true);
    item->setChecked((check & MF_CHECKED) != 0);
    return before;
}

DWORD EnableMenuItem(HMENU handle, UINT id, UINT enable) {
    QAction* item = FindItem(MenuOf(handle), id);
    if (item == nullptr) {
        return kNoItem;
    }
    const DWORD before = StateOf(*item) & MF_GRAYED;
    // Either MF_GRAYED or MF_DISABLED disables the action; the two are not told apart.
    item->setEnabled((enable & (MF_GRAYED | MF_DISABLED)) == 0);
    return before;
}

UINT GetMenuState(HMENU handle, UINT id, UINT) {
    const QAction* item = FindItem(MenuOf(handle), id);
    return item == nullptr ? kNoItem : StateOf(*item);
}

BOOL CheckMenuRadioItem(HMENU handle, UINT first, UINT last, UINT check, UINT) {
    QMenu* menu = MenuOf(handle);
    // Fails without changing anything unless the id to check exists; ids in the range that have no
    // item are skipped.
    if (FindItem(menu, check) == nullptr) {
        return FALSE;
    }
    for (UINT id = first; id <= last; ++id) {
        if (QAction* item = FindItem(menu, id)) {
            item->setCheckable(true);
            item->setChecked(id == check);
        }
    }
    return TRUE;
}

BOOL TrackPopupMenu(HMENU handle, UINT flags, int x, int y, int, HWND owner, const RECT*) {
    QMenu* menu = MenuOf(handle);
    if (menu == nullptr) {
        return FALSE;
    }
    EnsureFrameworkApplication();
    // With a quit pending the menu is not shown at all.
    if (QuitPosted()) {
        return FALSE;
    }
    // The session gets a callback that closes the menu, and lasts until exec returns.
    const ModalSession session([menu] { menu->close(); });
    QAction* chosen = menu->exec(QPoint(x, y));
    // A quit posted while the menu was open turns the choice into 0, as if it had been dismissed.
    const UINT id = chosen == nullptr || QuitPosted() ? 0 : chosen->data().toUInt();
    // With TPM_RETURNCMD the id itself is returned and nothing is sent. Otherwise a choice goes to
    // owner as WM_COMMAND with the id in the low word, and TRUE means something was chosen.
    if (flags & TPM_RETURNCMD) {
        return static_cast<BOOL>(id);
    }
    if (id != 0) {
        SendMessageW(owner, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), 0), 0);
    }
    return id != 0 ? TRUE : FALSE;
}
