/*
 * Checks the WGL binding from choosing a pixel format to the swapped frame on the screen. Most
 * tests follow one path: bindGl() gives a window a format and a current context, clearTo() fills
 * the back buffer, SwapBuffers presents it, and the result is read with pfScreenPixel or from a
 * saved PNG. The formats on offer depend on the display depth, so a test that needs another depth
 * sets it before binding. The context is kept in the fixture, which unbinds and deletes it before
 * the platform is reset.
 */
#include <GL/gl.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "png_reader.h"
#include "screen_fixture.h"

namespace {

using screentest::ScreenTest;

// What the module asks for: draw to window, OpenGL, double buffer, need
// palette; RGBA, 24 colour bits, 24 depth bits.
PIXELFORMATDESCRIPTOR moduleRequest() {
  PIXELFORMATDESCRIPTOR r{};
  r.nSize = sizeof r;
  r.nVersion = 1;
  // The sum of the four flags: 0x01 double buffer, 0x04 draw to window, 0x20 OpenGL and 0x80 need
  // palette.
  r.dwFlags = 0xA5;
  r.iPixelType = PFD_TYPE_RGBA;
  r.cColorBits = 24;
  r.cDepthBits = 24;
  return r;
}

class OpenGlBindingTest : public ScreenTest {
 protected:
  // The context goes before the base class resets the platform. A test that deletes it itself must
  // set the member to null, or it would be deleted twice.
  void TearDown() override {
    wglMakeCurrent(nullptr, nullptr);
    if (context != nullptr) wglDeleteContext(context);
    ScreenTest::TearDown();
  }

  // Gives the window a format and a current context; returns its DC.
  HDC bindGl(HWND hwnd) {
    // The caller releases the returned DC. The checks are EXPECTs because gtest's ASSERT macros
    // cannot be used in a function that returns a value.
    HDC dc = GetDC(hwnd);
    const PIXELFORMATDESCRIPTOR request = moduleRequest();
    const int format = ChoosePixelFormat(dc, &request);
    EXPECT_NE(format, 0);
    EXPECT_TRUE(SetPixelFormat(dc, format, &request));
    context = wglCreateContext(dc);
    EXPECT_NE(context, nullptr);
    EXPECT_TRUE(wglMakeCurrent(dc, context));
    return dc;
  }

