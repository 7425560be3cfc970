// The host's windows: the main frame with its menu bar and the drawing
// window inside it, whose window procedure is the command line's input.
#include <string>
#include <vector>

#include "cmd/user_break.h"
#include "hoxa/commandline.h"
#include "hoxa/sysvar.h"
#include "platform/platform.h"

namespace {

constexpr const char* kFrameClass = "HoxaFrame";
constexpr const char* kDrawingClass = "HoxaDrawing";

struct MenuCommand {
  UINT id;
  const char* text;
  const char* typed;  // what choosing the item types
};

// The line end in each typed text acts as Enter, so choosing an item starts its command at once.
// The ids have to stay unique across the host's menus and below kFirstModuleMenuId.
const MenuCommand kFileMenu[] = {
    {101, "&New", "_new\n"}, {102, "&Open...", "_open\n"}, {103, "&Save", "_qsave\n"}, {104, "E&xit", "_quit\n"}};
const MenuCommand kEditMenu[] = {{201, "&Undo", "_u\n"}, {202, "&Redo", "_redo\n"}};
const MenuCommand kViewMenu[] = {{301, "&Redraw", "_redraw\n"}, {302, "Re&generate", "_regen\n"}};
const MenuCommand kHelpMenu[] = {{401, "&Commands", "_help\n"}};

struct MenuDefinition {
  const char* title;
  const MenuCommand* items;
  size_t count;
};
const MenuDefinition kMenus[] = {
    {"&File", kFileMenu, sizeof kFileMenu / sizeof kFileMenu[0]},
    {"&Edit", kEditMenu, sizeof kEditMenu / sizeof kEditMenu[0]},
    {"&View", kViewMenu, sizeof kViewMenu / sizeof kViewMenu[0]},
    {"&Help", kHelpMenu, sizeof kHelpMenu / sizeof kHelpMenu[0]},
};

// Menus that modules add, with command ids from kFirstModuleMenuId on.
struct ModuleMenu {
  std::string title;
  // texts and typed run in parallel: item i shows texts[i] and types typed[i].
  std::vector<std::string> texts;
  std::vector<std::string> typed;
};
constexpr UINT kFirstModuleMenuId = 1000;
// Each module menu owns a block of this many ids, which is why hdsw_addMenu refuses more items
// than that: item 100 of one menu would share its id with item 0 of the next.
constexpr UINT kModuleMenuIdStep = 100;

struct HostWindows {
  HWND frame = nullptr;
  HWND drawing = nullptr;
  HxDrawingPainter painter;
  std::vector<ModuleMenu> moduleMenus;
};

HostWindows& windows() {
  static HostWindows instance;
  return instance;
}

// Turns a command id back into the text to type, or nullptr for an unknown id. Id 1203 is 203 past
// the first module id, so it means item 3 of module menu 2, both counted from zero. For a module
// menu the pointer belongs to the stored string and is good only until that menu is changed or
// removed.
const char* menuCommandText(UINT id) {
  const std::vector<ModuleMenu>& added = windows().moduleMenus;
  if (id >= kFirstModuleMenuId) {
    const size_t menu = (id - kFirstModuleMenuId) / kModuleMenuIdStep;
    const size_t item = (id - kFirstModuleMenuId) % kModuleMenuIdStep;
    if (menu < added.size() && item < added[menu].typed.size()) return added[menu].typed[item].c_str();
    return nullptr;
  }
  for (const MenuDefinition& menu : kMenus) {
    for (size_t i = 0; i < menu.count; ++i) {
      if (menu.items[i].id == id) return menu.items[i].typed;
    }
  }
  return nullptr;
}

// SCREENSIZE follows the client area of the drawing window, not the whole frame; the third
// coordinate is unused and stays zero.
void publishScreenSize(HWND drawing) {
  RECT client{};
  GetClientRect(drawing, &client);
  HxSysVarRegistry::instance().setPointInternal("SCREENSIZE", client.right - client.left,
                                                client.bottom - client.top, 0.0);
}

void paintDrawing(HWND hwnd) {
  PAINTSTRUCT paint{};
  // BeginPaint also marks the window as painted, so it has to be called even if nothing is drawn;
  // otherwise Windows would keep sending WM_PAINT.
  HDC dc = BeginPaint(hwnd, &paint);
  if (dc != nullptr) {
    if (windows().painter) {
      windows().painter(hwnd, dc);
    } else {
      RECT client{};
      GetClientRect(hwnd, &client);
      FillRect(dc, &client, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    }
  }
  EndPaint(hwnd, &paint);
}

LRESULT drawingProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CHAR:
      hxcmdTypeCharacter(static_cast<char>(wParam & 0xFF));
      return 0;
    case WM_MOUSEMOVE:
      hxcmdPointerMoved(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
      return 0;
    case WM_LBUTTONDOWN:
      hxcmdPointerPicked(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
      return 0;
    case WM_RBUTTONDOWN:
      hxcmdRightButton(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
      return 0;
    case WM_PAINT:
      paintDrawing(hwnd);
      return 0;
    case WM_ERASEBKGND:
      // Claims that the background is erased. paintDrawing covers the window itself, and erasing
      // first would make it flicker.
      return 1;
    case WM_SIZE:
      publishScreenSize(hwnd);
      return 0;
    case hxcmd::UserBreak::kIdleBreakMessage:
      hxcmd::UserBreak::instance().idleBreakArrived();
      return 0;
    case WM_SETCURSOR:
      SetCursor(LoadCursor(nullptr, IDC_CROSS));
      // TRUE stops further cursor handling, which would bring back the arrow that registerClass
      // sets for the class.
      return TRUE;
    case WM_DESTROY:
      // Forgets the handle however the window is destroyed, so that later calls see no window
      // instead of a dead handle.
      if (windows().drawing == hwnd) windows().drawing = nullptr;
      return 0;
    default:
      return DefWindowProc(hwnd, message, wParam, lParam);
  }
}

LRESULT frameProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    // Typing goes to the command line wherever the focus is in the frame.
    case WM_CHAR:
      if (windows().drawing != nullptr) return SendMessage(windows().drawing, WM_CHAR, wParam, lParam);
      return 0;
    case WM_SIZE:
      if (windows().drawing != nullptr) {
        // Resizing the child sends it its own WM_SIZE, and that is how SCREENSIZE gets updated
        // when the user resizes the frame.
        MoveWindow(windows().drawing, 0, 0, LOWORD(static_cast<std::uintptr_t>(lParam)),
                   HIWORD(static_cast<std::uintptr_t>(lParam)), TRUE);
      }
      return 0;
    case WM_COMMAND:
      if (const char* typed = menuCommandText(LOWORD(wParam))) {
        // A menu choice ends whatever is being typed before it starts its command.
        if (!hxcmdIsIdle()) hxcmdTypeText("\x1b\x1b");
        hxcmdTypeText(typed);
      }
      return 0;
    case WM_CLOSE:
      // Only asks the message loop to end. Passing WM_CLOSE on to DefWindowProc would destroy the
      // frame right away, while here it lives until hxcmdDestroyHostWindows.
      PostQuitMessage(0);
      return 0;
    case WM_DESTROY:
      if (windows().frame == hwnd) windows().frame = nullptr;
      return 0;
    default:
      return DefWindowProc(hwnd, message, wParam, lParam);
  }
}

bool registerClass(HINSTANCE instance, const char* name, WNDPROC procedure, HBRUSH background) {
  WNDCLASS existing{};
  // A class stays registered after its windows are gone and cannot be registered twice, so a
  // second creation of the windows reuses it.
  if (GetClassInfo(instance, name, &existing)) return true;
  WNDCLASS wc{};
  wc.style = CS_HREDRAW | CS_VREDRAW;
  wc.lpfnWndProc = procedure;
  wc.hInstance = instance;
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wc.hbrBackground = background;
  wc.lpszClassName = name;
  return RegisterClass(&wc) != 0;
}

// The ids come from each menu's present position in the list, the same arithmetic menuCommandText
// reverses. The bar must therefore be rebuilt whenever the list changes.
void appendModuleMenus(HMENU bar) {
  const std::vector<ModuleMenu>& added = windows().moduleMenus;
  for (size_t m = 0; m < added.size(); ++m) {
    HMENU popup = CreatePopupMenu();
    if (popup == nullptr) continue;
    for (size_t i = 0; i < added[m].texts.size(); ++i) {
      AppendMenu(popup, MF_STRING, kFirstModuleMenuId + m * kModuleMenuIdStep + i, added[m].texts[i].c_str());
    }
    // From here on the popup belongs to the bar and is destroyed together with it.
    AppendMenu(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(popup), added[m].title.c_str());
  }
}

// The host's menus with the modules' ones before Help, the last.
HMENU buildMenuBar() {
  HMENU bar = CreateMenu();
  if (bar == nullptr) return nullptr;
  const size_t count = sizeof kMenus / sizeof kMenus[0];
  for (size_t m = 0; m < count; ++m) {
    if (m + 1 == count) appendModuleMenus(bar);
    const MenuDefinition& menu = kMenus[m];
    HMENU popup = CreatePopupMenu();
    if (popup == nullptr) continue;
    for (size_t i = 0; i < menu.count; ++i) AppendMenu(popup, MF_STRING, menu.items[i].id, menu.items[i].text);
    AppendMenu(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(popup), menu.title);
  }
  return bar;
}

// Gives the frame a bar made anew from the host's and the modules' menus.
int replaceMenuBar() {
  HWND frame = windows().frame;
  if (frame == nullptr || !IsWindow(frame)) return RTERROR;
  HMENU old = GetMenu(frame);
  HMENU bar = buildMenuBar();
  if (bar == nullptr) return RTERROR;
  SetMenu(frame, bar);
  // SetMenu does not free the bar it replaces. The old one is destroyed only after the frame has
  // let go of it.
  if (old != nullptr) DestroyMenu(old);
  return RTNORM;
}

}  // namespace

