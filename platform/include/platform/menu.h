#pragma once
// Menus: a window's menu bar and its items.
#include "platform/types.h"

constexpr UINT MF_STRING = 0x0000;
constexpr UINT MF_GRAYED = 0x0001;
constexpr UINT MF_POPUP = 0x0010;
constexpr UINT MF_SEPARATOR = 0x0800;
constexpr UINT MF_BYCOMMAND = 0x0000;
constexpr UINT MF_BYPOSITION = 0x0400;

HMENU CreateMenu();
HMENU CreatePopupMenu();
BOOL DestroyMenu(HMENU menu);
BOOL AppendMenu(HMENU menu, UINT flags, UINT_PTR idOrPopup, const char* text);
BOOL SetMenu(HWND hwnd, HMENU menu);
HMENU GetMenu(HWND hwnd);
int GetMenuItemCount(HMENU menu);
HMENU GetSubMenu(HMENU menu, int position);
// The command id of the item at the position; ~0 for a submenu or no item.
UINT GetMenuItemID(HMENU menu, int position);
// Copies the item's text (at most bufferSize - 1 characters); returns its length.
int GetMenuString(HMENU menu, UINT item, char* buffer, int bufferSize, UINT flags);
