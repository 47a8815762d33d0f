/*
 * Checks a new password against one service's messages and reads an account dialog's publishing
 * credentials, signing them in with the document publishing client. ApplyNoPublishRule keeps the
 * publishing edits' enabled state in step with the no-publishing check.
 */
#include "NewAccountCredentials.h"

#include "AccountRegistryValues.h"
#include "DocPublishClient.h"
#include "ModuleRecord.h"

namespace {

CHDCWnd* Control(const CHDDialog& dialog, int id) {
    return CHDCWnd::FromHandle(dialog.GetHDlgItem(id));
}

} // namespace

UINT NewPasswordProblem(const std::u16string& password, const std::u16string& repetition,
                        const NewPasswordMessages& messages) {
    // When emptyPassword is 0, an empty password falls through to the next test and gets the
    // too-short message, since 0 is less than 5.
    if (password.empty() && messages.emptyPassword != 0) {
        return messages.emptyPassword;
    }
    // Size counts UTF-16 units, so "abcd" is refused.
    if (password.size() < kMinimumPasswordUnits) {
        return messages.tooShort;
    }
    if (password != repetition) {
        return messages.repetitionDiffers;
    }
    if (!StorableAccountField(password)) {
        return kPasswordNotStorableMessage;
    }
    return 0;
}

bool ReadPublishingCredentials(CHDDialog& dialog, UINT captionId, std::u16string& userId,
                               std::u16string& password) {
    // The check wins over whatever the edits hold: no storability test and no sign-in is made.
    if (CHDCButton::FromHandle(dialog.GetHDlgItem(kNoPublishCheckId))->GetCheck() == BST_CHECKED) {
        userId.clear();
        password.clear();
        return true;
    }
    std::u16string typedUser = Control(dialog, kPublishUserEditId)->GetWindowTextW();
    std::u16string typedPassword = Control(dialog, kPublishPasswordEditId)->GetWindowTextW();
    if (!StorableAccountField(typedUser) || !StorableAccountField(typedPassword)) {
        TavMessageBox(dialog.GetHWnd(), ResourceInstance(), kPublishingNotStorableMessage,
                      captionId, MB_ICONEXCLAMATION, 0);
        Control(dialog, kPublishUserEditId)->SetFocus();
        return false;
    }
    // An empty field skips the service call; its -1 then takes the same refused path as a failed
    // sign-in.
    const int signedIn = typedUser.empty() || typedPassword.empty()
                             ? -1
                             : DocPublishClient().SignIn(typedUser, typedPassword);
    if (signedIn == 0) {
        userId = std::move(typedUser);
        password = std::move(typedPassword);
        return true;
    }
    if (signedIn == kJobCancelled) {
        // The user stopped the check: the dialog stays as it was, without a question.
        Control(dialog, kPublishUserEditId)->SetFocus();
        return false;
    }
    // Cleared before the question, so either answer leaves both outputs empty.
    userId.clear();
    password.clear();
    if (TavMessageBox(dialog.GetHWnd(), ResourceInstance(), kPublishingRefusedQuestion, 0,
                      MB_YESNO | MB_ICONEXCLAMATION, 0) == IDYES) {
        Control(dialog, kPublishUserEditId)->SetFocus();
        return false;
    }
    return true;
}

void ApplyNoPublishRule(const CHDDialog& dialog) {
    // The check is read fresh on each call, so this can run at init and after every click.
    const BOOL enable =
        CHDCButton::FromHandle(dialog.GetHDlgItem(kNoPublishCheckId))->GetCheck() != BST_CHECKED;
    Control(dialog, kPublishUserEditId)->EnableWindow(enable);
    Control(dialog, kPublishPasswordEditId)->EnableWindow(enable);
}
