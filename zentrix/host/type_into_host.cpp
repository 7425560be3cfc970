/*
 * Sends a string to the host drawing window in order, each character handled before the next goes
 * out.
 */
#include "zentrix/host/type_into_host.h"

#include "platform/messages.h"
#include "zentrix/host/module_state.h"

namespace zentrix {

void typeIntoHost(const char* text) {
  const HWND hostWindow = hostDrawingWindow();
  if (hostWindow == nullptr || text == nullptr) return;
  for (const char* c = text; *c != '\0'; ++c) {
    // Without the unsigned char step a byte such as 0xE9 could be sign-extended instead of
    // arriving as 233.
    SendMessage(hostWindow, WM_CHAR, static_cast<WPARAM>(static_cast<unsigned char>(*c)),
                static_cast<LPARAM>(kTypedKeyData));
  }
}

}  // namespace zentrix
