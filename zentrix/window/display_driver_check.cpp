/*
 * Looks up the configured display driver and, when its name contains a certain word, puts a
 * modeless warning over the host window. checkDisplayDriver() reads the name,
 * driverSpoilsShading() judges it, and from then on warningProcedure() is driven by messages:
 * initialisation starts the timer and places the window, and the first tick is the last one
 * handled. A missing folder or entry means no warning.
 */
#include "zentrix/window/display_driver_check.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "hoxa/commandline.h"
#include "hoxa/memory.h"
#include "platform/dialog.h"
#include "platform/messages.h"
#include "platform/profile.h"
#include "platform/timer.h"
#include "platform/window.h"
#include "zentrix/host/host_memory.h"
#include "zentrix/host/module_state.h"
#include "zentrix/resources/resource_ids.h"
#include "zentrix/resources/resource_instance.h"
#include "zentrix/resources/text_loader.h"

namespace zentrix {
namespace {

constexpr const char* kDriverFile = "hoxant.cfg";
constexpr const char* kNoValue = "NULL";
constexpr const char* kSpoilingDriver = "FLIT";
constexpr unsigned kDriverNameSize = 512;
constexpr UINT_PTR kCloseTimer = 1;
constexpr UINT kShownFor = 5000;

// Over the host window, in each direction where the warning is the smaller.
void centreOverHost(HWND dialog) {
  const HWND host = hostDrawingWindow();
  RECT own{};
  RECT over{};
  if (host == nullptr || !GetWindowRect(dialog, &own) || !GetWindowRect(host, &over)) return;
  const int width = own.right - own.left;
  const int height = own.bottom - own.top;
  int x = own.left;
  int y = own.top;
  // A host spanning 100 to 1100 and a warning 400 wide give x = 100 + (1000 - 400) / 2 = 400. A
  // warning at least as wide as the host keeps its own x.
  if (width < over.right - over.left) x = over.left + (over.right - over.left - width) / 2;
  if (height < over.bottom - over.top) y = over.top + (over.bottom - over.top - height) / 2;
  SetWindowPos(dialog, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

INT_PTR warningProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      if (SetTimer(dialog, kCloseTimer, kShownFor, nullptr) == 0) {
        EndDialog(dialog, 0);
        return TRUE;
      }
      centreOverHost(dialog);
      return TRUE;
    case WM_TIMER:
      if (wParam != kCloseTimer) return FALSE;
      // A window timer repeats until it is killed.
      KillTimer(dialog, kCloseTimer);
      EndDialog(dialog, 1);
      return TRUE;
    default:
      return FALSE;
  }
}

}  // namespace

bool driverSpoilsShading(std::string_view driverName) {
  std::string upper(driverName);
  // The parameter is unsigned because toupper() is undefined for negative values, which a plain
  // char can hold for accented letters.
  std::transform(upper.begin(), upper.end(), upper.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  // A match anywhere in the name counts, so "My Flit 2" is recognised as well.
  return upper.find(kSpoilingDriver) != std::string::npos;
}

void checkDisplayDriver() {
  const HostText folder(hds_agetenv("HOXACFG"));
  if (folder == nullptr) return;
  std::string path(folder.get());
  if (path.empty() || path.back() != '/') path += '/';
  path += kDriverFile;

  // Texts share one buffer, so each is copied before the next is loaded.
  const std::string section = loadText(TextId::driverSection);
  const std::string key = loadText(TextId::driverKey);
  char driver[kDriverNameSize] = {};
  // The default text marks a missing file, section or key, and is tested before the name is
  // judged.
  GetPrivateProfileString(section.c_str(), key.c_str(), kNoValue, driver, kDriverNameSize, path.c_str());
  if (std::string_view(driver) == kNoValue || !driverSpoilsShading(driver)) return;
  // Returns without waiting for the warning, so start-up goes on while it shows; its timer needs
  // the thread's message loop to run.
  CreateDialogParam(resourceInstance(), DialogId::driverWarning, hostDrawingWindow(), warningProcedure, 0);
}

}  // namespace zentrix
