/*
 * Publishes a document chosen in a compose dialog and appends its link to the message edit. The
 * combo holds either the entry that stands for the host's document or browsed paths; InsertLink
 * maps that entry back to currentDocument_. InsertLink then checks the file, takes credentials
 * from the shared strings or a sign-in dialog, publishes, and may shorten the link before
 * appending it. The credentials are references to strings the caller owns, so a kept sign-in
 * outlives this object.
 */
#include "DocumentLinkInsertion.h"

#include "AttachmentFileDialog.h"
#include "ModuleRecord.h"
#include "PublishSignInDialog.h"

#include <DocPublishClient.h>
#include <TextRules.h>
#include <TwitterJobStarters.h>
#include <UserFile.h>

#include <TavBL.h>

namespace {

constexpr UINT kCurrentDocumentString = 10015;
constexpr UINT kSignInFailedString = 10019;
constexpr UINT kDocumentMissingString = 61107;
constexpr UINT kNotPublishedString = 61108;
constexpr UINT kBrowseBitmap = 9999;
// Links up to this long go into a tweet as they are.
constexpr size_t kLongestUnshortenedLink = 20;
constexpr char16_t kOpenDocumentHelpTopic[] = u"/file/open/open.htm";

std::u16string LoadString(UINT id) {
    return TavLoadResourceString(ResourceInstance(), id);
}

} // namespace

DocumentLinkInsertion::DocumentLinkInsertion(CTavDialogEx& dialog, const DocumentLinkTraits& traits,
                                             std::u16string currentDocument,
                                             std::u16string& publishUserId,
                                             std::u16string& publishPassword)
    : dialog_(dialog), traits_(traits), currentDocument_(std::move(currentDocument)),
      publishUserId_(publishUserId), publishPassword_(publishPassword) {}

CHDCWnd& DocumentLinkInsertion::Control(int id) const {
    return *CHDCWnd::FromHandle(dialog_.GetHDlgItem(id));
}

void DocumentLinkInsertion::OnInitDialog() {
    CHDCBitmapButton::FromHandle(dialog_.GetHDlgItem(traits_.browseButton))
        ->LoadBitMap(ResourceInstance(), kBrowseBitmap);
}

void DocumentLinkInsertion::LoadDocumentCombo() {
    CHDCComboBox& combo = *CHDCComboBox::FromHandle(dialog_.GetHDlgItem(traits_.documentCombo));
    // A later load must not add the entry again.
    if (currentDocument_.empty() || combo.GetCount() > 0) {
        return;
    }
    combo.AddString(LoadString(kCurrentDocumentString).c_str());
    // This selects the current-document entry at index 0.
    combo.SetCurSel(0);
}

// Only button clicks are claimed. Any other notification, even from these two buttons, returns
// false so the caller keeps looking.
bool DocumentLinkInsertion::OnCommand(WPARAM wParam) {
    if (HIWORD(wParam) != BN_CLICKED) {
        return false;
    }
    if (LOWORD(wParam) == traits_.browseButton) {
        BrowseForDocument();
        return true;
    }
    if (LOWORD(wParam) == traits_.insertLinkButton) {
        InsertLink();
        return true;
    }
    return false;
}

void DocumentLinkInsertion::BrowseForDocument() {
    // Without the full suite package its own document types cannot be opened, so they are
    // not offered.
    const UINT filter = traits_.filterFollowsPackage && !TavCheckTavsuitePackage()
                            ? kAttachDocumentFilterWithoutSuite
                            : kAttachDocumentFilter;
    // The reduced filter is used only when filterFollowsPackage is set and the suite package check
    // fails; otherwise the full filter is offered.
    AttachmentFileDialog dialog(filter, kAttachOpenDocumentTitle);
    dialog.SetHelpTopic(kOpenDocumentHelpTopic);
    if (dialog.DoModal() != IDOK) {
        return;
    }
    CHDCComboBox& combo = *CHDCComboBox::FromHandle(dialog_.GetHDlgItem(traits_.documentCombo));
    // Each browse adds the path again, so picking the same file twice lists it twice; the index
    // AddString returns is selected.
    combo.SetCurSel(combo.AddString(dialog.GetPathName().GetString()));
}

void DocumentLinkInsertion::Warn(UINT message) {
    TavMessageBox(dialog_.GetHWnd(), ResourceInstance(), message, 0, MB_OK | MB_ICONEXCLAMATION, 0);
}

bool DocumentLinkInsertion::InsertLink() {
    std::u16string path = Control(traits_.documentCombo).GetWindowTextW();
    // The combo's text is compared with the loaded entry string. A match stands for the host's
    // document; any other text is taken as a path.
    if (path == LoadString(kCurrentDocumentString)) {
        path = currentDocument_;
    }
    // Nothing to publish: said before any sign-in is asked for.
    uint64_t size = 0;
    if (!ReadableFileSize(path, size)) {
        Warn(kDocumentMissingString);
        return false;
    }
    // The work is done on copies, so a failed sign-in leaves the shared credentials untouched;
    // they change only in AskForCredentials.
    std::u16string userId = publishUserId_;
    std::u16string password = publishPassword_;
    // If either stored field is empty, a fresh sign-in is asked for; both must be present to skip
    // it.
    if ((userId.empty() || password.empty()) && !AskForCredentials(userId, password)) {
        return false;
    }
    // Any non-zero result is a failure. kJobCancelled means the user stopped the job, so no
    // warning is shown.
    if (const int published = DocPublishClient().PublishDocument(userId, password, path);
        published != 0) {
        if (published != kJobCancelled) {
            Warn(kNotPublishedString);
        }
        return false;
    }
    // A link that cannot be shortened is inserted long; one whose shortening the user
    // cancelled is not inserted.
    if (traits_.shortensLongLinks && path.size() > kLongestUnshortenedLink &&
        ShortenUrl(path, path) == kJobCancelled) {
        // Example: with shortening on, a text of 45 units goes to ShortenUrl and one of 20 does
        // not. Only kJobCancelled stops the insert; other results go on to append path as
        // ShortenUrl left it.
        return false;
    }
    // The text goes on a new line after whatever the edit already holds.
    AppendOnNewLine(*CHDCEdit::FromHandle(dialog_.GetHDlgItem(traits_.messageEdit)), path.c_str());
    return true;
}

bool DocumentLinkInsertion::AskForCredentials(std::u16string& userId, std::u16string& password) {
    // The help topic is set through a static setter before the sign-in dialog is built.
    PublishSignInDialog::SetHelpTopic(traits_.signInHelpTopic);
    PublishSignInDialog signIn;
    if (signIn.DoModal() != IDOK) {
        return false;
    }
    // The typed account is checked with the service here, so a refused sign-in is reported before
    // any publish is tried.
    if (const int signedIn = DocPublishClient().SignIn(signIn.userId.str(), signIn.password.str());
        signedIn != 0) {
        if (signedIn != kJobCancelled) {
            Warn(kSignInFailedString);
        }
        return false;
    }
    userId = signIn.userId.str();
    password = signIn.password.str();
    // The typed credentials are stored only after a successful sign-in and only when the service
    // keeps them; otherwise the next insert asks again.
    if (traits_.keepsTypedCredentials) {
        publishUserId_ = userId;
        publishPassword_ = password;
    }
    return true;
}
