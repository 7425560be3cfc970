/*
 * Builds and tears down the OpenGL context on the overlay window. Creation runs in a fixed order:
 * overlay window, device context, pixel format, rendering context, making it current, then the
 * OpenGL state for the display mode. The device context, rendering context and palette are held
 * here from creation to teardown. Teardown deletes display lists while the context is still
 * current and only then lets the handles go, so the overlay window has to outlive it.
 */
#include "zentrix/window/rendering_context.h"

#include <GL/gl.h>

#include <string>

#include "platform/gdi.h"
#include "platform/msgbox.h"
#include "platform/opengl.h"
#include "zentrix/host/module_state.h"
#include "zentrix/resources/resource_ids.h"
#include "zentrix/resources/text_loader.h"
#include "zentrix/view/view_state.h"
#include "zentrix/window/background_color.h"
#include "zentrix/window/context_palette.h"
#include "zentrix/window/frame_batch.h"
#include "zentrix/window/frame_drawing.h"
#include "zentrix/window/gl_vendor.h"
#include "zentrix/window/overlay_window.h"
#include "zentrix/window/scene_walk.h"

namespace zentrix {
namespace {

HDC overlayDc = nullptr;
HGLRC glContext = nullptr;
HPALETTE contextPalette = nullptr;

PIXELFORMATDESCRIPTOR formatRequest() {
  PIXELFORMATDESCRIPTOR request{};
  request.nSize = sizeof request;
  request.nVersion = 1;
  // PFD_NEED_PALETTE is only part of the request; whether a palette is made depends on the flags
  // of the format actually chosen.
  request.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER | PFD_NEED_PALETTE;
  request.iPixelType = PFD_TYPE_RGBA;
  request.cColorBits = 24;
  request.cDepthBits = 24;
  return request;
}

void chooseFormat(HDC dc) {
  const PIXELFORMATDESCRIPTOR request = formatRequest();
  const int format = ChoosePixelFormat(dc, &request);
  SetPixelFormat(dc, format, &request);
  PIXELFORMATDESCRIPTOR chosen{};
  // If the format cannot be described, no palette is made and contextHasPalette stays false.
  if (DescribePixelFormat(dc, format, sizeof chosen, &chosen) == 0) return;
  if ((chosen.dwFlags & PFD_NEED_PALETTE) != 0) {
    contextPalette = createContextPalette(dc, chosen, backgroundColor().data());
  }
}

void reportNoOpenGl() {
  // Texts share one buffer, so each is copied before the next is loaded.
  const std::string caption = loadText(TextId::graphicsCaption);
  const std::string text = loadText(TextId::openGlUnavailable);
  MessageBox(hostDrawingWindow(), text.c_str(), caption.c_str(), MB_OK | MB_ICONERROR);
}

void setFixedState() {
  ViewState& state = viewState();
  glEnable(GL_LIGHT0);
  // Light 0's twin from behind (placed with the projection) is as bright.
  const GLfloat white[4] = {1.0f, 1.0f, 1.0f, 1.0f};
  // OpenGL starts light 0 with a white diffuse colour but light 1 with black, so without this call
  // light 1 would add no diffuse light.
  glLightfv(GL_LIGHT1, GL_DIFFUSE, white);
  glEnable(GL_LIGHT1);
  switch (state.mode) {
    case kWireframe:
      state.overlayActive = 0;
      break;
    case kRender:
      glEnable(GL_DEPTH_TEST);
      state.activateOverlay(1);
      setLighting(true);
      break;
    case kHiddenLine:
      state.activateOverlay(1);
      break;
  }
  applyClearColor();
  // Has to precede the enable: glEnable applies the current colour at once to whatever is tracked,
  // and by default that includes the ambient colour as well.
  glColorMaterial(GL_FRONT_AND_BACK, GL_DIFFUSE);
  glEnable(GL_COLOR_MATERIAL);
  // glGetString returns null when no context is current, which vendorFlagsFor turns into
  // otherVendor.
  setVendorFlags(vendorFlagsFor(reinterpret_cast<const char*>(glGetString(GL_VENDOR))));
}

void deleteListsOf(SceneEntityList* list) {
  if (list == nullptr) return;
  const ListWalk walk(*list);
  while (SceneEntity* entity = list->next()) entity->deleteLists();
}

}  // namespace

void createRenderingContext() {
  createOverlayWindow();
  readBackgroundColor();
  const HWND overlay = overlayWindow();
  // A device context kept from an earlier call is reused, because a window's pixel format can be
  // set only once.
  if (overlay != nullptr && overlayDc == nullptr) {
    overlayDc = GetDC(overlay);
    chooseFormat(overlayDc);
    glContext = wglCreateContext(overlayDc);
  }
  // Failure does not end the function: after the message the mode's view state is still set, so
  // the module can go on.
  if (overlayDc == nullptr || glContext == nullptr || !wglMakeCurrent(overlayDc, glContext)) reportNoOpenGl();
  setFixedState();
  updateContrastColor();
}

void destroyRenderingContext() {
  glDisable(GL_COLOR_MATERIAL);
  // Display lists belong to the context, so they are deleted before it stops being current.
  deleteListsOf(sceneList());
  deleteListsOf(blockDefinitionList());
  releaseFrameBatch();
  wglMakeCurrent(nullptr, nullptr);
  if (glContext != nullptr) wglDeleteContext(glContext);
  glContext = nullptr;
  // Needs the overlay's handle, so destroyOverlayWindow must not run before this.
  if (overlayDc != nullptr) ReleaseDC(overlayWindow(), overlayDc);
  overlayDc = nullptr;
  if (contextPalette != nullptr) DeleteObject(contextPalette);
  contextPalette = nullptr;
  // A later context starts from OpenGL's defaults again.
  viewState().lightingOn = 0;
}

HDC overlayDeviceContext() { return overlayDc; }

bool contextHasPalette() { return contextPalette != nullptr; }

}  // namespace zentrix
