#pragma once
// The Twitter flows' services over the real dialogs, store, job starters and shell.
#include "SuiteFlowServices.h"
#include "TwitterFlowServices.h"

struct TwitterDialogs;

class SuiteTwitterFlowServices : public SuiteFlowServices<TwitterDialogs, TwitterFlowServices> {
public:
    bool Compose(HWND owner, ComposeInput& draft, TwitterAccount& account,
                 std::u16string& status) override;
    int PostStatus(const TwitterAccount& account, const std::u16string& status) override;
    int FetchProfileUrl(const TwitterAccount& account, std::u16string& url) override;
    std::u16string HomePageUrl() override;
};
