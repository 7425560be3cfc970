// Text in the built-in cell font.
#include "internal/layers.h"
#include "platform/gdi.h"
#include "screen/device_contexts.h"
#include "screen/draw_target_ops.h"
#include "screen/font_8x13.h"

// Draws one cell per byte, with (x, y) as the top-left corner of the first cell relative to the
// target's origin. Text that falls wholly outside the bounds still counts as success; FALSE means
// an unknown context, null text or a negative length.
BOOL TextOut(HDC hdc, int x, int y, const char* text, int length) {
  const pf::scr::DeviceContext* dc = pf::scr::findDeviceContext(hdc);
  if (dc == nullptr || text == nullptr || length < 0) return FALSE;
  const pf::scr::DrawTarget* found = pf::scr::drawTargetOf(hdc);
  if (found == nullptr || pf::rectEmpty(found->bounds)) return TRUE;
  const pf::scr::DrawTarget& target = *found;
  const pf::scr::DeviceValue ink = pf::scr::toDevice(dc->textColor, target.bitsPerPixel);
  const pf::scr::DeviceValue paper = pf::scr::toDevice(dc->bkColor, target.bitsPerPixel);
  const long long top = target.originY + y;
  if (top >= target.bounds.bottom || top + pf::scr::kGlyphHeight <= target.bounds.top) return TRUE;
  for (int i = 0; i < length; ++i) {
    const long long left = target.originX + x + static_cast<long long>(i) * pf::scr::kGlyphWidth;
    // Cells run to the right, so the first one past the right edge ends the text, while one left
    // of the bounds is only skipped.
    if (left >= target.bounds.right) break;
    if (left + pf::scr::kGlyphWidth <= target.bounds.left) continue;
    const auto& rows = pf::scr::glyphRows(static_cast<unsigned char>(text[i]));
    for (int row = 0; row < pf::scr::kGlyphHeight; ++row) {
      for (int column = 0; column < pf::scr::kGlyphWidth; ++column) {
        // The top bit is the leftmost column: a row of 0xC0 inks columns 0 and 1.
        const bool set = (rows[static_cast<std::size_t>(row)] & (0x80u >> column)) != 0;
        if (set)
          pf::scr::plotPixel(target, left + column, top + row, ink, R2_COPYPEN);
        else if (dc->bkMode == OPAQUE)
          pf::scr::plotPixel(target, left + column, top + row, paper, R2_COPYPEN);
      }
    }
  }
  return TRUE;
}
