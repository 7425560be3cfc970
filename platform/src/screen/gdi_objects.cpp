/*
 * Keeps pens, brushes and logical palettes in one table keyed by handle value, with the stock and
 * system colour objects entered when the table is first used and again after a clear. The creating
 * calls check their arguments, build an object and take the next serial number as its handle; a
 * lookup goes through findObject, which remembers its last hit. That remembered pointer is
 * borrowed from the table, so code that removes objects must call forget() before it erases.
 * Deletion leaves permanent objects in place and refuses an object that a device context still has
 * selected.
 */
#include "screen/gdi_objects.h"

#include <memory>
#include <unordered_map>

#include "screen/device_contexts.h"
#include "screen/screen_reset.h"
#include "screen/system_palette.h"

namespace pf::scr {

namespace {

// Small integer brush values 1..31 stand for system colours, so the handle
// values of real objects start well above them.
constexpr std::uintptr_t kStockBase = 0x100;
// System brush i sits at 0x200 + i, so the 31 of them fill 0x200 to 0x21E, clear of the stock
// objects and of user handles.
constexpr std::uintptr_t kSystemBrushBase = 0x200;
constexpr std::uintptr_t kFirstUserHandle = 0x10000;

struct ObjectTable {
  std::unordered_map<std::uintptr_t, std::unique_ptr<GdiObject>> objects;
  std::uintptr_t nextHandle = kFirstUserHandle;
  // The object found last: a picture draws many lines with one pen.
  std::uintptr_t lastFound = 0;
  // Borrowed from `objects`, which owns it. It would dangle if the object were erased without a
  // call to forget().
  GdiObject* lastFoundObject = nullptr;

  void forget() {
    lastFound = 0;
    lastFoundObject = nullptr;
  }
};

void addPermanent(ObjectTable& t, std::uintptr_t handle, GdiObject object) {
  object.permanent = true;
  // Each object has its own heap allocation, so its address stays the same when the map grows and
  // the cached pointer survives insertions.
  t.objects[handle] = std::make_unique<GdiObject>(std::move(object));
}

GdiObject solidBrush(COLORREF color) {
  GdiObject o;
  o.kind = ObjectKind::Brush;
  o.color = color;
  return o;
}

GdiObject pen(int style, COLORREF color) {
  GdiObject o;
  o.kind = ObjectKind::Pen;
  o.penStyle = style;
  o.color = color;
  return o;
}

void addPermanentObjects(ObjectTable& t) {
  addPermanent(t, kStockBase + WHITE_BRUSH, solidBrush(RGB(255, 255, 255)));
  addPermanent(t, kStockBase + LTGRAY_BRUSH, solidBrush(RGB(192, 192, 192)));
  addPermanent(t, kStockBase + GRAY_BRUSH, solidBrush(RGB(128, 128, 128)));
  addPermanent(t, kStockBase + DKGRAY_BRUSH, solidBrush(RGB(64, 64, 64)));
  addPermanent(t, kStockBase + BLACK_BRUSH, solidBrush(RGB(0, 0, 0)));
  GdiObject hollow = solidBrush(0);
  hollow.hollow = true;
  addPermanent(t, kStockBase + NULL_BRUSH, hollow);
  addPermanent(t, kStockBase + WHITE_PEN, pen(PS_SOLID, RGB(255, 255, 255)));
  addPermanent(t, kStockBase + BLACK_PEN, pen(PS_SOLID, RGB(0, 0, 0)));
  addPermanent(t, kStockBase + NULL_PEN, pen(PS_NULL, 0));
  GdiObject palette;
  palette.kind = ObjectKind::Palette;
  for (int i = 0; i < kSystemPaletteSize; ++i) {
    // Only the static system entries are copied, so an index into this palette is a position among
    // them, not a system palette index.
    if (isStaticEntry(i)) palette.entries.push_back(systemPaletteEntries()[static_cast<std::size_t>(i)]);
  }
  addPermanent(t, kStockBase + DEFAULT_PALETTE, palette);
  for (int i = 0; i < kSystemColorCount; ++i) {
    GdiObject brush = solidBrush(0);
    // The brush stores the index, not a colour; brushColor looks the colour up at each call and
    // ignores the 0 given here.
    brush.systemColor = i;
    addPermanent(t, kSystemBrushBase + static_cast<std::uintptr_t>(i), brush);
  }
}

ObjectTable& table() {
  ensureResetHook();
  static ObjectTable t = [] {
    ObjectTable fresh;
    addPermanentObjects(fresh);
    return fresh;
  }();
  return t;
}

std::uintptr_t valueOf(HGDIOBJ handle) { return reinterpret_cast<std::uintptr_t>(handle); }
HGDIOBJ handleOf(std::uintptr_t value) { return reinterpret_cast<HGDIOBJ>(value); }

HGDIOBJ addObject(GdiObject object) {
  ObjectTable& t = table();
  const std::uintptr_t handle = t.nextHandle++;
  t.objects[handle] = std::make_unique<GdiObject>(std::move(object));
  return handleOf(handle);
}

// The stock indexes are not contiguous: brushes and pens run from WHITE_BRUSH to NULL_PEN, and
// DEFAULT_PALETTE stands apart. Others, such as the stock fonts, are refused.
bool stockIndexExists(int index) { return (index >= WHITE_BRUSH && index <= NULL_PEN) || index == DEFAULT_PALETTE; }

}  // namespace

GdiObject* findObject(HGDIOBJ handle) {
  std::uintptr_t v = valueOf(handle);
  // Turns a small brush value into a real table key: 1 becomes 0x200 and 31 becomes 0x21E. This
  // happens before the cache test, so both spellings of a brush share one cache entry.
  if (v >= 1 && v <= kSystemColorCount) v = kSystemBrushBase + (v - 1);
  ObjectTable& t = table();
  if (v != 0 && v == t.lastFound) return t.lastFoundObject;
  const auto it = t.objects.find(v);
  // A miss leaves the cache as it was, so a failed lookup does not push out the pen or brush in
  // use.
  if (it == t.objects.end()) return nullptr;
  t.lastFound = v;
  t.lastFoundObject = it->second.get();
  return t.lastFoundObject;
}

HGDIOBJ systemColorBrush(int index) { return handleOf(kSystemBrushBase + static_cast<std::uintptr_t>(index)); }
HPALETTE defaultPalette() { return handleOf(kStockBase + DEFAULT_PALETTE); }

bool brushColor(HBRUSH brush, COLORREF* color, bool* hollow) {
  const GdiObject* o = findObject(brush);
  // Pens and palettes are refused as well as unknown handles, and the outputs are then left
  // untouched.
  if (o == nullptr || o->kind != ObjectKind::Brush) return false;
  *hollow = o->hollow;
  *color = o->systemColor >= 0 ? GetSysColor(o->systemColor) : o->color;
  return true;
}

void clearGdiObjects() {
  ObjectTable& t = table();
  t.forget();
  t.objects.clear();
  // Numbering restarts, so handle values given out before the clear can be issued again for new
  // objects.
  t.nextHandle = kFirstUserHandle;
  addPermanentObjects(t);
}

}  // namespace pf::scr

