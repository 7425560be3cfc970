// Shows the platform at work: a top-level window with caption and menu bar,
// a child, GDI lines, rectangles and text, and an OpenGL frame, composed on
// one screen and written as a PNG.
#include <GL/gl.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/platform.h"

namespace {

constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 480;
constexpr const char* kFrameClass = "DemoFrame";
constexpr const char* kViewClass = "DemoView";

HGLRC glContext = nullptr;

void paintFrameClient(HDC dc) {
  HPEN red = CreatePen(PS_SOLID, 0, RGB(200, 30, 30));
  HPEN wide = CreatePen(PS_SOLID, 3, RGB(30, 120, 30));
  HBRUSH yellow = CreateSolidBrush(RGB(240, 210, 60));
  HGDIOBJ oldPen = SelectObject(dc, red);
  HGDIOBJ oldBrush = SelectObject(dc, yellow);
  // Starts lie 12 pixels apart and ends 30, so the lines fan out: the first runs from (10, 20) to
  // (150, 40), the last from (10, 104) to (150, 250).
  for (int i = 0; i < 8; ++i) {
    MoveToEx(dc, 10, 20 + i * 12, nullptr);
    LineTo(dc, 150, 40 + i * 30);
  }
  SelectObject(dc, wide);
  Rectangle(dc, 20, 280, 150, 340);
  SelectObject(dc, GetStockObject(BLACK_PEN));
  SetBkMode(dc, TRANSPARENT);
  // The last argument is the character count of the text and has to change with it.
  TextOut(dc, 24, 350, "GDI and GL", 10);
  // The created pens and brush must be out of the DC before they are deleted, as GDI does not
  // delete a pen or brush that is still selected.
  SelectObject(dc, oldPen);
  SelectObject(dc, oldBrush);
  DeleteObject(red);
  DeleteObject(wide);
  DeleteObject(yellow);
}

// Needs the context that setUpGl made current. Both matrices are set to identity, so the vertices
// are plain coordinates from -1 to 1 and the triangle scales with the client area.
void renderGlFrame(HWND hwnd, HDC dc) {
  RECT client{};
  GetClientRect(hwnd, &client);
  // A client rectangle starts at (0, 0), so right and bottom serve as width and height.
  glViewport(0, 0, client.right, client.bottom);
  glClearColor(0.1f, 0.15f, 0.3f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glShadeModel(GL_SMOOTH);
  glBegin(GL_TRIANGLES);
  glColor3f(1.0f, 0.0f, 0.0f);
  glVertex2f(-0.8f, -0.7f);
  glColor3f(0.0f, 1.0f, 0.0f);
  glVertex2f(0.8f, -0.7f);
  glColor3f(0.0f, 0.0f, 1.0f);
  glVertex2f(0.0f, 0.8f);
  glEnd();
  // The triangle was drawn into the back buffer, so it has to be presented before the GDI calls
  // below.
  SwapBuffers(dc);
  // GDI drawing over the presented frame lands on top of it.
  SelectObject(dc, GetStockObject(WHITE_PEN));
  // The hollow brush leaves the rectangle's inside unfilled, which keeps the triangle visible
  // within the outline.
  SelectObject(dc, GetStockObject(NULL_BRUSH));
  Rectangle(dc, 4, 4, client.right - 4, client.bottom - 4);
  MoveToEx(dc, 4, client.bottom / 2, nullptr);
  LineTo(dc, client.right - 4, client.bottom / 2);
}

LRESULT frameProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_PAINT) {
    PAINTSTRUCT ps{};
    HDC dc = BeginPaint(hwnd, &ps);
    paintFrameClient(dc);
    EndPaint(hwnd, &ps);
    return 0;
  }
  return DefWindowProc(hwnd, message, wParam, lParam);
}

