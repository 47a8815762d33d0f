#pragma once
// What a compose dialog starts with.
#include <string>

// Any of it may be empty.
struct ComposeInput {
    std::u16string message;
    // Path of a picture.
    std::u16string picture;
    // Path of the host's document, offered for a link.
    std::u16string document;
    // The message is the text the user left in the dialog (a post that did not go out brings
    // it back): the edit shows it as it was instead of preparing it as the host's message.
    bool messageAsLeft = false;
};
