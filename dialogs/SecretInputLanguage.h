#pragma once
// The input language of a dialog's edits for secrets (passwords, ids): Latin while one of
// them has the focus, the user's own again when it leaves.
#include "TavAtlExt.h"

#include <initializer_list>
#include <span>
#include <vector>

class SecretInputLanguage {
public:
    explicit SecretInputLanguage(std::initializer_list<int> editIds) : editIds_(editIds) {}
    explicit SecretInputLanguage(std::span<const int> editIds)
        : editIds_(editIds.begin(), editIds.end()) {}

    // A WM_COMMAND of the dialog: true when it was one of the edits taking or losing the
    // focus, which has then been handled.
    bool OnCommand(int id, WORD code);

private:
    std::vector<int> editIds_;
    // The language before the edit took the focus.
    LRESULT saved_ = 0;
};
