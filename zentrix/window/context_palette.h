#pragma once
// The logical palette an OpenGL format on a palette display needs: the
// format's own colour cube, with entry 254 holding the drawing window's
// background so that clearing to that entry shows the host's colour.
#include <vector>

#include "platform/gdi.h"
#include "platform/opengl.h"

namespace zentrix {

inline constexpr int kBackgroundPaletteEntry = 254;

// background in 0-255. Each entry is matched to the nearest colour the
// display shows already; entry 0 is black whatever that gives.
std::vector<PALETTEENTRY> contextPaletteEntries(const PIXELFORMATDESCRIPTOR& format, const float background[3],
                                                const std::vector<PALETTEENTRY>& systemPalette);

// Builds the palette for the device context's display, selects it in the
// foreground and realizes it. Null when the palette cannot be made.
HPALETTE createContextPalette(HDC dc, const PIXELFORMATDESCRIPTOR& format, const float background[3]);

}  // namespace zentrix
