#pragma once
// Checks of the module's own rules that only a programming error can break
// (a list recorded inside another, a walk of a list inside a walk of the
// same list, a resume without a suspend). Debug builds stop at once with the
// message and where it was broken; other builds compile them out, so the
// condition must have no effect of its own.
#include <cstdio>
#include <cstdlib>

namespace zentrix {

[[noreturn]] inline void debugCheckFailed(const char* message, const char* file, int line) {
  std::fprintf(stderr, "%s:%d: %s\n", file, line, message);
  std::fflush(stderr);
  std::abort();
}

}  // namespace zentrix

#ifdef NDEBUG
#define ZX_DEBUG_CHECK(condition, message) static_cast<void>(0)
#else
#define ZX_DEBUG_CHECK(condition, message) \
  ((condition) ? static_cast<void>(0) : ::zentrix::debugCheckFailed((message), __FILE__, __LINE__))
#endif
