/*
 * Declares the real Facebook services. The shared calls come from SuiteFlowServices over
 * FacebookDialogs. This class adds the Facebook post flow's compose, Graph calls, web root,
 * sign-in and save.
 */
#pragma once
// The Facebook flows' services over the real dialogs, store, Graph job starters and shell.
#include "FacebookFlowServices.h"
#include "SuiteFlowServices.h"

// Named here only as the template argument; its definition is needed where SuiteFlowServices is
// instantiated.
struct FacebookDialogs;

class SuiteFacebookFlowServices : public SuiteFlowServices<FacebookDialogs, FacebookFlowServices> {
public:
    bool Compose(HWND owner, ComposeInput& draft, FacebookAccount& account,
                 FacebookPostContent& content) override;
    GraphResult PostFeed(const std::u16string& accessToken, const std::u16string& message) override;
    GraphResult PostPhoto(const std::u16string& accessToken, const std::u16string& picturePath,
                          const std::u16string& message) override;
    GraphResult GetFields(const std::u16string& accessToken,
                          std::map<std::u16string, std::u16string>& fields) override;
    std::u16string WebRoot() override;
    bool SignInAgain(HWND owner, std::u16string& accessToken) override;
    void SaveAccount(const FacebookAccount& account, int index) override;
};