HWND hxcmdCreateHostWindows(HINSTANCE instance) {
  HostWindows& w = windows();
  // A repeated call changes nothing and returns the window that already exists.
  if (w.drawing != nullptr) return w.drawing;
  // The drawing class has no background brush because its window procedure paints the entire
  // client area.
  if (!registerClass(instance, kFrameClass, frameProcedure, GetSysColorBrush(COLOR_BTNFACE)) ||
      !registerClass(instance, kDrawingClass, drawingProcedure, nullptr)) {
    return nullptr;
  }
  HMENU menuBar = buildMenuBar();
  // The frame never paints over the drawing window, also when that window
  // was hidden for a moment and shown again before the frame got to paint.
  w.frame = CreateWindowEx(0, kFrameClass, "Hoxa - Drawing1", WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_CLIPCHILDREN, 0,
                           0, pfScreenWidth(), pfScreenHeight(), nullptr, menuBar, instance, nullptr);
  if (w.frame == nullptr) {
    // Only a window that was created takes over the menu, so after a failure it has to be freed
    // here.
    if (menuBar != nullptr) DestroyMenu(menuBar);
    return nullptr;
  }
  // The frame's WM_SIZE messages during its creation found no drawing window to resize, so the
  // first size is taken from the client area here.
  RECT client{};
  GetClientRect(w.frame, &client);
  w.drawing = CreateWindowEx(0, kDrawingClass, "Drawing1", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0,
                             client.right, client.bottom, w.frame, nullptr, instance, nullptr);
  if (w.drawing == nullptr) {
    // Destroying the frame also frees its menu bar.
    DestroyWindow(w.frame);
    w.frame = nullptr;
    return nullptr;
  }
  publishScreenSize(w.drawing);
  SetFocus(w.drawing);
  UpdateWindow(w.frame);
  return w.drawing;
}

