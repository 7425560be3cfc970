/*
 * Climbs from the drawing window to the outermost one and compares the start of each item in its
 * menu bar with the module's loaded menu name. The first match wins, and 0 can mean either the
 * first place or nothing found.
 */
#include "zentrix/settings/menu_position.h"

#include <cstring>

#include "platform/platform.h"
#include "zentrix/host/module_state.h"
#include "zentrix/resources/resource_ids.h"
#include "zentrix/resources/text_loader.h"

namespace zentrix {
namespace {

// The name is compared without its last letter, as it always has been.
constexpr std::size_t kComparedLength = 11;

}  // namespace

int findMenuPosition() {
  HWND window = hostDrawingWindow() != nullptr ? GetParent(hostDrawingWindow()) : nullptr;
  if (window == nullptr) return 0;
  while (HWND parent = GetParent(window)) window = parent;
  HMENU bar = GetMenu(window);
  if (bar == nullptr) return 0;
  char menuName[kMaxTextLength + 1];
  std::strncpy(menuName, loadText(TextId::graphicsMenuName), sizeof menuName - 1);
  menuName[sizeof menuName - 1] = '\0';
  const int count = GetMenuItemCount(bar);
  for (int position = 0; position < count; ++position) {
    // Zeroed anew for each item, so that a failed read compares as empty text.
    char text[64] = {};
    GetMenuString(bar, static_cast<UINT>(position), text, sizeof text, MF_BYPOSITION);
    if (std::strncmp(text, menuName, kComparedLength) == 0) return position;
  }
  return 0;
}

}  // namespace zentrix
