#pragma once
// Adds a Facebook account: the sign-in window gives the account's access token, and the
// e-mail address that Graph answers for it becomes the account's name. The rest is the
// shared new-account part.
#include "FacebookDialogs.h"
#include "NewAccountDialog.h"

#include <string_view>

class FacebookNewAccountDialog : public NewAccountDialog<FacebookDialogs> {
public:
    // No parent from the account list; the host window from the post flow.
    explicit FacebookNewAccountDialog(HWND parent);

    // Account() after IDOK also holds the e-mail address and the access token.

protected:
    bool OnSignInCommand(WORD id, WORD code) override;
    bool SignedIn() const override { return !account_.email.empty(); }

private:
    void SignIn();
};

// The message for a sign-in window that ended without a token (its failureKind); 0 for none.
UINT SignInFailureMessage(int failureKind);

// Whether the "email" value a fields query left can name the account: not empty (the query
// failed), not Graph's placeholder for a missing member, and storable in an account record.
bool IsUsableAccountEmail(std::u16string_view email);
