#pragma once
// Records each shared effect of a flow as a line and answers from scripted values; a
// service's own fake derives from it for the post's calls.
#include "FacebookFlowServices.h"
#include "TavAtlTypes.h"
#include "TestText.h"
#include "TwitterFlowServices.h"

#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

inline const HWND kHostWindow = 0x4200001;

// The field holding the name an account shows in lists, and that name.
inline std::u16string& NameField(TwitterAccount& account) {
    return account.screenName;
}
inline std::u16string& NameField(FacebookAccount& account) {
    return account.email;
}
inline std::string NameOf(const TwitterAccount& account) {
    return Narrow(account.screenName);
}
inline std::string NameOf(const FacebookAccount& account) {
    return Narrow(account.email);
}

template <typename Account>
Account MakeAccount(const char* name, const char16_t* password, bool skipPrompt) {
    Account account;
    NameField(account) = Widen(name);
    account.password = password;
    account.skipPasswordPrompt = skipPrompt;
    return account;
}

using Calls = std::vector<std::string>;

// Typed tests run for both services, named after them.
using BothServices = testing::Types<TwitterFlow, FacebookFlow>;
struct ServiceNames {
    template <typename Flow> static std::string GetName(int) {
        return std::is_same_v<Flow, TwitterFlow> ? "Twitter" : "Facebook";
    }
};

template <typename Interface> class RecordingFlowServices : public Interface {
public:
    using Account = typename Interface::Account;

    bool IsLiveWindow(HWND window) override { return hostAlive && window == kHostWindow; }
    int CurrentAccountIndex() override { return current; }
    int LoadAccount(int index, Account& account) override {
        Record("Load " + std::to_string(index));
        const auto found = stored.find(index);
        if (found == stored.end()) {
            if (listUnreadable) {
                return kFlowAccountsUnreadable;
            }
            return stored.empty() ? kFlowStepFailed : kFlowAccountGone;
        }
        account = found->second;
        return 0;
    }
    int StoreNewAccount(const Account& account) override {
        Record("StoreNew " + NameOf(account));
        return newIndex;
    }
    int ShowBox(HWND owner, const FlowBox& box, const std::u16string& replyText) override {
        Record("Message " + std::to_string(box.textId) +
               (box.followedByReply ? "+" + Narrow(replyText) : "") + Owner(owner));
        const int answer = answers.empty() ? IDNO : answers.front();
        if (!answers.empty()) {
            answers.pop_front();
        }
        return answer;
    }
    void ShowAccountList(HWND owner) override { Record("AccountList" + Owner(owner)); }
    bool CreateAccount(HWND owner, Account& account) override {
        Record("CreateAccount" + Owner(owner));
        if (!createdAccount) {
            return false;
        }
        account = *createdAccount;
        return true;
    }
    bool AskPassword(HWND owner, std::u16string& typed) override {
        Record("Password" + Owner(owner));
        if (typedPasswords.empty()) {
            return false;
        }
        typed = typedPasswords.front();
        typedPasswords.pop_front();
        return true;
    }
    void OpenInBrowser(const std::u16string& url) override { Record("Open " + Narrow(url)); }

    std::map<int, Account> stored;
    // The stored list cannot be read: no account is found, whatever `stored` holds.
    bool listUnreadable = false;
    int current = 0;
    bool hostAlive = true;
    std::deque<int> answers;
    std::optional<Account> createdAccount;
    int newIndex = 0;
    std::deque<std::u16string> typedPasswords;
    Calls calls;

protected:
    void Record(const std::string& call) { calls.push_back(call); }
    // A compose dialog opened with the draft: its message, its picture after "+", and
    // "as left" when it shows what the user left after a post that did not go out.
    static std::string Draft(const ComposeInput& draft) {
        return Narrow(draft.message) + (draft.picture.empty() ? "" : " +" + Narrow(draft.picture)) +
               (draft.messageAsLeft ? " as left" : "");
    }
    static std::string Owner(HWND owner) { return owner == kHostWindow ? " (host)" : " (none)"; }
};