using pf::scr::GdiObject;
using pf::scr::ObjectKind;

HPEN CreatePen(int style, int width, COLORREF color) {
  const bool knownStyle = (style >= PS_SOLID && style <= PS_NULL) || style == 6;
  if (!knownStyle || width < 0 || width > pf::scr::kMaxPenWidth) return nullptr;
  // Keeps the three colour bytes and drops the top one: 0x02123456 is stored as 0x123456.
  GdiObject o = pf::scr::pen(style, color & 0xFFFFFFu);
  o.penWidth = width;
  return pf::scr::addObject(std::move(o));
}

HBRUSH CreateSolidBrush(COLORREF color) { return pf::scr::addObject(pf::scr::solidBrush(color & 0xFFFFFFu)); }

HGDIOBJ GetStockObject(int index) {
  if (!pf::scr::stockIndexExists(index)) return nullptr;
  pf::scr::table();
  return pf::scr::handleOf(pf::scr::kStockBase + static_cast<std::uintptr_t>(index));
}

BOOL DeleteObject(HGDIOBJ object) {
  const GdiObject* o = pf::scr::findObject(object);
  if (o == nullptr) return FALSE;
  // Reports success though nothing is removed, so a caller may delete a stock object and go on
  // using it.
  if (o->permanent) return TRUE;
  if (pf::scr::objectSelectedInAnyDC(object)) return FALSE;
  pf::scr::ObjectTable& t = pf::scr::table();
  // The findObject call above has just cached this very object, so the cache must be emptied
  // before the erase frees it. `o` is not usable after the erase either.
  t.forget();
  t.objects.erase(pf::scr::valueOf(object));
  return TRUE;
}

COLORREF GetBrushColor(HBRUSH brush) {
  COLORREF color = 0;
  bool hollow = false;
  if (!pf::scr::brushColor(brush, &color, &hollow)) return CLR_INVALID;
  // A hollow brush gives 0, the same value as a black one; brushColor tells the two apart.
  return hollow ? 0 : color;
}

HPALETTE CreatePalette(const LOGPALETTE* palette) {
  if (palette == nullptr || palette->palVersion != 0x300 || palette->palNumEntries == 0 ||
      palette->palNumEntries > pf::scr::kMaxPaletteEntries)
    return nullptr;
  GdiObject o;
  o.kind = ObjectKind::Palette;
  const PALETTEENTRY* given = palette->palPalEntry;
  // The entries are copied, so the caller may free its LOGPALETTE afterwards. The count was
  // checked above to lie between 1 and kMaxPaletteEntries.
  o.entries.assign(given, given + palette->palNumEntries);
  return pf::scr::addObject(std::move(o));
}
