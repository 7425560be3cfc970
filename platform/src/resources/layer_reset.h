#pragma once
// The resource layer's part of pfResetForTests. The hook is registered the
// first time any of the layer's state is touched, not by a static
// initialiser, so it does not depend on the order libraries start up in.
namespace pf::res {

void ensureResetHook();

// What the hook clears, one per concern of the layer.
void clearCursorState();
void clearDialogState();
void clearMenus();
void clearMessageBoxState();
void clearHelpLog();

}  // namespace pf::res