LRESULT viewProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_PAINT) {
    PAINTSTRUCT ps{};
    HDC dc = BeginPaint(hwnd, &ps);
    // A paint may arrive before setUpGl has made a context. BeginPaint and EndPaint still run
    // then, because without them the update region would stay and WM_PAINT would keep coming.
    if (glContext != nullptr) renderGlFrame(hwnd, dc);
    EndPaint(hwnd, &ps);
    return 0;
  }
  return DefWindowProc(hwnd, message, wParam, lParam);
}

// The platform paints the bar under the caption from the items' texts.
HMENU demoMenuBar() {
  HMENU bar = CreateMenu();
  UINT_PTR id = 100;
  // The items get the ids 100, 101 and 102; the ampersand marks the letter that is underlined.
  for (const char* title : {"&File", "&View", "&Help"}) AppendMenu(bar, MF_STRING, id++, title);
  return bar;
}

bool registerClass(const char* name, WNDPROC proc, HBRUSH background) {
  WNDCLASS wc{};
  wc.style = CS_HREDRAW | CS_VREDRAW;
  wc.lpfnWndProc = proc;
  wc.hbrBackground = background;
  wc.lpszClassName = name;
  return RegisterClass(&wc) != 0;
}

bool setUpGl(HWND view) {
  HDC dc = GetDC(view);
  PIXELFORMATDESCRIPTOR request{};
  request.nSize = sizeof request;
  request.nVersion = 1;
  request.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
  request.iPixelType = PFD_TYPE_RGBA;
  request.cColorBits = 24;
  request.cDepthBits = 24;
  const int format = ChoosePixelFormat(dc, &request);
  // A window needs its pixel format before a context can be created for it. The steps are chained
  // through ok, so a failure skips the later ones.
  bool ok = format != 0 && SetPixelFormat(dc, format, &request);
  if (ok) glContext = wglCreateContext(dc);
  ok = ok && glContext != nullptr && wglMakeCurrent(dc, glContext);
  if (ok) std::printf("OpenGL by %s\n", reinterpret_cast<const char*>(glGetString(GL_VENDOR)));
  // The context keeps its binding to the window, not to this DC.
  ReleaseDC(view, dc);
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUT.png\n", argv[0]);
    return 2;
  }
  // The checks short-circuit, so classes are registered only once the screen exists. The view has
  // no background brush because its GL frame covers the client area.
  if (!pfScreenInit(kScreenWidth, kScreenHeight) ||
      !registerClass(kFrameClass, frameProc, reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1)) ||
      !registerClass(kViewClass, viewProc, nullptr)) {
    std::fprintf(stderr, "platform_demo: cannot set up the screen\n");
    return 1;
  }
  // WS_CLIPCHILDREN keeps the frame's own painting off the view.
  HWND frame = CreateWindowEx(0, kFrameClass, "Platform demo", WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_CLIPCHILDREN,
                              40, 30, 560, 420, nullptr, demoMenuBar(), nullptr, nullptr);
  // For a child window the menu argument carries the child's id, here 1.
  HWND view = CreateWindowEx(0, kViewClass, "", WS_CHILD | WS_VISIBLE, 180, 20, 350, 340, frame,
                             reinterpret_cast<HMENU>(1), nullptr, nullptr);
  if (frame == nullptr || view == nullptr || !setUpGl(view)) {
    std::fprintf(stderr, "platform_demo: cannot create the windows and their GL context\n");
    return 1;
  }
  // The paint request must precede the pump, which delivers it, and the pump must precede saving,
  // or the picture would lack the painted content.
  InvalidateRect(frame, nullptr, TRUE);
  pfPumpMessages();
  std::string error;
  // The result is kept rather than acted on at once, so the context and windows are also released
  // when saving fails.
  const bool saved = pfScreenSavePng(argv[1], &error);
  wglMakeCurrent(nullptr, nullptr);
  wglDeleteContext(glContext);
  DestroyWindow(frame);
  if (!saved) {
    std::fprintf(stderr, "platform_demo: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
