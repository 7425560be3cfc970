// Window classes: registration, lookup and class data.
#include <algorithm>
#include <cstring>

#include "window/window_records.h"

using pf::win::findClass;
using pf::win::findWindow;
using pf::win::registry;
using pf::win::WindowClass;

namespace {
// Keeps a bad count from turning into a huge allocation.
constexpr int kMaxExtraBytes = 256;

// A pointer value below 0x10000 is an atom number, not an address, so it has to be ruled out
// before anything reads it as text.
bool isAtom(const char* name) { return reinterpret_cast<std::uintptr_t>(name) < 0x10000; }

}  // namespace

WORD RegisterClass(const WNDCLASS* wc) {
  if (wc == nullptr || wc->lpfnWndProc == nullptr || wc->lpszClassName == nullptr ||
      isAtom(wc->lpszClassName) || wc->lpszClassName[0] == '\0')
    return 0;
  if (wc->cbClsExtra < 0 || wc->cbClsExtra > kMaxExtraBytes || wc->cbWndExtra < 0 ||
      wc->cbWndExtra > kMaxExtraBytes)
    return 0;
  // findClass falls back to a class of the same name from another instance, so the instance is
  // compared again: only a match within the same instance counts as a duplicate.
  WindowClass* existing = findClass(wc->lpszClassName, wc->hInstance);
  if (existing != nullptr && existing->instance == wc->hInstance) return 0;
  auto& reg = registry();
  // Atoms are taken in rising order and UnregisterClass does not give them back, so registration
  // ends once the counter reaches 0xFFFF.
  if (reg.nextAtom == 0xFFFF) return 0;
  auto c = std::make_unique<WindowClass>();
  c->name = wc->lpszClassName;
  c->atom = reg.nextAtom++;
  c->style = wc->style;
  c->proc = wc->lpfnWndProc;
  c->instance = wc->hInstance;
  c->icon = wc->hIcon;
  c->cursor = wc->hCursor;
  c->background = wc->hbrBackground;
  // The pointer itself is stored, unlike the name, which is copied into a string. GetClassInfo and
  // GCLP_MENUNAME hand the same pointer back.
  c->menuName = wc->lpszMenuName;
  c->extra.assign(static_cast<std::size_t>(wc->cbClsExtra), 0);
  c->windowExtraBytes = wc->cbWndExtra;
  // Read before the move below, which leaves c empty.
  const WORD atom = c->atom;
  reg.classes.push_back(std::move(c));
  return atom;
}

// Refused while windows of the class exist, because their records point straight at this one and
// erasing it frees it. A fallback match from another instance is refused too.
BOOL UnregisterClass(const char* className, HINSTANCE instance) {
  WindowClass* c = findClass(className, instance);
  if (c == nullptr || c->instance != instance || c->liveWindows > 0) return FALSE;
  auto& classes = registry().classes;
  classes.erase(std::find_if(classes.begin(), classes.end(), [c](const auto& p) { return p.get() == c; }));
  return TRUE;
}

// Accepts a class of another instance when the given one has none. The name handed out points into
// the class record, so it lasts only until the class is unregistered.
BOOL GetClassInfo(HINSTANCE instance, const char* className, WNDCLASS* out) {
  WindowClass* c = findClass(className, instance);
  if (c == nullptr || out == nullptr) return FALSE;
  *out = WNDCLASS{c->style,       c->proc,   static_cast<int>(c->extra.size()), c->windowExtraBytes,
                  c->instance,    c->icon,   c->cursor,                         c->background,
                  c->menuName,    c->name.c_str()};
  return TRUE;
}

// Indexes without a case of their own are byte offsets into the class's extra bytes; one that does
// not fit there gives 0.
ULONG_PTR GetClassLongPtr(HWND hwnd, int index) {
  pf::win::Window* w = findWindow(hwnd);
  if (w == nullptr) return 0;
  const WindowClass& c = *w->windowClass;
  switch (index) {
    case GCLP_MENUNAME: return reinterpret_cast<ULONG_PTR>(c.menuName);
    case GCLP_HBRBACKGROUND: return reinterpret_cast<ULONG_PTR>(c.background);
    case GCLP_HCURSOR: return reinterpret_cast<ULONG_PTR>(c.cursor);
    case GCLP_HICON: return reinterpret_cast<ULONG_PTR>(c.icon);
    case GCLP_HMODULE: return reinterpret_cast<ULONG_PTR>(c.instance);
    case GCL_CBWNDEXTRA: return static_cast<ULONG_PTR>(c.windowExtraBytes);
    case GCL_CBCLSEXTRA: return static_cast<ULONG_PTR>(c.extra.size());
    case GCLP_WNDPROC: return reinterpret_cast<ULONG_PTR>(c.proc);
    case GCL_STYLE: return c.style;
    case GCW_ATOM: return c.atom;
    default: {
      LONG_PTR value = 0;
      return pf::win::readExtraBytes(c.extra, index, &value) ? static_cast<ULONG_PTR>(value) : 0;
    }
  }
}

// Changes the record that all windows of the class share. A new procedure reaches only windows
// created later, since CreateWindowEx copies it into the window. The result is the old value, so 0
// may mean either a refusal or an old value of 0.
ULONG_PTR SetClassLongPtr(HWND hwnd, int index, LONG_PTR value) {
  pf::win::Window* w = findWindow(hwnd);
  if (w == nullptr) return 0;
  WindowClass& c = *w->windowClass;
  const ULONG_PTR previous = GetClassLongPtr(hwnd, index);
  switch (index) {
    case GCLP_HBRBACKGROUND: c.background = reinterpret_cast<HBRUSH>(value); break;
    case GCLP_HCURSOR: c.cursor = reinterpret_cast<HCURSOR>(value); break;
    case GCLP_HICON: c.icon = reinterpret_cast<HCURSOR>(value); break;
    case GCL_STYLE: c.style = static_cast<UINT>(value); break;
    case GCLP_WNDPROC:
      if (value == 0) return 0;
      c.proc = reinterpret_cast<WNDPROC>(value);
      break;
    default:
      if (!pf::win::writeExtraBytes(c.extra, index, value)) return 0;
  }
  return previous;
}

// Cuts the name to fit and ends it with a zero. With "Button" and a bufferSize of 4, n is 3: the
// buffer holds "But" and the result is 3.
int GetClassName(HWND hwnd, char* buffer, int bufferSize) {
  pf::win::Window* w = findWindow(hwnd);
  if (w == nullptr || buffer == nullptr || bufferSize <= 0) return 0;
  const std::string& name = w->windowClass->name;
  const std::size_t n = std::min(name.size(), static_cast<std::size_t>(bufferSize - 1));
  std::memcpy(buffer, name.data(), n);
  buffer[n] = '\0';
  return static_cast<int>(n);
}
