#pragma once
// A service's account list: add, edit, delete, reorder and sort the accounts and choose the
// current one. The dialog works on its own copy; only OK writes the whole list and then the
// current account to the service's store, and Cancel leaves the store as it was.
#include "FacebookDialogs.h"
#include "ProgramDialog.h"
#include "TwitterDialogs.h"

template <typename Service> class AccountListDialog : public ProgramDialog {
public:
    using AccountMap = typename Service::AccountMap;

    // parent: the host window when there is one, else 0.
    explicit AccountListDialog(HWND parent);

    // The accounts as the dialog shows them (keys 0..n-1, row r shows key r) and the key of
    // the current account (-1 for none).
    const AccountMap& Accounts() const { return accounts_; }
    int Current() const { return current_; }

    BOOL OnInitDialog() override;
    void OnOK() override;

protected:
    bool HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

private:
    bool OnButton(int id);
    void Refresh();
    void UpdateButtons();
    int SelectedRow() const;
    void Add();
    void Edit();
    void Delete();
    void SetCurrent();
    void MoveUp();
    void MoveDown();
    void SwapWithNext(int key);
    void Sort();
    std::u16string UniqueName(const std::u16string& name) const;

    CHDCImageListListCtrl list_;
    AccountMap accounts_;
    int current_ = 0;
};

using TwitterAccountListDialog = AccountListDialog<TwitterDialogs>;
using FacebookAccountListDialog = AccountListDialog<FacebookDialogs>;
