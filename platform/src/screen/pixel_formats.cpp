/*
 * Offers a short list of OpenGL pixel formats that depends on the display depth, and remembers
 * which one each window was given. A request is scored against each offered format and the closest
 * one's number is returned; setting that number on a DC records it for the DC's window. Numbers
 * count from 1, so 0 can mean none or failure throughout. They are positions in the current list,
 * so the same number may name another format after the depth changes.
 */
#include "screen/pixel_formats.h"

#include <cstdlib>
#include <unordered_map>

#include "screen/device_contexts.h"
#include "screen/framebuffer.h"
#include "screen/screen_reset.h"

namespace pf::scr {

namespace {

constexpr DWORD kWindowGlFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;

PIXELFORMATDESCRIPTOR baseFormat() {
  // Value-initialised, so fields that are not set here or by the callers are zero, such as the
  // accumulation bits.
  PIXELFORMATDESCRIPTOR f{};
  f.nSize = sizeof(PIXELFORMATDESCRIPTOR);
  f.nVersion = 1;
  f.dwFlags = kWindowGlFlags;
  f.iPixelType = PFD_TYPE_RGBA;
  f.iLayerType = PFD_MAIN_PLANE;
  return f;
}

// An 8-bit display renders true colour and shows it through a 3-3-2 palette.
PIXELFORMATDESCRIPTOR paletteFormat() {
  PIXELFORMATDESCRIPTOR f = baseFormat();
  f.dwFlags |= PFD_NEED_PALETTE;
  f.cColorBits = 8;
  f.cRedBits = 3;
  // The three fields fill one byte from the bottom: red in bits 0 to 2, green in 3 to 5, blue in 6
  // and 7.
  f.cRedShift = 0;
  f.cGreenBits = 3;
  f.cGreenShift = 3;
  f.cBlueBits = 2;
  f.cBlueShift = 6;
  f.cDepthBits = 24;
  return f;
}

PIXELFORMATDESCRIPTOR trueColorFormat(BYTE alphaBits, BYTE depthBits, BYTE stencilBits) {
  PIXELFORMATDESCRIPTOR f = baseFormat();
  f.cColorBits = 24;
  f.cRedBits = 8;
  // Blue takes the lowest byte, green the next and red the third; alpha, when there is any, goes
  // on top at bit 24.
  f.cRedShift = 16;
  f.cGreenBits = 8;
  f.cGreenShift = 8;
  f.cBlueBits = 8;
  f.cBlueShift = 0;
  f.cAlphaBits = alphaBits;
  f.cAlphaShift = alphaBits != 0 ? 24 : 0;
  f.cDepthBits = depthBits;
  f.cStencilBits = stencilBits;
  return f;
}

// Holds only windows that have been given a format; a missing entry reads as 0 in
// windowPixelFormat.
std::unordered_map<HWND, int>& chosenFormats() {
  ensureResetHook();
  static std::unordered_map<HWND, int> formats;
  return formats;
}

// Lower is better; requested flags the format lacks rule it out.
long long mismatch(const PIXELFORMATDESCRIPTOR& offered, const PIXELFORMATDESCRIPTOR& wanted) {
  constexpr DWORD kRequired = PFD_DRAW_TO_WINDOW | PFD_DRAW_TO_BITMAP | PFD_SUPPORT_OPENGL | PFD_SUPPORT_GDI;
  // Leaves the flags that are wanted but not offered. A request for PFD_DRAW_TO_BITMAP is thus
  // always ruled out, since no offered format has that flag.
  if ((wanted.dwFlags & kRequired & ~offered.dwFlags) != 0) return -1;
  long long score = 0;
  // The weights rank the criteria: all the bit differences together stay under 45,000, so they
  // cannot outweigh a wrong pixel type, nor can both together outweigh wrong buffering.
  if ((wanted.dwFlags & PFD_DOUBLEBUFFER) != (offered.dwFlags & PFD_DOUBLEBUFFER)) score += 1000000;
  if (wanted.iPixelType != offered.iPixelType) score += 100000;
  score += 100LL * std::abs(static_cast<int>(wanted.cColorBits) - offered.cColorBits);
  // Missing depth or stencil bits cost more than surplus ones.
  const int depth = static_cast<int>(offered.cDepthBits) - wanted.cDepthBits;
  // With 32 depth bits wanted, an offer of 24 costs 320 and one of 16 costs 640; with 16 wanted,
  // an offer of 24 costs only 8.
  score += depth < 0 ? -40LL * depth : depth;
  const int alpha = static_cast<int>(offered.cAlphaBits) - wanted.cAlphaBits;
  score += alpha < 0 ? -20LL * alpha : alpha;
  const int stencil = static_cast<int>(offered.cStencilBits) - wanted.cStencilBits;
  score += stencil < 0 ? -20LL * stencil : stencil;
  return score;
}

bool windowOf(HDC hdc, HWND* hwnd) {
  const DeviceContext* dc = findDeviceContext(hdc);
  // Pixel formats belong to windows, so a DC without a window, or one whose window is gone, is
  // refused.
  if (dc == nullptr || dc->windowGone || dc->window == nullptr) return false;
  *hwnd = dc->window;
  return true;
}

}  // namespace

std::vector<PIXELFORMATDESCRIPTOR> offeredPixelFormats() {
  if (framebuffer().bitsPerPixel == 8) return {paletteFormat()};
  return {trueColorFormat(0, 24, 8), trueColorFormat(8, 24, 8), trueColorFormat(0, 16, 0)};
}

int windowPixelFormat(HWND hwnd) {
  const auto& formats = chosenFormats();
  const auto it = formats.find(hwnd);
  return it == formats.end() ? 0 : it->second;
}

void forgetWindowPixelFormat(HWND hwnd) { chosenFormats().erase(hwnd); }
void clearPixelFormats() { chosenFormats().clear(); }

}  // namespace pf::scr

