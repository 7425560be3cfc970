#pragma once
// zx3dVars: back-face culling and automatic adding, in the preferences dialog
// or at the command line.
namespace zentrix {

void zx3dVars();

}  // namespace zentrix
