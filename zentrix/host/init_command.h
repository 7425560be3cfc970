#pragma once
// zx3dinit: the module types it into the host at initialisation, so that the
// host runs it as a command of its own. It does its work once per load.
namespace zentrix {

void zx3dinit();
// Lets the next zx3dinit do its work again: for a fresh load of the module.
void resetInitCommand();

}  // namespace zentrix
