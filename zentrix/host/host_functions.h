#pragma once
// The functions the host's command language may call, "(qx3dSSet)" and
// "(zx3dhide)", defined for every drawing the host loads.
namespace zentrix {

inline constexpr const char* kSceneSetFunctionName = "qx3dSSet";
inline constexpr int kSceneSetFunctionCode = 0;
inline constexpr const char* kHiddenLineFunctionName = "zx3dhide";
inline constexpr int kHiddenLineFunctionCode = 1;

void defineHostFunctions();
void undefineHostFunctions();
// A call from the host: the result is void unless the function sets one; an
// unknown function code does nothing more.
void invokeHostFunction();

}  // namespace zentrix
