/*
 * Implements the account list dialog. OnInitDialog loads the service's accounts into accounts_, a
 * map whose keys 0..n-1 match the list rows, and loads current_, the key of the current account.
 * Every action changes that map or current_ and then calls Refresh. Refresh rebuilds the rows from
 * the map, keeps the selected row number and lets UpdateButtons enable the buttons that apply.
 * List notifications reach the actions through HandleMessage, and button clicks through
 * HandleMessage and OnButton. Nothing reaches the service's store until OnOK passes it the whole
 * map and the current key.
 */
#include "AccountListDialog.h"

#include "AccountEditDialog.h"
#include "CenterOnCursorMonitor.h"
#include "ModuleRecord.h"
#include "NaturalCompare.h"
#include "RunNewAccountDialog.h"
#include "TavIMM.h"
#include "TextFormat.h"

#include <algorithm>
#include <iterator>
#include <utility>
#include <vector>

namespace {

// Once the map holds this many accounts, Add shows a message and adds nothing.
constexpr int kMaxAccounts = 30;
constexpr int kNameColumnWidth = 320;
constexpr UINT kAccountImages = 10005;
constexpr int kAccountImageSize = 16;
constexpr COLORREF kAccountImagesMask = 0xFFFFFE;
// These are image indexes into the loaded image list: one for the current account's row and one
// for every other row.
constexpr int kCurrentImage = 0;
constexpr UINT kCurrentName = 61140;
constexpr int kOtherImage = 1;
constexpr UINT kTooManyAccountsMessage = 133;
constexpr UINT kDeleteQuestion = 10021;
constexpr UINT kNotSavedMessage = 61104;
// The current account's column: marked by a check and a bold row, not by the image alone,
// whose colour a selected row hides.
constexpr UINT kCurrentColumnHeader = 61120;
constexpr int kCurrentColumn = 1;
constexpr char16_t kCurrentMark[] = u"\u2713";

// Each entry pairs a member of the service's button-id table with the bitmap loaded onto that
// button in OnInitDialog.
struct ButtonBitmap {
    int AccountListButtons::*button;
    UINT bitmap;
};
constexpr ButtonBitmap kButtonBitmaps[] = {
    {&AccountListButtons::add, 10006},    {&AccountListButtons::edit, 10007},
    {&AccountListButtons::remove, 10008}, {&AccountListButtons::setCurrent, 10035},
    {&AccountListButtons::up, 10036},     {&AccountListButtons::down, 10037}};

} // namespace

template <typename Service>
AccountListDialog<Service>::AccountListDialog(HWND parent)
    : ProgramDialog(Service::kAccountList, parent) {}

template <typename Service> BOOL AccountListDialog<Service>::OnInitDialog() {
    ProgramDialog::OnInitDialog();
    if (QimStart(GetHWnd()) == 0) {
        QimStartInt(GetHWnd());
    }
    Service::LoadAccounts(accounts_);
    // current_ is a key into accounts_; Refresh marks the row whose key equals it.
    current_ = Service::CurrentAtOpen();

    list_.Attach(GetHDlgItem(Service::kAccountListControl));
    const std::u16string header =
        TavLoadResourceString(ResourceInstance(), Service::kAccountColumnHeader);
    list_.InsertColumn(0, header.c_str(), LVCFMT_LEFT, kNameColumnWidth, -1);
    const std::u16string currentHeader =
        TavLoadResourceString(ResourceInstance(), kCurrentColumnHeader);
    list_.InsertColumn(kCurrentColumn, currentHeader.c_str(), LVCFMT_CENTER, -1, -1);
    list_.SetImageList(LVSIL_SMALL, ResourceInstance(), kAccountImages, kAccountImageSize,
                       kAccountImageSize, kAccountImagesMask);
    // With full-row select, a click anywhere in a row selects it.
    list_.SetExtendedStyle(list_.GetExtendedStyle() | LVS_EX_FULLROWSELECT);
    for (const ButtonBitmap& entry : kButtonBitmaps) {
        CHDCBitmapButton::FromHandle(GetHDlgItem(Service::kAccountListButtons.*entry.button))
            ->LoadBitMap(ResourceInstance(), entry.bitmap);
    }
    list_.SetFocus();
    Refresh();
    CenterOnCursorMonitor(GetHWnd());
    return TRUE;
}