  // Needs a current context and changes only the back buffer; nothing shows until SwapBuffers.
  // glClear ignores the viewport, so only an enabled scissor test could limit the cleared area.
  static void clearTo(float r, float g, float b, int width, int height) {
    glViewport(0, 0, width, height);
    glClearColor(r, g, b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }

  HGLRC context = nullptr;
};

TEST_F(OpenGlBindingTest, FormatsFollowTheDisplayDepth) {
  HWND hwnd = window(0, 0, 40, 40);
  HDC dc = GetDC(hwnd);
  const PIXELFORMATDESCRIPTOR request = moduleRequest();
  PIXELFORMATDESCRIPTOR f{};

  const int deep = ChoosePixelFormat(dc, &request);
  // The return value is the number of formats, not just success, so more than 1 means this depth
  // offers a choice.
  ASSERT_GT(DescribePixelFormat(dc, deep, sizeof f, &f), 1);
  EXPECT_EQ(f.dwFlags & PFD_NEED_PALETTE, 0u);
  EXPECT_NE(f.dwFlags & PFD_DOUBLEBUFFER, 0u);
  EXPECT_EQ(f.iPixelType, PFD_TYPE_RGBA);
  EXPECT_EQ(f.cColorBits, 24);
  EXPECT_EQ(f.cDepthBits, 24);

  // The same DC is used on: the list of formats must follow the new depth at once.
  ASSERT_TRUE(pfSetDisplayBitsPerPixel(8));
  const int count = DescribePixelFormat(dc, 1, sizeof f, &f);
  EXPECT_EQ(count, 1);
  EXPECT_EQ(ChoosePixelFormat(dc, &request), 1);
  EXPECT_NE(f.dwFlags & PFD_NEED_PALETTE, 0u);
  EXPECT_EQ(f.cColorBits, 8);
  // The pixel is an index packed as 3-3-2: red in bits 0 to 2, green in 3 to 5, blue in 6 and 7.
  EXPECT_EQ((std::vector<int>{f.cRedBits, f.cRedShift, f.cGreenBits, f.cGreenShift, f.cBlueBits, f.cBlueShift}),
            (std::vector<int>{3, 0, 3, 3, 2, 6}));
  // Format 2 is past the only one, and 8 bytes are too few for the structure; both give 0. A null
  // descriptor just asks for the count.
  EXPECT_EQ(DescribePixelFormat(dc, 2, sizeof f, &f), 0);
  EXPECT_EQ(DescribePixelFormat(dc, 1, 8, &f), 0);
  EXPECT_EQ(DescribePixelFormat(dc, 0, sizeof f, nullptr), 1);
  PIXELFORMATDESCRIPTOR bitmapOnly{};
  bitmapOnly.dwFlags = PFD_DRAW_TO_BITMAP;
  EXPECT_EQ(ChoosePixelFormat(dc, &bitmapOnly), 0);
  ReleaseDC(hwnd, dc);
}

TEST_F(OpenGlBindingTest, AWindowTakesOnePixelFormatAndContextsNeedIt) {
  HWND hwnd = window(0, 0, 40, 40);
  HWND other = window(50, 0, 40, 40);
  HDC dc = GetDC(hwnd);
  HDC otherDc = GetDC(other);
  EXPECT_EQ(wglCreateContext(dc), nullptr);  // no format yet
  EXPECT_EQ(GetPixelFormat(dc), 0);
  EXPECT_TRUE(SetPixelFormat(dc, 1, nullptr));
  // Setting the same format again is accepted; a different one is refused once the window has its
  // format.
  EXPECT_TRUE(SetPixelFormat(dc, 1, nullptr));
  EXPECT_FALSE(SetPixelFormat(dc, 2, nullptr));
  EXPECT_FALSE(SetPixelFormat(otherDc, 99, nullptr));
  // The DC of the whole screen takes no format, even one that exists.
  EXPECT_FALSE(SetPixelFormat(GetDC(nullptr), 1, nullptr));
  EXPECT_EQ(GetPixelFormat(dc), 1);
  context = wglCreateContext(dc);
  ASSERT_NE(context, nullptr);
  // Gives the other window a valid but different format, so that the mismatch with the context is
  // what makes wglMakeCurrent fail.
  SetPixelFormat(otherDc, 2, nullptr);
  EXPECT_FALSE(wglMakeCurrent(otherDc, context));  // a different format
  EXPECT_TRUE(wglMakeCurrent(dc, context));
  EXPECT_EQ(wglGetCurrentContext(), context);
  EXPECT_EQ(wglGetCurrentDC(), dc);
  const char* vendor = reinterpret_cast<const char*>(glGetString(GL_VENDOR));
  ASSERT_NE(vendor, nullptr);
  EXPECT_NE(std::strstr(vendor, "Mesa"), nullptr) << vendor;
  // Deleting the current context also unbinds it, as the next check shows.
  EXPECT_TRUE(wglDeleteContext(context));
  EXPECT_EQ(wglGetCurrentContext(), nullptr);
  EXPECT_FALSE(wglDeleteContext(context));
  context = nullptr;
  ReleaseDC(hwnd, dc);
  ReleaseDC(other, otherDc);
}

TEST_F(OpenGlBindingTest, ASwappedFrameShowsInTheWindowAreaOfTheSnapshotOnly) {
  HWND hwnd = window(30, 20, 80, 60);
  // Covers x 90 to 139 and y 60 to 109, which hides a 20 by 20 corner of the GL window.
  window(90, 60, 50, 50);  // a top-level window over the lower right corner
  HDC dc = bindGl(hwnd);
  clearTo(0.2f, 0.4f, 0.6f, 80, 60);
  ASSERT_TRUE(SwapBuffers(dc));
  const std::string path = screentest::scratchPath("gl_frame.png");
  ASSERT_TRUE(pfScreenSavePng(path));
  screentest::Picture picture;
  ASSERT_TRUE(screentest::readPng(path, &picture));
  // The cleared colour in bytes: 0.2 * 255 = 51, 0.4 * 255 = 102 and 0.6 * 255 = 153.
  const COLORREF frame = RGB(51, 102, 153);
  int framed = 0;
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      const bool inWindow = x >= 30 && x < 110 && y >= 20 && y < 80;
      const bool covered = x >= 90 && y >= 60;
      if (inWindow && !covered) {
        ++framed;
        ASSERT_EQ(picture.at(x, y), frame) << x << "," << y;
      } else {
        ASSERT_NE(picture.at(x, y), frame) << x << "," << y;
      }
    }
  }
  // 4800 pixels less the 400 covered ones. The count proves that the loop really met the visible
  // part.
  EXPECT_EQ(framed, 80 * 60 - 20 * 20);
  std::remove(path.c_str());
  ReleaseDC(hwnd, dc);
}

