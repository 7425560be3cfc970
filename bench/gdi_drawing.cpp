// GDI drawing into a window of the host's shape: a captioned frame with a
// menu, its drawing window, the module's transparent overlay over that, and
// a second top-level window over part of the frame. The host's wireframe
// picture draws every edge as MoveToEx, LineTo and SetPixel of the last
// pixel; its hidden-line picture sets pixel after pixel. Time per call
// should not depend on how the windows are laid out, only on the pixels.
#include <benchmark/benchmark.h>

#include "platform/platform.h"

namespace {

constexpr int kScreenWidth = 1024;
constexpr int kScreenHeight = 768;

LRESULT quietProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_PAINT) {
    PAINTSTRUCT ps;
    BeginPaint(hwnd, &ps);
    EndPaint(hwnd, &ps);
    return 0;
  }
  return DefWindowProc(hwnd, message, wParam, lParam);
}

// The windows of a host session, made once per benchmark.
class HostLikeScreen {
 public:
  HostLikeScreen() {
    pfResetForTests();
    pfScreenInit(kScreenWidth, kScreenHeight);
    WNDCLASS wc{};
    wc.lpfnWndProc = quietProcedure;
    wc.lpszClassName = "BenchWindow";
    wc.hbrBackground = GetSysColorBrush(COLOR_WINDOW);
    RegisterClass(&wc);
    HMENU bar = CreateMenu();
    AppendMenu(bar, MF_STRING, 1, "File");
    frame_ = CreateWindowEx(0, "BenchWindow", "Frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0,
                            kScreenWidth, kScreenHeight, nullptr, bar, nullptr, nullptr);
    RECT client{};
    GetClientRect(frame_, &client);
    drawing_ = CreateWindowEx(0, "BenchWindow", "Drawing", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0,
                              client.right, client.bottom, frame_, nullptr, nullptr, nullptr);
    overlay_ = CreateWindowEx(WS_EX_TRANSPARENT, "BenchWindow", "Overlay", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS,
                              0, 0, client.right, client.bottom, drawing_, nullptr, nullptr, nullptr);
    CreateWindowEx(0, "BenchWindow", "Text", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 600, 500, 300, 200, nullptr, nullptr,
                   nullptr, nullptr);
    pfPumpMessages();
    dc_ = GetDC(drawing_);
  }
  ~HostLikeScreen() {
    ReleaseDC(drawing_, dc_);
    pfResetForTests();
  }
  HostLikeScreen(const HostLikeScreen&) = delete;
  HostLikeScreen& operator=(const HostLikeScreen&) = delete;

  HDC dc() const { return dc_; }

 private:
  HWND frame_ = nullptr;
  HWND drawing_ = nullptr;
  HWND overlay_ = nullptr;
  HDC dc_ = nullptr;
};

// Short edges across the window, as a drawing of many small entities gives.
void WireframeEdges(benchmark::State& state) {
  HostLikeScreen screen;
  HPEN pen = CreatePen(PS_SOLID, 0, RGB(255, 255, 0));
  HGDIOBJ old = SelectObject(screen.dc(), pen);
  const int edges = static_cast<int>(state.range(0));
  for (auto _ : state) {
    for (int i = 0; i < edges; ++i) {
      const int x = (i * 37) % (kScreenWidth - 20);
      const int y = (i * 53) % (kScreenHeight - 60);
      MoveToEx(screen.dc(), x, y, nullptr);
      LineTo(screen.dc(), x + 8, y + 5);
      SetPixel(screen.dc(), x + 8, y + 5, RGB(255, 255, 0));
    }
  }
  SelectObject(screen.dc(), old);
  DeleteObject(pen);
  state.SetItemsProcessed(state.iterations() * edges);
}

void HiddenLinePixels(benchmark::State& state) {
  HostLikeScreen screen;
  const int pixels = static_cast<int>(state.range(0));
  for (auto _ : state) {
    for (int i = 0; i < pixels; ++i) {
      SetPixel(screen.dc(), (i * 7) % kScreenWidth, (i / 97) % (kScreenHeight - 40), RGB(0, 255, 255));
    }
  }
  state.SetItemsProcessed(state.iterations() * pixels);
}

}  // namespace

BENCHMARK(WireframeEdges)->Arg(10'000)->Unit(benchmark::kMillisecond);
BENCHMARK(HiddenLinePixels)->Arg(100'000)->Unit(benchmark::kMillisecond);
