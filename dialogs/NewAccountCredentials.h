#pragma once
// The part that the new-account dialogs of both services share, and that the account edit
// dialogs reuse: the local password with its repetition, the document publishing
// credentials checked with the service, and the controls that hold them.
#include "SecretInputLanguage.h"
#include "TavAtlExt.h"

#include <string>

// Controls of that part, the same in every account dialog.
inline constexpr int kPasswordEditId = 10023;
inline constexpr int kPasswordRepeatEditId = 10024;
inline constexpr int kSkipPromptCheckId = 10031;
inline constexpr int kPublishUserEditId = 10032;
inline constexpr int kPublishPasswordEditId = 10033;
inline constexpr int kNoPublishCheckId = 10034;

// Message string ids of one service's password rules; 0 for emptyPassword lets an empty
// password count as too short.
struct NewPasswordMessages {
    UINT emptyPassword;
    UINT tooShort;
    UINT repetitionDiffers;
};

inline constexpr int kMinimumPasswordUnits = 5;
// Typed texts that an account record cannot hold (AccountRecordField.h).
inline constexpr UINT kPasswordNotStorableMessage = 61101;
inline constexpr UINT kPublishingNotStorableMessage = 61102;
// Asks whether to correct refused or incomplete publishing credentials (Yes/No).
inline constexpr UINT kPublishingRefusedQuestion = 10004;

// The message that refuses a new password and its repetition, checked in this order:
// empty, too short, repetition differs, not storable; 0 when the password is accepted.
UINT NewPasswordProblem(const std::u16string& password, const std::u16string& repetition,
                        const NewPasswordMessages& messages);

// The publishing credentials of an account dialog at OK. With the no-publishing check on,
// both become empty. Otherwise they are the two edits' texts, checked with the publishing
// service; when one is empty or the service refuses them both become empty and the user is
// asked whether to correct them: Yes focuses the user id edit and gives false (the dialog
// stays open), No gives true with empty credentials. Texts an account record cannot hold
// are refused with their message before the service is asked (false). A check the user
// cancelled in the wait window gives false with nothing asked or changed.
// captionId: 0 for the default caption.
bool ReadPublishingCredentials(CHDDialog& dialog, UINT captionId, std::u16string& userId,
                               std::u16string& password);

// Enables the publishing edits exactly when the no-publishing check is off.
void ApplyNoPublishRule(const CHDDialog& dialog);
