#pragma once
// The input language of an edit for secrets (passwords, ids): Latin while it has the
// focus, the user's own again when it leaves.
#include "TavAtlExt.h"

class SecretInputLanguage {
public:
    // For EN_SETFOCUS / EN_KILLFOCUS of the edit.
    void Focused();
    void Left();

private:
    // The language before the edit took the focus.
    LRESULT saved_ = 0;
};
