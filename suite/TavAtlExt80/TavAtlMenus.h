#pragma once
// Menus from the language module, popped up over a dialog.
#include "TavAtlTypes.h"

using HMENU = uintptr_t;

constexpr UINT MF_BYCOMMAND = 0x0000;
constexpr UINT MF_ENABLED = 0x0000;
constexpr UINT MF_UNCHECKED = 0x0000;
constexpr UINT MF_GRAYED = 0x0001;
constexpr UINT MF_DISABLED = 0x0002;
constexpr UINT MF_CHECKED = 0x0008;
constexpr UINT TPM_LEFTALIGN = 0x0000;
constexpr UINT TPM_RETURNCMD = 0x0100;

// Menu `menuId` of the module (its "menus/<id>.txt"); 0 when it has none. Every popup
// inside gets a handle too; DestroyMenu on the menu releases them all.
TAV_EXPORT HMENU TavLoadMenu(HINSTANCE module, UINT menuId);
TAV_EXPORT BOOL DestroyMenu(HMENU menu);

// The popup at `position` (separators count), 0 when that item is no popup.
TAV_EXPORT HMENU GetSubMenu(HMENU menu, int position);
TAV_EXPORT int GetMenuItemCount(HMENU menu);
// The command id at `position`; 0 for a separator, -1 (as UINT) for a popup.
TAV_EXPORT UINT GetMenuItemID(HMENU menu, int position);

// Items by command id, in the menu and its popups. Each returns the item's former
// state (MF_CHECKED / MF_GRAYED), or -1 (as DWORD) when no item has that id.
TAV_EXPORT DWORD CheckMenuItem(HMENU menu, UINT id, UINT check);
TAV_EXPORT DWORD EnableMenuItem(HMENU menu, UINT id, UINT enable);
// MF_CHECKED and MF_GRAYED bits of the item, -1 (as UINT) when none has that id.
TAV_EXPORT UINT GetMenuState(HMENU menu, UINT id, UINT flags);
// Checks `check` and unchecks every other item with an id in first..last.
TAV_EXPORT BOOL CheckMenuRadioItem(HMENU menu, UINT first, UINT last, UINT check, UINT flags);

// Shows the popup with its top-left corner at x, y (screen) until the user chooses or
// dismisses it. With TPM_RETURNCMD returns the chosen id (0 for none); otherwise sends
// WM_COMMAND (id, 0) to owner's message map and returns whether an item was chosen.
TAV_EXPORT BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int reserved, HWND owner,
                               const RECT* reservedRect);