TEST_F(OpenGlBindingTest, RowsArePresentedTopDown) {
  HWND hwnd = window(0, 0, 40, 30);
  HDC dc = bindGl(hwnd);
  clearTo(0, 0, 0, 40, 30);
  glEnable(GL_SCISSOR_TEST);
  // GL counts rows from the bottom, so its rows 0 to 9 are rows 20 to 29 of the 30-row window. The
  // checks sit on both sides of that border.
  glScissor(0, 0, 40, 10);  // GL's bottom rows
  glClearColor(1, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glDisable(GL_SCISSOR_TEST);
  SwapBuffers(dc);
  EXPECT_EQ(pfScreenPixel(5, 29), RGB(255, 0, 0));
  EXPECT_EQ(pfScreenPixel(5, 20), RGB(255, 0, 0));
  EXPECT_EQ(pfScreenPixel(5, 19), RGB(0, 0, 0));
  EXPECT_EQ(pfScreenPixel(5, 0), RGB(0, 0, 0));
  ReleaseDC(hwnd, dc);
}

TEST_F(OpenGlBindingTest, SwappedColoursAreQuantisedOnShallowDisplays) {
  ASSERT_TRUE(pfSetDisplayBitsPerPixel(16));
  HWND hwnd = window(0, 0, 20, 20);
  HDC dc = bindGl(hwnd);
  clearTo(0x87 / 255.0f, 0x43 / 255.0f, 0x21 / 255.0f, 20, 20);
  SwapBuffers(dc);
  // The channels keep 5, 6 and 5 bits, and the top bits fill the gap below. Red 0x87 becomes 16,
  // then 16*8 + 16/4 = 0x84; green 0x43 becomes 16, then 16*4 + 1 = 0x41; blue 0x21 becomes 4,
  // then 4*8 + 1 = 0x21.
  EXPECT_EQ(pfScreenPixel(10, 10), RGB(0x84, 0x41, 0x21));
  ReleaseDC(hwnd, dc);
}

// The display's own colours with entry 254 replaced by one of ours. Entries
// the display already has cost no free system entry, so the new colour is
// sure to get one when the palette is realized in the foreground.
HPALETTE paletteWithEntry254(HDC dc, COLORREF color) {
  // LOGPALETTE declares a single entry, so a full palette needs raw storage that runs on past the
  // structure.
  std::vector<unsigned char> storage(sizeof(LOGPALETTE) + 256 * sizeof(PALETTEENTRY));
  auto* lp = reinterpret_cast<LOGPALETTE*>(storage.data());
  lp->palVersion = 0x300;
  lp->palNumEntries = 256;
  PALETTEENTRY* e = lp->palPalEntry;
  // Fewer than 256 entries means that the display has no system palette to copy; the caller then
  // gets null.
  if (GetSystemPaletteEntries(dc, 0, 256, e) != 256) return nullptr;
  e[254] = PALETTEENTRY{GetRValue(color), GetGValue(color), GetBValue(color), 0};
  return CreatePalette(lp);
}

TEST_F(OpenGlBindingTest, OnAnEightBitDisplayTheFrameGoesThroughTheSelectedPalette) {
  ASSERT_TRUE(pfSetDisplayBitsPerPixel(8));
  HWND hwnd = window(10, 10, 40, 40);
  HDC dc = bindGl(hwnd);
  // Red 219 scales to 6 of 7, green to 7 and blue to 3, which gives 6 + 7*8 + 3*64 = 254.
  const float clear[3] = {219 / 255.0f, 1.0f, 1.0f};  // 3-3-2 index 254
  clearTo(clear[0], clear[1], clear[2], 40, 40);
  SwapBuffers(dc);
  EXPECT_EQ(pfScreenPixel(20, 20), RGB(0, 255, 255));  // system entry 254 without a palette

  const COLORREF background = RGB(33, 66, 99);
  HPALETTE palette = paletteWithEntry254(dc, background);
  ASSERT_NE(palette, nullptr);
  // FALSE selects the palette for the foreground, which lets RealizePalette claim a system entry
  // for the new colour.
  SelectPalette(dc, palette, FALSE);
  RealizePalette(dc);
  clearTo(clear[0], clear[1], clear[2], 40, 40);
  SwapBuffers(dc);
  EXPECT_EQ(pfScreenPixel(20, 20), background);

  // Other 3-3-2 values land on what their palette entries hold.
  clearTo(0, 0, 0, 40, 40);
  SwapBuffers(dc);
  EXPECT_EQ(pfScreenPixel(20, 20), RGB(0, 0, 0));
  // A palette cannot be deleted while a DC has it selected, so the default one is put back first.
  SelectPalette(dc, static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE)), FALSE);
  DeleteObject(palette);
  ReleaseDC(hwnd, dc);
}

