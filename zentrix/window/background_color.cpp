/*
 * Holds the background colour and the index replacing colour 7, and fills the colour from the
 * host's settings file, the system window colour or a pixel measured on screen. Components stay in
 * 0-255 and are scaled only on the way to OpenGL. Reading or setting the colour updates neither
 * the contrast index nor the clear colour, so updateContrastColor() and applyClearColor() have to
 * follow; refreshBackgroundColor() sets the clear colour itself but not the index.
 */
#include "zentrix/window/background_color.h"

#include <GL/gl.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <string>

#include "hoxa/commandline.h"
#include "hoxa/memory.h"
#include "platform/gdi.h"
#include "platform/profile.h"
#include "platform/window.h"
#include "zentrix/host/host_memory.h"
#include "zentrix/host/module_state.h"
#include "zentrix/resources/resource_ids.h"
#include "zentrix/resources/text_loader.h"
#include "zentrix/window/color_table.h"
#include "zentrix/window/rendering_context.h"

namespace zentrix {
namespace {

constexpr const char* kHostSettingsFile = "hoxa.ini";
constexpr const char* kNoValue = "NULL";
constexpr unsigned kBackgroundTextSize = 132;
// Where the host's background is sampled: away from the corners, where
// rulers or the axis icon may sit.
constexpr double kSampleFraction = 0.3030303;
// Rectangle() outlines the patch with the current pen, one pixel wide by default, so of 3 by 3
// pixels only the middle one shows the brush. The measurement therefore reads at offset 1 in both
// directions; changing the size means checking that offset.
constexpr int kSampleSize = 3;

BackgroundColor keptBackground{0.0f, 0.0f, 0.0f};
std::int16_t keptContrastIndex = 7;

BackgroundColor splitColor(COLORREF color) {
  return {static_cast<float>(GetRValue(color)), static_cast<float>(GetGValue(color)),
          static_cast<float>(GetBValue(color))};
}

// The next number of the text, consumed; nothing when the text holds no
// further number.
std::optional<float> nextComponent(std::string_view& text) {
  // Only blanks and tabs separate numbers. From "10,20" the first call takes 10, and the next one
  // fails at the comma.
  const std::size_t start = text.find_first_not_of(" \t");
  if (start == std::string_view::npos) return std::nullopt;
  text.remove_prefix(start);
  double value = 0.0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc()) return std::nullopt;
  text.remove_prefix(static_cast<std::size_t>(end - text.data()));
  // from_chars also accepts "inf" and "nan". Both become 0 here, as a NaN would pass through the
  // clamp unchanged.
  if (!std::isfinite(value)) return 0.0f;
  return static_cast<float>(std::clamp(value, 0.0, 255.0));
}

// The host's configuration folder joined with a file name; empty when the
// folder cannot be read.
std::string configurationPath(const char* fileName) {
  const HostText folder(hds_agetenv("HOXACFG"));
  if (folder == nullptr) return {};
  std::string path(folder.get());
  if (path.empty() || path.back() != '/') path += '/';
  return path + fileName;
}

}  // namespace

const BackgroundColor& backgroundColor() { return keptBackground; }
void setBackgroundColor(const BackgroundColor& color) { keptBackground = color; }

void resetBackgroundColor() {
  keptBackground = {0.0f, 0.0f, 0.0f};
  keptContrastIndex = 7;
}

BackgroundColor parseBackgroundText(std::string_view text) {
  // Starts as all zeros, so components after the stop stay 0: "12 300 x" gives 12, 255 and 0.
  BackgroundColor color{};
  // Reading stops at the first thing that is no number, as a formatted read would.
  for (float& c : color) {
    const std::optional<float> value = nextComponent(text);
    if (!value) break;
    c = *value;
  }
  return color;
}