template <typename Service>
bool AccountListDialog<Service>::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam,
                                               LRESULT& result) {
    // For the account list: a double-click makes the selected account current, a changed item
    // refreshes the buttons, and a column click sorts by name. Those three return result 1 as
    // handled, and any other code is left unhandled.
    if (message == WM_NOTIFY && static_cast<int>(wParam) == Service::kAccountListControl) {
        switch (reinterpret_cast<const NMHDR*>(lParam)->code) {
        case NM_DBLCLK:
            SetCurrent();
            break;
        case LVN_ITEMCHANGED:
            UpdateButtons();
            break;
        case LVN_COLUMNCLICK:
            Sort();
            break;
        default:
            return false;
        }
        result = 1;
        return true;
    }
    // Only the six account buttons are taken here. OnButton returns false for any other id, and
    // that click is then left unhandled.
    if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED && OnButton(LOWORD(wParam))) {
        result = 0;
        return true;
    }
    return false;
}

template <typename Service> bool AccountListDialog<Service>::OnButton(int id) {
    constexpr AccountListButtons buttons = Service::kAccountListButtons;
    if (id == buttons.add) {
        Add();
    } else if (id == buttons.edit) {
        Edit();
    } else if (id == buttons.remove) {
        Delete();
    } else if (id == buttons.setCurrent) {
        SetCurrent();
    } else if (id == buttons.up) {
        MoveUp();
    } else if (id == buttons.down) {
        MoveDown();
    } else {
        return false;
    }
    return true;
}

template <typename Service> void AccountListDialog<Service>::Refresh() {
    // The selected row is read before the rows are deleted, so the same row number can be selected
    // again after the rebuild.
    int selected = SelectedRow();
    list_.DeleteAllItems();
    const std::u16string currentName = TavLoadResourceString(ResourceInstance(), kCurrentName);
    for (const auto& [key, account] : accounts_) {
        // Each row's item data is its key. Row numbers equal keys because the map is walked in key
        // order and every item is appended at the end.
        const int row = list_.InsertItem(LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM, list_.GetItemCount(),
                                         (account.*Service::kName).c_str(), 0, 0,
                                         key == current_ ? kCurrentImage : kOtherImage, key);
        // A check and bold mark it; a screen reader hears it as the row's description.
        if (key == current_) {
            list_.SetItemText(row, kCurrentColumn, kCurrentMark);
            list_.SetItemBold(row, TRUE);
            list_.SetItemDescription(row, currentName.c_str());
        }
    }
    const int rows = list_.GetItemCount();
    // This keeps the selection in range. With no selection, the first row is chosen. A row past
    // the end moves to the new last row: after the last of three rows is deleted, 2 becomes 1.
    // With no rows, the selection becomes or stays -1.
    if (rows > 0 && selected < 0) {
        selected = 0;
    } else if (selected >= rows) {
        selected = rows - 1;
    }
    list_.SetCurSel(selected);
    UpdateButtons();
}

template <typename Service> void AccountListDialog<Service>::UpdateButtons() {
    constexpr AccountListButtons buttons = Service::kAccountListButtons;
    const int rows = list_.GetItemCount();
    const int selected = SelectedRow();
    const BOOL onRow = rows > 0 && selected >= 0;
    Item(buttons.add).EnableWindow(TRUE);
    Item(buttons.edit).EnableWindow(onRow);
    Item(buttons.remove).EnableWindow(onRow);
    // The current account cannot be made current again.
    Item(buttons.setCurrent).EnableWindow(onRow && selected != current_);
    // Up is disabled on the first row and Down on the last. With no selection (-1), Down stays
    // enabled while there are rows, and MoveDown then does nothing.
    Item(buttons.up).EnableWindow(rows > 0 && selected > 0);
    Item(buttons.down).EnableWindow(rows > 0 && selected < rows - 1);
}

