#pragma once
// Help requests. There is no help viewer: requests are recorded
// (platform/automation.h) and answered TRUE.
#include "platform/types.h"

constexpr UINT HELP_CONTEXT = 0x0001;
constexpr UINT HELP_QUIT = 0x0002;
constexpr UINT HELP_INDEX = 0x0003;
constexpr UINT HELP_KEY = 0x0101;

BOOL WinHelp(HWND owner, const char* helpFile, UINT command, ULONG_PTR data);
