#pragma once
// The posted-message queue of the one user-interface thread.
#include "platform/messages.h"

namespace pf::win {

void dropMessagesFor(HWND hwnd);
void clearMessageQueue();

}  // namespace pf::win
