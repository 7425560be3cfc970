// Rendering contexts over off-screen Mesa contexts, bound to the windows'
// back buffers.
#include <GL/gl.h>
#include <GL/osmesa.h>

#include <algorithm>
#include <memory>
#include <unordered_map>

#include "internal/layers.h"
#include "platform/opengl.h"
#include "screen/device_contexts.h"
#include "screen/gl_binding.h"
#include "screen/pixel_formats.h"
#include "screen/screen_reset.h"

namespace pf::scr {

namespace {

// One rendering context: the Mesa context it owns, the pixel format it was created for, and the
// window and buffer it was last bound to.
struct GlContext {
  OSMesaContext mesa = nullptr;
  int pixelFormat = 0;
  // Kept alive while bound, even after its window is gone.
  std::shared_ptr<BackBuffer> bound;
  HWND window = nullptr;
};

// Contexts are owned here by handle, while back buffers are shared between this map and the
// contexts bound to them. `current` and `currentDC` are set and cleared together.
struct GlState {
  std::unordered_map<std::uintptr_t, std::unique_ptr<GlContext>> contexts;
  // Starts at 1 so that a null HGLRC never matches a context; findContext(nullptr) therefore gives
  // null.
  std::uintptr_t nextHandle = 1;
  std::unordered_map<HWND, std::shared_ptr<BackBuffer>> backBuffers;
  HGLRC current = nullptr;
  HDC currentDC = nullptr;
};

GlState& state() {
  ensureResetHook();
  static GlState s;
  return s;
}

GlContext* findContext(HGLRC handle) {
  auto& contexts = state().contexts;
  const auto it = contexts.find(reinterpret_cast<std::uintptr_t>(handle));
  return it == contexts.end() ? nullptr : it->second.get();
}

// A client area with no width or height still gets one pixel, so the buffer is never empty; a side
// of 5000 becomes 4096.
int clampSide(LONG side) { return std::clamp<LONG>(side, 1, kMaxBackBufferSide); }

// The window's back buffer at the size of its client area now.
std::shared_ptr<BackBuffer> sizedBackBuffer(HWND hwnd) {
  const RECT client = clientAreaOnScreen(hwnd);
  const int width = clampSide(client.right - client.left);
  const int height = clampSide(client.bottom - client.top);
  auto& slot = state().backBuffers[hwnd];
  // An unchanged size keeps the same buffer with its pixels. resizeBackBuffer relies on this when
  // it compares pointers to see whether anything changed.
  if (slot == nullptr || slot->width != width || slot->height != height) {
    auto fresh = std::make_shared<BackBuffer>();
    fresh->width = width;
    fresh->height = height;
    // A new buffer starts as zeros and takes nothing over from the old one. At 800 by 600 it holds
    // 1,920,000 bytes.
    fresh->rgba.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0);
    slot = std::move(fresh);
  }
  return slot;
}

// Mesa draws straight into the vector's memory, so `rgba` must not be resized while a context is
// bound to it; a new size needs a new buffer and another bind.
bool bind(GlContext& context, const std::shared_ptr<BackBuffer>& buffer) {
  if (OSMesaMakeCurrent(context.mesa, buffer->rgba.data(), GL_UNSIGNED_BYTE, buffer->width, buffer->height) !=
      GL_TRUE)
    return false;
  // The old buffer is let go only after Mesa has switched to the new memory. On failure the
  // context keeps its hold on the old one.
  context.bound = buffer;
  return true;
}

// Rendering of the current context lands in its buffer before anything
// else looks at it or the context lets go.
void finishCurrent() {
  if (state().current != nullptr) glFinish();
}

void releaseCurrent() {
  GlState& s = state();
  if (s.current == nullptr) return;
  // Must come before the unbinding below, because glFinish acts on the current context and there
  // is none afterwards.
  finishCurrent();
  OSMesaMakeCurrent(nullptr, nullptr, GL_UNSIGNED_BYTE, 0, 0);
  s.current = nullptr;
  s.currentDC = nullptr;
}

void destroyContext(GlState& s, std::uintptr_t handle) {
  // A context is made non-current before it is destroyed, so `current` never names a context that
  // no longer exists.
  if (s.current == reinterpret_cast<HGLRC>(handle)) releaseCurrent();
  const auto it = s.contexts.find(handle);
  if (it == s.contexts.end()) return;
  OSMesaDestroyContext(it->second->mesa);
  s.contexts.erase(it);
}

}  // namespace

const BackBuffer* finishedBackBuffer(HWND hwnd) {
  GlState& s = state();
  const auto it = s.backBuffers.find(hwnd);
  if (it == s.backBuffers.end()) return nullptr;
  const GlContext* current = findContext(s.current);
  // Waits only if the current context draws into this window's buffer; contexts that were current
  // earlier were finished when they were switched out.
  if (current != nullptr && current->bound == it->second) glFinish();
  return it->second.get();
}

