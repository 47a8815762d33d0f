#pragma once
// What differs between the document link pieces of the two services' compose dialogs.

struct DocumentLinkTraits {
    int documentCombo;
    int browseButton;
    int insertLinkButton;
    int messageEdit;
    // Credentials typed into the sign-in dialog stay with the account for the rest of the run
    // (never stored); otherwise they serve one insertion.
    bool keepsTypedCredentials;
    // Links longer than 20 units are shortened; a failed shortening keeps the long link.
    bool shortensLongLinks;
    // The document filter depends on whether the full suite package is installed.
    bool filterFollowsPackage;
    // Help topic of the sign-in dialog.
    const char16_t* signInHelpTopic;
};