HWND hxcmdMainFrame() { return windows().frame; }

void hxcmdDestroyHostWindows() {
  HostWindows& w = windows();
  // Windows created again later start with the host's menus alone; modules have to add theirs
  // anew.
  w.moduleMenus.clear();
  // This destroys the drawing window too, as a child of the frame.
  if (w.frame != nullptr && IsWindow(w.frame)) DestroyWindow(w.frame);
  w.frame = nullptr;
  w.drawing = nullptr;
}

// An empty painter is allowed and makes paintDrawing fill the window with black.
void hxcmdSetDrawingPainter(HxDrawingPainter painter) { windows().painter = std::move(painter); }

extern "C" HWND hdsw_hoxaDocWnd(void) {
  HWND drawing = windows().drawing;
  return drawing != nullptr && IsWindow(drawing) ? drawing : nullptr;
}

extern "C" int hds_redraw(const hds_name ename, int mode) {
  (void)ename;
  (void)mode;
  if (HWND drawing = hdsw_hoxaDocWnd()) {
    InvalidateRect(drawing, nullptr, FALSE);
    // Paints before returning instead of waiting for the message loop, so the caller sees the
    // result even in the middle of a long command.
    UpdateWindow(drawing);
  }
  return RTNORM;
}

extern "C" int hdsw_addMenu(const char* title, const char* const* itemTexts, const char* const* typedTexts,
                            int count) {
  if (title == nullptr || *title == '\0' || count < 0 || static_cast<UINT>(count) > kModuleMenuIdStep ||
      (count > 0 && (itemTexts == nullptr || typedTexts == nullptr))) {
    return RTERROR;
  }
  // The menu is collected in a local first, so a null text halfway through leaves the existing
  // menus as they were.
  ModuleMenu menu{title, {}, {}};
  for (int i = 0; i < count; ++i) {
    if (itemTexts[i] == nullptr || typedTexts[i] == nullptr) return RTERROR;
    menu.texts.emplace_back(itemTexts[i]);
    menu.typed.emplace_back(typedTexts[i]);
  }
  std::vector<ModuleMenu>& added = windows().moduleMenus;
  bool replaced = false;
  for (ModuleMenu& existing : added) {
    if (existing.title == menu.title) {
      // A menu with the same title is replaced in place and keeps its position on the bar, and
      // with it its block of ids.
      existing = menu;
      replaced = true;
    }
  }
  if (!replaced) added.push_back(std::move(menu));
  return replaceMenuBar();
}

extern "C" int hdsw_removeMenu(const char* title) {
  if (title == nullptr) return RTERROR;
  std::vector<ModuleMenu>& added = windows().moduleMenus;
  const auto before = added.size();
  // Titles have to match exactly, including case and any ampersand. Menus behind the removed one
  // move up and get new ids, which the rebuilt bar takes over.
  std::erase_if(added, [&](const ModuleMenu& menu) { return menu.title == title; });
  if (added.size() == before) return RTERROR;
  return replaceMenuBar();
}