template <typename Service> int AccountListDialog<Service>::SelectedRow() const {
    return list_.GetNextItem(-1, LVNI_SELECTED);
}

template <typename Service> void AccountListDialog<Service>::Add() {
    if (accounts_.size() >= static_cast<size_t>(kMaxAccounts)) {
        const std::u16string text =
            FormatText(TavLoadResourceString(ResourceInstance(), kTooManyAccountsMessage),
                       {int64_t{kMaxAccounts}});
        const std::u16string caption =
            Service::kTooManyAccountsCaption == 0
                ? std::u16string()
                : TavLoadResourceString(ResourceInstance(), Service::kTooManyAccountsCaption);
        // An empty caption is passed as nullptr rather than as an empty string.
        TavMessageBox(GetHWnd(), text.c_str(), caption.empty() ? nullptr : caption.c_str(),
                      MB_ICONEXCLAMATION, 0);
        return;
    }
    typename Service::Account account;
    // The new-account dialog fills account; cancelling it adds nothing.
    if (!RunNewAccountDialog(HWND{}, account)) {
        return;
    }
    // The new key is one past the largest. With keys 0..n-1 that is n, so the account lands on the
    // bottom row.
    const int key = accounts_.empty() ? 0 : accounts_.rbegin()->first + 1;
    // The name is made unique before insertion, so it is checked only against the other accounts.
    account.*Service::kName = UniqueName(account.*Service::kName);
    accounts_.emplace(key, std::move(account));
    Refresh();
}

template <typename Service> void AccountListDialog<Service>::Edit() {
    const int selected = SelectedRow();
    // The row number is used as the key; with no selection (-1) nothing is found.
    const auto entry = accounts_.find(selected);
    if (entry == accounts_.end()) {
        return;
    }
    AccountEditDialog<Service> dialog(entry->second);
    if (dialog.DoModal() != IDOK) {
        return;
    }
    entry->second = dialog.EditedAccount();
    // The edited account's own name never makes it a duplicate of itself.
    std::u16string& name = entry->second.*Service::kName;
    const std::u16string kept = std::move(name);
    // Clearing the stored name stops this entry from matching the candidate. For example, with
    // accounts "A" and a second one renamed "A", the second becomes "A(1)".
    name.clear();
    name = UniqueName(kept);
    Refresh();
}

template <typename Service> void AccountListDialog<Service>::Delete() {
    const int selected = SelectedRow();
    if (selected < 0 || accounts_.find(selected) == accounts_.end()) {
        return;
    }
    if (TavMessageBox(GetHWnd(), ResourceInstance(), kDeleteQuestion,
                      Service::kDeleteAccountCaption, MB_YESNO | MB_ICONEXCLAMATION, 0) != IDYES) {
        return;
    }
    // current_ moves down one when an earlier row is deleted, or when the current account is
    // itself the last row. The new value is CurrentAfterDelete of current_ - 1: -1 when the only
    // account, which was current, is deleted. When the current account is deleted from anywhere
    // else, current_ stays and now names the account that takes over its key.
    const int lastRow = list_.GetItemCount() - 1;
    if (selected < current_ || (selected == current_ && selected == lastRow)) {
        current_ = Service::CurrentAfterDelete(current_ - 1);
    }
    // Later accounts move down one key so that keys stay 0..n-1.
    AccountMap renumbered;
    for (auto& [key, account] : accounts_) {
        if (key != selected) {
            // For example, deleting key 1 from keys 0,1,2,3 gives new keys 0,1,2 for old keys
            // 0,2,3.
            renumbered.emplace(key < selected ? key : key - 1, std::move(account));
        }
    }
    accounts_ = std::move(renumbered);
    Refresh();
}

template <typename Service> void AccountListDialog<Service>::SetCurrent() {
    const int selected = SelectedRow();
    if (accounts_.find(selected) == accounts_.end()) {
        return;
    }
    // Refresh moves the check, bold text and image to the newly current row.
    current_ = selected;
    Refresh();
}

