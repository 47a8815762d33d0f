#pragma once
// The document combo, its browse button and the insert-link command that both compose
// dialogs share: the chosen document is published and its link appended to the message.
#include "DocumentLinkTraits.h"

#include <TavAtlExt.h>

#include <string>

class DocumentLinkInsertion {
public:
    // currentDocument: the host's document from the launch command (may be empty).
    // publishUserId, publishPassword: the account's, which the compose dialog keeps.
    DocumentLinkInsertion(CTavDialogEx& dialog, const DocumentLinkTraits& traits,
                          std::u16string currentDocument, std::u16string& publishUserId,
                          std::u16string& publishPassword);

    // From the compose dialog's OnInitDialog: the browse button's bitmap.
    void OnInitDialog();
    // The load direction of the compose dialog's data exchange: the entry that stands for
    // the current document, selected, when there is one (once).
    void LoadDocumentCombo();
    // From the compose dialog's message map: true when wParam was a click of the browse or
    // insert-link button, which has then been handled.
    bool OnCommand(WPARAM wParam);

    // Publishes the combo's document and appends its link to the message; false when
    // nothing was inserted. A missing document, a refused sign-in and a failed publish are
    // told; a job the user cancelled is not.
    bool InsertLink();

private:
    // Lets the user pick a document; the chosen path is added to the combo and selected.
    void BrowseForDocument();
    bool AskForCredentials(std::u16string& userId, std::u16string& password);
    // An exclamation box without caption, over the compose dialog.
    void Warn(UINT message);
    CHDCWnd& Control(int id) const;

    CTavDialogEx& dialog_;
    const DocumentLinkTraits& traits_;
    std::u16string currentDocument_;
    std::u16string& publishUserId_;
    std::u16string& publishPassword_;
};
