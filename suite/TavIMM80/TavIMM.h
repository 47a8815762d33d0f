#pragma once
// Public interface of the suite's input-method module libTavIMM80.so. Only functions are
// exported (the program binds them through import stubs); no variables.
//
// The "input language" is a Windows language id. Setting it to 0x409 (US English) gives
// the focused edit plain Latin input without prediction, the way a password or id edit
// wants it, and every other edit changed so far its own input hints back; setting any
// other value gives them all back. So a dialog that sets the saved value when an edit
// loses the focus restores it even when the saved value was 0x409 itself.
#include "TavWinTypes.h"

constexpr UINT QIM_CMD_INPUT_LANGUAGE = 0x1408;
constexpr WPARAM QIM_GET_INPUT_LANGUAGE = 0x40002;
constexpr WPARAM QIM_SET_INPUT_LANGUAGE = 0x40008;
constexpr DWORD QIM_LANGUAGE_LATIN = 0x409;

// Attaches the module to a dialog window. 0 when no GUI application is running yet
// (then QimStartInt starts one).
TAV_EXPORT int QimStart(HWND window);
TAV_EXPORT int QimStartInt(HWND window);

// QIM_CMD_INPUT_LANGUAGE with QIM_GET_INPUT_LANGUAGE returns the current input language
// (initially the user's locale); with QIM_SET_INPUT_LANGUAGE sets it to lParam and
// returns the previous one. Anything else returns 0.
TAV_EXPORT LRESULT QimControl(HWND window, UINT command, WPARAM wParam, LPARAM lParam);

// The host application's settings key for the module ("Software\TAV\...\Qim").
TAV_EXPORT void QimSetAppRegistryPath(const char16_t* path);
TAV_EXPORT const char16_t* QimGetAppRegistryPath();
