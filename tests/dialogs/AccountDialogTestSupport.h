/*
 * Helpers shared by the account dialog tests, written for any service type that supplies Account,
 * AccountMap, a Store with SaveAll, LoadAll and SetCurrent, and kName. kName is a member pointer
 * to the account's name field. The helpers build accounts, replace and read back the stored list,
 * and read the rows and selection of a QTreeWidget in a running dialog.
 */
#pragma once
// Accounts of either service in a private registry, and what the list dialog shows.
#include "DialogDriver.h"
#include "FacebookDialogs.h"
#include "TempConfigHome.h"
#include "TwitterDialogs.h"

#include <QTreeWidget>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using Names = std::vector<std::u16string>;

template <typename Service> typename Service::Account AccountNamed(const std::u16string& name) {
    typename Service::Account account;
    account.*Service::kName = name;
    account.password = u"secret1";
    return account;
}

// Replaces the stored list by accounts with these names (password "secret1").
template <typename Service> void StoreAccounts(const Names& names, int current) {
    typename Service::AccountMap accounts;
    for (size_t key = 0; key < names.size(); ++key) {
        // Keys are positions in names, counting from 0, so current is an index into names.
        accounts.emplace(static_cast<int>(key), AccountNamed<Service>(names[key]));
    }
    // An ASSERT in a void helper returns only from the helper, and the calling test keeps running.
    ASSERT_EQ(Service::Store::SaveAll(accounts), 0);
    Service::Store::SetCurrent(current);
}

template <typename Service> typename Service::AccountMap StoredAccounts() {
    typename Service::AccountMap accounts;
    Service::Store::LoadAll(accounts);
    return accounts;
}

template <typename Service> Names NamesOf(const typename Service::AccountMap& accounts) {
    Names names;
    for (const auto& [key, account] : accounts) {
        names.push_back(account.*Service::kName);
    }
    return names;
}

template <typename Service> Names StoredNames() {
    return NamesOf<Service>(StoredAccounts<Service>());
}

inline Names RowTexts(const DialogUser& user, int listId) {
    Names rows;
    const auto* list = user.ControlAs<QTreeWidget>(listId);
    // Both list readers give an empty list or -1 when ControlAs yields null. Only column 0 is
    // read.
    for (int row = 0; list != nullptr && row < list->topLevelItemCount(); ++row) {
        rows.push_back(list->topLevelItem(row)->text(0).toStdU16String());
    }
    return rows;
}

inline int SelectedRow(const DialogUser& user, int listId) {
    const auto* list = user.ControlAs<QTreeWidget>(listId);
    for (int row = 0; list != nullptr && row < list->topLevelItemCount(); ++row) {
        if (list->topLevelItem(row)->isSelected()) {
            return row;
        }
    }
    return -1;
}
