#pragma once

namespace zentrix {

// Shown by zx3dVer, the start-up banner and the preferences dialog.
inline constexpr const char* kVersionText = "1.1 prx";

}  // namespace zentrix