int ChoosePixelFormat(HDC hdc, const PIXELFORMATDESCRIPTOR* request) {
  if (request == nullptr || pf::scr::findDeviceContext(hdc) == nullptr) return 0;
  const auto formats = pf::scr::offeredPixelFormats();
  int best = 0;
  long long bestScore = -1;
  for (std::size_t i = 0; i < formats.size(); ++i) {
    const long long score = pf::scr::mismatch(formats[i], *request);
    // Negative scores are skipped and a tie keeps the earlier format. For 24 colour, 24 depth, 8
    // stencil and no alpha bits with matching flags, the true colour formats score 0, 8 and 480,
    // so number 1 is chosen.
    if (score >= 0 && (bestScore < 0 || score < bestScore)) {
      bestScore = score;
      best = static_cast<int>(i) + 1;
    }
  }
  return best;
}

BOOL SetPixelFormat(HDC hdc, int format, const PIXELFORMATDESCRIPTOR* /*request: informational only*/) {
  HWND hwnd = nullptr;
  if (!pf::scr::windowOf(hdc, &hwnd)) return FALSE;
  const int count = static_cast<int>(pf::scr::offeredPixelFormats().size());
  if (format < 1 || format > count) return FALSE;
  // A window's format is set once for its whole life.
  const int existing = pf::scr::windowPixelFormat(hwnd);
  // Setting the same number again succeeds and changes nothing; another number fails.
  if (existing != 0) return existing == format ? TRUE : FALSE;
  pf::scr::chosenFormats()[hwnd] = format;
  return TRUE;
}

int GetPixelFormat(HDC hdc) {
  HWND hwnd = nullptr;
  return pf::scr::windowOf(hdc, &hwnd) ? pf::scr::windowPixelFormat(hwnd) : 0;
}

int DescribePixelFormat(HDC hdc, int format, UINT size, PIXELFORMATDESCRIPTOR* out) {
  if (pf::scr::findDeviceContext(hdc) == nullptr) return 0;
  const auto formats = pf::scr::offeredPixelFormats();
  const int count = static_cast<int>(formats.size());
  // A null `out` asks only for the number of formats, so `format` and `size` are not checked.
  if (out == nullptr) return count;
  // The size test matters because the whole structure is written below; a smaller buffer would be
  // overrun.
  if (format < 1 || format > count || size < sizeof(PIXELFORMATDESCRIPTOR)) return 0;
  *out = formats[static_cast<std::size_t>(format - 1)];
  return count;
}
