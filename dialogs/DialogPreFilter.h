#pragma once
// Handling shared by every dialog of the program, called from each message map after
// the dialog's own handlers: gestures, the help button and context help.
#include "TavAtlExt.h"

// True when the message was handled here and result holds the answer. alreadyHandled is
// the message map's flag: non-zero leaves everything to the caller.
bool DialogPreFilter(CTavDialogEx& dialog, HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                     LRESULT& result, DWORD alreadyHandled);

// Id of the registered "HDLGM_CONTEXT_HELP" message.
UINT ContextHelpMessage();