template <typename Service> void AccountListDialog<Service>::MoveUp() {
    const int selected = SelectedRow();
    if (selected <= 0) {
        return;
    }
    // The selection is set to the moved row before Refresh, because Refresh keeps whatever row is
    // selected when it starts.
    SwapWithNext(selected - 1);
    list_.SetCurSel(selected - 1);
    Refresh();
    list_.SetFocus();
}

template <typename Service> void AccountListDialog<Service>::MoveDown() {
    const int selected = SelectedRow();
    // There is nothing to move with no selection or on the last row.
    if (selected < 0 || selected >= list_.GetItemCount() - 1) {
        return;
    }
    SwapWithNext(selected);
    list_.SetCurSel(selected + 1);
    Refresh();
    list_.SetFocus();
}

// Swaps the accounts of key and key + 1; the current mark moves with its account.
template <typename Service> void AccountListDialog<Service>::SwapWithNext(int key) {
    const auto first = accounts_.find(key);
    const auto second = accounts_.find(key + 1);
    if (first == accounts_.end() || second == accounts_.end()) {
        return;
    }
    std::swap(first->second, second->second);
    if (current_ == key) {
        current_ = key + 1;
    } else if (current_ == key + 1) {
        current_ = key;
    }
}

template <typename Service> void AccountListDialog<Service>::Sort() {
    // The map's entries are moved into (old key, account) pairs so they can be sorted by name. The
    // moved-from map is cleared below.
    std::vector<std::pair<int, typename Service::Account>> sorted(
        std::make_move_iterator(accounts_.begin()), std::make_move_iterator(accounts_.end()));
    // Stable: equal names (x and X) keep their key order.
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) {
        return CompareNaturalNoCase(a.second.*Service::kName, b.second.*Service::kName) < 0;
    });
    accounts_.clear();
    int newCurrent = current_;
    // Positions in sorted order become the new keys. The pair whose old key equals current_ gives
    // current_ its new key; with no match, such as -1, current_ is kept.
    for (int position = 0; position < static_cast<int>(sorted.size()); ++position) {
        if (sorted[position].first == current_) {
            newCurrent = position;
        }
        accounts_.emplace(position, std::move(sorted[position].second));
    }
    current_ = newCurrent;
    Refresh();
}

// One pass in key order, as the list has always named accounts: with "A(1)" before "A",
// adding "A" gives "A(1)" again.
template <typename Service>
std::u16string AccountListDialog<Service>::UniqueName(const std::u16string& name) const {
    // An empty name takes the service's default account name as its base.
    const std::u16string base =
        name.empty() ? TavLoadResourceString(ResourceInstance(), Service::kDefaultAccountName)
                     : name;
    std::u16string candidate = base;
    int suffix = 1;
    // Each name equal to the current candidate raises the suffix and changes the candidate, and
    // the pass never starts over. With "A" before "A(1)" in key order, adding "A" goes from A to
    // A(1) to A(2).
    for (const auto& [key, account] : accounts_) {
        if (account.*Service::kName == candidate) {
            const std::string digits = std::to_string(suffix++);
            // The suffix is made of ASCII digits, widened one char at a time to UTF-16.
            candidate = base + u"(" + std::u16string(digits.begin(), digits.end()) + u")";
        }
    }
    return candidate;
}

template <typename Service> void AccountListDialog<Service>::OnOK() {
    // Closing as if saved would lose every change without a word; the user may try again
    // or cancel. A refused current key (none left) keeps the stored one.
    if (!Service::SaveAccounts(accounts_, current_)) {
        TavMessageBox(GetHWnd(), ResourceInstance(), kNotSavedMessage, 0, MB_ICONEXCLAMATION, 0);
        return;
    }
    EndDialog(IDOK);
}

// The members are defined only in this file, so only these two services can use the list dialog.
template class AccountListDialog<TwitterDialogs>;
template class AccountListDialog<FacebookDialogs>;
