#pragma once
namespace zentrix {

// zx3dVer: prints the module's version on the host text screen.
void zx3dVer();

}  // namespace zentrix
