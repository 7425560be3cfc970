// A small extension module that reports what reaches the host from the
// interactive window: (probe) follows the pointer and keys with hds_grread
// and prints each event with the pointer's screen position; (paint) fills a
// rectangle of the drawing window and saves the screen as painted.png;
// (tick) prints once a short timer has fired.
#include <stdint.h>

#include "hoxa/commandline.h"
#include "platform/platform.h"

namespace {

enum FunctionCode { kProbe = 1, kPaint = 2, kTick = 3 };

constexpr int kTrackPointer = 1;
constexpr int kKeyboardInput = 2;
constexpr int kPickedPoint = 3;
constexpr int kPointerMoved = 5;
constexpr int kRightButton = 11;

// Orange: no two channels alike, so a swap of red and blue shows.
constexpr COLORREF kPaintColor = RGB(255, 128, 0);
constexpr RECT kPaintedArea{8, 8, 40, 24};

void probe() {
  hds_printf("[probing]");
  for (;;) {
    int type = 0;
    resbuf result{};
    if (hds_grread(kTrackPointer, &type, &result) != RTNORM) break;
    POINT at{};
    GetCursorPos(&at);
    switch (type) {
      case kKeyboardInput:
        hds_printf("[key %d]", result.value.int16);
        break;
      case kPickedPoint:
        hds_printf("[pick %ld,%ld]", static_cast<long>(at.x), static_cast<long>(at.y));
        break;
      case kPointerMoved:
        hds_printf("[move %ld,%ld]", static_cast<long>(at.x), static_cast<long>(at.y));
        break;
      case kRightButton:
        hds_printf("[right %ld,%ld]", static_cast<long>(at.x), static_cast<long>(at.y));
        break;
      default:
        hds_printf("[other %d]", type);
        break;
    }
  }
  hds_printf("[cancel]");
}

void paint() {
  HWND drawing = hdsw_hoxaDocWnd();
  HDC dc = GetDC(drawing);
  HBRUSH brush = CreateSolidBrush(kPaintColor);
  FillRect(dc, &kPaintedArea, brush);
  DeleteObject(brush);
  ReleaseDC(drawing, dc);
  POINT corner{kPaintedArea.left, kPaintedArea.top};
  ClientToScreen(drawing, &corner);
  if (!pfScreenSavePng("painted.png")) {
    hds_printf("[paint failed]");
    return;
  }
  hds_printf("[painted %ld,%ld %ldx%ld]", static_cast<long>(corner.x), static_cast<long>(corner.y),
             static_cast<long>(kPaintedArea.right - kPaintedArea.left),
             static_cast<long>(kPaintedArea.bottom - kPaintedArea.top));
}

void ticked(HWND, UINT, UINT_PTR id, DWORD) {
  KillTimer(nullptr, id);
  hds_printf("[tick]");
}

}  // namespace

extern "C" __attribute__((visibility("default"))) void _SethxrxPtp() {}

extern "C" __attribute__((visibility("default"))) int32_t hxrxGetApiVersion() { return 0x000D0004; }

extern "C" __attribute__((visibility("default"))) int hxrxEntryPoint(int message, void*) {
  switch (message) {
    case 3:
      hds_defun("probe", kProbe);
      hds_defun("paint", kPaint);
      hds_defun("tick", kTick);
      break;
    case 2:
      hds_printf("[unloaded]");
      break;
    case 5:
      switch (hds_getfuncode()) {
        case kProbe:
          probe();
          break;
        case kPaint:
          paint();
          break;
        case kTick:
          SetTimer(nullptr, 0, 30, ticked);
          break;
        default:
          break;
      }
      hds_retvoid();
      break;
    default:
      break;
  }
  return 0;
}
