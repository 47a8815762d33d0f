#pragma once
// Every outside effect of the Facebook flows: the shared ones and the post's own.
#include "ComposeInput.h"
#include "FacebookFlow.h"
#include "FlowServices.h"
#include "GraphResult.h"

#include <map>
#include <string>

struct LaunchCommand;

class FacebookFlowServices : public FlowServices<FacebookFlow> {
public:
    // The compose dialog opened with draft; true when it ended with OK: content is then what
    // to post and draft what the dialog holds, to open it again as the user left it. The
    // dialog may fill in the account's publishing credentials for the rest of the run.
    virtual bool Compose(HWND owner, ComposeInput& draft, FacebookAccount& account,
                         FacebookPostContent& content) = 0;

    // The Graph job starters.
    virtual GraphResult PostFeed(const std::u16string& accessToken,
                                 const std::u16string& message) = 0;
    virtual GraphResult PostPhoto(const std::u16string& accessToken,
                                  const std::u16string& picturePath,
                                  const std::u16string& message) = 0;
    virtual GraphResult GetFields(const std::u16string& accessToken,
                                  std::map<std::u16string, std::u16string>& fields) = 0;

    // "scheme://host[:port]" of the Facebook web site, no path.
    virtual std::u16string WebRoot() = 0;
    // The sign-in window; true with the new access token.
    virtual bool SignInAgain(HWND owner, std::u16string& accessToken) = 0;
    // Replaces the stored account at the index; failures are silent.
    virtual void SaveAccount(const FacebookAccount& account, int index) = 0;
};

// Account choice, password, compose, post (signing in again and posting the same content
// while the token was invalidated by a password change) and the profile page over any set
// of services; the result is true once the compose step is reached.
bool RunPostToFacebook(const LaunchCommand& command, FacebookFlowServices& services);