void resizeBackBuffer(HWND hwnd) {
  GlState& s = state();
  // The lookup comes first so that a resize does not create a back buffer for a window that never
  // used OpenGL.
  if (s.backBuffers.find(hwnd) == s.backBuffers.end() || !windowIsLive(hwnd)) return;
  // A copy of the pointer, not a reference: sizedBackBuffer may replace the map's slot, and the
  // old buffer is still needed for the comparison and the last drawing.
  const auto previous = s.backBuffers[hwnd];
  const auto buffer = sizedBackBuffer(hwnd);
  if (buffer == previous) return;
  GlContext* current = findContext(s.current);
  if (current != nullptr && current->bound == previous) {
    // Pending drawing must land in the old memory before the context moves to the new buffer.
    finishCurrent();
    bind(*current, buffer);
  }
}

void glWindowDestroyed(HWND hwnd) {
  GlState& s = state();
  // Drops only the map's share. A context still bound to the buffer keeps the memory alive, so
  // later drawing has somewhere to go.
  s.backBuffers.erase(hwnd);
  for (auto& [handle, context] : s.contexts) {
    if (context->window == hwnd) context->window = nullptr;
  }
  forgetWindowPixelFormat(hwnd);
}

void clearGlState() {
  GlState& s = state();
  releaseCurrent();
  while (!s.contexts.empty()) destroyContext(s, s.contexts.begin()->first);
  s.nextHandle = 1;
  s.backBuffers.clear();
  clearPixelFormats();
}

}  // namespace pf::scr

using pf::scr::GlContext;

HGLRC wglCreateContext(HDC hdc) {
  const HWND hwnd = WindowFromDC(hdc);
  const int format = hwnd == nullptr ? 0 : pf::scr::windowPixelFormat(hwnd);
  if (format == 0) return nullptr;
  const auto formats = pf::scr::offeredPixelFormats();
  // The number of formats depends on the display depth: a window given format 3 in true colour is
  // refused here once the display has switched to 8 bits, which offers one format.
  if (format > static_cast<int>(formats.size())) return nullptr;
  const PIXELFORMATDESCRIPTOR& f = formats[static_cast<std::size_t>(format - 1)];
  OSMesaContext mesa = OSMesaCreateContextExt(OSMESA_RGBA, f.cDepthBits, f.cStencilBits, 0, nullptr);
  if (mesa == nullptr) return nullptr;
  auto context = std::make_unique<GlContext>();
  context->mesa = mesa;
  context->pixelFormat = format;
  pf::scr::GlState& s = pf::scr::state();
  const std::uintptr_t handle = s.nextHandle++;
  s.contexts[handle] = std::move(context);
  return reinterpret_cast<HGLRC>(handle);
}

BOOL wglDeleteContext(HGLRC context) {
  pf::scr::GlState& s = pf::scr::state();
  if (pf::scr::findContext(context) == nullptr) return FALSE;
  pf::scr::destroyContext(s, reinterpret_cast<std::uintptr_t>(context));
  return TRUE;
}

BOOL wglMakeCurrent(HDC hdc, HGLRC context) {
  pf::scr::GlState& s = pf::scr::state();
  if (context == nullptr) {
    pf::scr::releaseCurrent();
    return TRUE;
  }
  GlContext* c = pf::scr::findContext(context);
  const HWND hwnd = WindowFromDC(hdc);
  // A context can move between windows, but only to a live one whose pixel format number equals
  // that of the window it was created for.
  if (c == nullptr || hwnd == nullptr || !pf::windowIsLive(hwnd) || pf::scr::windowPixelFormat(hwnd) != c->pixelFormat)
    return FALSE;
  // The outgoing context has to finish while it is still current, since nothing waits for it after
  // the switch.
  if (s.current != nullptr && s.current != context) pf::scr::finishCurrent();
  // Binding comes before the bookkeeping, so a failure leaves the recorded current context and DC
  // unchanged.
  if (!pf::scr::bind(*c, pf::scr::sizedBackBuffer(hwnd))) return FALSE;
  c->window = hwnd;
  s.current = context;
  s.currentDC = hdc;
  return TRUE;
}

HGLRC wglGetCurrentContext() { return pf::scr::state().current; }
HDC wglGetCurrentDC() { return pf::scr::state().currentDC; }

PROC wglGetProcAddress(const char* name) {
  if (name == nullptr || wglGetCurrentContext() == nullptr) return nullptr;
  return reinterpret_cast<PROC>(OSMesaGetProcAddress(name));
}

namespace pf {

void windowClientResized(HWND hwnd) { scr::resizeBackBuffer(hwnd); }

}  // namespace pf
