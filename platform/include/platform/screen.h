#pragma once
// The composed screen: one framebuffer that every visible window draws into,
// as the display would show it. Size and colour depth are chosen by the
// program (or a test) before windows are made.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/types.h"

// Creates (or re-creates, dropping its contents) the screen; the desktop is
// painted with the COLOR_BACKGROUND system colour.
bool pfScreenInit(int width, int height);
int pfScreenWidth();
int pfScreenHeight();

// Display depth reported by GetDeviceCaps(BITSPIXEL): 8, 15, 16, 24 or 32.
// Colours drawn on a 15- or 16-bit display are quantised to 5-5-5 or 5-6-5;
// on the 8-bit display every colour goes through the system palette.
bool pfSetDisplayBitsPerPixel(int bitsPerPixel);
int pfDisplayBitsPerPixel();

// Read-back of what the screen shows. Out-of-range reads give CLR_INVALID.
COLORREF pfScreenPixel(int x, int y);
// Row-major 0x00BBGGRR pixels of the given screen rectangle, clipped to the screen.
std::vector<COLORREF> pfScreenRegion(const RECT& area);
// Writes the whole screen (or the given area) as an 8-bit RGB PNG. Writes to a
// temporary file and renames it, so a failed write leaves an older file intact.
bool pfScreenSavePng(const std::string& path, std::string* error = nullptr);
bool pfScreenSavePngArea(const std::string& path, const RECT& area, std::string* error = nullptr);
