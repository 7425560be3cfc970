#pragma once
// The host drawing window's background, which the overlay is cleared with,
// and the colour that stands in for colour 7 against it.
#include <array>
#include <cstdint>
#include <string_view>

namespace zentrix {

// Red, green and blue in 0-255; black until first read.
using BackgroundColor = std::array<float, 3>;

const BackgroundColor& backgroundColor();
void setBackgroundColor(const BackgroundColor& color);
// Black again, with white for colour 7, until the next read.
void resetBackgroundColor();

// The text of the host's "Background" entry: up to three numbers separated
// by blanks. Reading stops at the first word that is no number; the
// components not read count as 0. Each is kept to 0-255.
BackgroundColor parseBackgroundText(std::string_view text);

// Takes the background from "hoxa.ini" in the host's configuration folder,
// or the system window colour when the file or its entry is missing. Without
// a configuration folder the colour stays as it was.
void readBackgroundColor();

// Makes the background the OpenGL clear colour (see clearColorFor).
void applyClearColor();

// Measures the colour the host window really shows for its background and,
// when it differs from the kept one, keeps it and clears with it. Returns
// whether it changed.
bool refreshBackgroundColor();

// 0 (black) on a light background, 7 (white) on a dark one; used in place of
// colour 7.
std::int16_t contrastColorIndex();
void updateContrastColor();

}  // namespace zentrix
