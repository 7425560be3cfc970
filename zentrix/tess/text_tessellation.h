#pragma once
// Single-line text as line strokes of the built-in stroke font, into the
// display list being compiled. Each pen-down stroke is one GL_LINES segment
// in world coordinates; nothing else of OpenGL's state is touched.
#include <cstddef>
#include <cstdint>

#include "hoxa/geometry.h"

class HxDbText;

namespace zentrix {

// Draws a text entity (open for read) from its position, upright, with its
// height, rotation about its normal and width factor, stacked downwards when
// the drawing's "STANDARD" style is vertical. Alignment, oblique angle and the
// text's own style play no part. Without a "STANDARD" style it says so on the
// text screen and draws nothing.
void drawText(const HxDbText& text);

// Runs the glyph programs of text from pen (moved on as the pen moves). scale
// is drawing units per font unit, the glyph axes are the X and Y axes of the
// object coordinate system of normal, turned by rotation radians about it.
// The text ends at its terminator or at its first line feed. Answers the
// number of glyphs run.
std::size_t strokeText(const char* text, HxGePoint3d& pen, double scale, const HxGeVector3d& normal, bool vertical,
                       double widthFactor, double rotation = 0.0);

// One glyph program run from pen, pen up and nothing pending at its start,
// with the axes of normal unturned.
void strokeGlyphProgram(const std::int8_t* program, HxGePoint3d& pen, double scale, const HxGeVector3d& normal,
                        bool vertical, double widthFactor);

}  // namespace zentrix