void readBackgroundColor() {
  const std::string path = configurationPath(kHostSettingsFile);
  if (path.empty()) return;
  char found[1024] = {};
  if (hds_findfile(path.c_str(), found, sizeof found) != RTNORM) {
    keptBackground = splitColor(GetSysColor(COLOR_WINDOW));
    return;
  }
  // Texts share one buffer, so each is copied before the next is loaded.
  const std::string section = loadText(TextId::backgroundSection);
  const std::string key = loadText(TextId::backgroundKey);
  char value[kBackgroundTextSize] = {};
  // The default text comes back when the section or key is missing, so an entry that literally
  // reads NULL counts as missing too. An entry that is present but empty is parsed instead, and
  // gives black.
  GetPrivateProfileString(section.c_str(), key.c_str(), kNoValue, value, kBackgroundTextSize, found);
  if (std::string_view(value) == kNoValue) {
    keptBackground = splitColor(GetSysColor(COLOR_WINDOW));
  } else {
    keptBackground = parseBackgroundText(value);
  }
}

void applyClearColor() {
  const ClearColor clear =
      clearColorFor(contextHasPalette(), keptBackground[0], keptBackground[1], keptBackground[2]);
  // This sets state of the OpenGL context current on the calling thread, so the overlay's context
  // must be current.
  glClearColor(clear.red, clear.green, clear.blue, clear.alpha);
}

bool refreshBackgroundColor() {
  const HWND host = hostDrawingWindow();
  if (host == nullptr) return false;
  SetForegroundWindow(host);
  // Delivers a pending paint message now, so that the host does not paint over the patch between
  // drawing and reading it.
  UpdateWindow(host);

  RECT client{};
  GetClientRect(host, &client);
  // A client area of 1000 by 600 puts the patch at (303, 181) and the pixel read at (304, 182).
  const int left = static_cast<int>(kSampleFraction * client.right);
  const int top = static_cast<int>(kSampleFraction * client.bottom);
  HDC dc = GetDC(host);
  if (dc == nullptr) return false;
  const auto classBrush = reinterpret_cast<HBRUSH>(GetClassLongPtr(host, GCLP_HBRBACKGROUND));
  const COLORREF brushColor = classBrush != nullptr ? GetBrushColor(classBrush) : CLR_INVALID;
  // Without a class brush the host paints its background itself; the
  // sample then reads what it painted.
  if (brushColor != CLR_INVALID) {
    // The patch is drawn and read back, rather than the brush colour being taken directly, because
    // the display may show a nearby colour instead of the one asked for.
    HBRUSH sampleBrush = CreateSolidBrush(brushColor);
    const HGDIOBJ previousBrush = SelectObject(dc, sampleBrush);
    const int previousMode = SetROP2(dc, R2_COPYPEN);
    Rectangle(dc, left, top, left + kSampleSize, top + kSampleSize);
    SetROP2(dc, previousMode);
    // The brush has to be out of the device context before it is deleted.
    SelectObject(dc, previousBrush);
    DeleteObject(sampleBrush);
  }
  UpdateWindow(host);
  const COLORREF shown = GetPixel(dc, left + 1, top + 1);
  ReleaseDC(host, dc);
  // GetPixel() fails for a point outside the clipping region, for example when the spot is
  // covered; the kept colour then stands.
  if (shown == CLR_INVALID) return false;

  const BackgroundColor measured = splitColor(shown);
  // Exact comparison works for measured colours, as both sides then hold whole numbers from 0 to
  // 255.
  if (measured == keptBackground) return false;
  keptBackground = measured;
  glClearColor(measured[0] / 255.0f, measured[1] / 255.0f, measured[2] / 255.0f, 1.0f);
  return true;
}

std::int16_t contrastColorIndex() { return keptContrastIndex; }

void updateContrastColor() {
  const HWND host = hostDrawingWindow();
  HDC dc = GetDC(host);
  if (dc == nullptr) return;
  const int bitsPerPixel = GetDeviceCaps(dc, BITSPIXEL);
  ReleaseDC(host, dc);
  // The threshold varies with the depth: a green of 131 is light at 16 bits per pixel but dark at
  // 15. Without a device context the previous index stays.
  keptContrastIndex =
      contrastColorIndexFor(bitsPerPixel, keptBackground[0], keptBackground[1], keptBackground[2]);
}

}  // namespace zentrix