TEST_F(OpenGlBindingTest, TheBackBufferFollowsTheWindowSize) {
  HWND hwnd = window(0, 0, 30, 30);
  HDC dc = bindGl(hwnd);
  MoveWindow(hwnd, 0, 0, 90, 70, TRUE);
  pfPumpMessages();
  // The first frame after the resize already has the new size.
  clearTo(0, 1, 0, 90, 70);
  SwapBuffers(dc);
  // The last pixel of the new size, far outside the 30 by 30 buffer the context began with.
  EXPECT_EQ(pfScreenPixel(89, 69), RGB(0, 255, 0));
  EXPECT_EQ(pfScreenPixel(0, 0), RGB(0, 255, 0));
  EXPECT_NE(pfScreenPixel(90, 69), RGB(0, 255, 0));
  ReleaseDC(hwnd, dc);
}

TEST_F(OpenGlBindingTest, SwappingForAGoneWindowFailsAndTheContextCanStillBeDeleted) {
  HWND hwnd = window(0, 0, 30, 30);
  HDC dc = bindGl(hwnd);
  // The DC of the whole screen has no GL window behind it, so there is nothing to swap even with a
  // context current.
  EXPECT_FALSE(SwapBuffers(GetDC(nullptr)));
  DestroyWindow(hwnd);
  pfPumpMessages();
  clearTo(1, 1, 1, 30, 30);  // still a valid GL call on the orphaned buffer
  EXPECT_FALSE(SwapBuffers(dc));
  // The white frame must not reach the place where the window was.
  EXPECT_NE(pfScreenPixel(5, 5), RGB(255, 255, 255));
  EXPECT_TRUE(wglMakeCurrent(nullptr, nullptr));
  EXPECT_TRUE(wglDeleteContext(context));
  context = nullptr;
  ReleaseDC(hwnd, dc);
}

TEST_F(OpenGlBindingTest, FunctionsBeyondTheFirstVersionAreFoundForTheCurrentContext) {
  // Has to come before bindGl(), since the lookup depends on a current context.
  EXPECT_EQ(wglGetProcAddress("glGenBuffers"), nullptr) << "no context is current";
  HWND hwnd = window(0, 0, 20, 20);
  HDC dc = bindGl(hwnd);
  EXPECT_NE(wglGetProcAddress("glGenBuffers"), nullptr);
  EXPECT_NE(wglGetProcAddress("glBufferData"), nullptr);
  EXPECT_EQ(wglGetProcAddress(nullptr), nullptr);
  ReleaseDC(hwnd, dc);
}

}  // namespace
