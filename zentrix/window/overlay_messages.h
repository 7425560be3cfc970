#pragma once
// The overlay's private window messages.
#include "platform/types.h"

namespace zentrix {

inline constexpr UINT MSG_RETRY_PAINT = 0x9874;
inline constexpr UINT MSG_HIDE_REFRESH = 0x9876;
inline constexpr UINT MSG_DEFERRED_PAINT = 0x9877;
inline constexpr UINT MSG_PAINT_AFTER_SCROLL = 0x9899;
// wParam's low 16 bits become the overlay-visible flag.
inline constexpr UINT MSG_SET_VISIBLE = 0x9988;

}  // namespace zentrix
