// A small extension module: it reports every entry message on the host's text
// screen and defines one function, so that tests see what the host sends.
#include <stdint.h>

#include "hoxa/commandline.h"

#ifndef TEST_MODULE_API_VERSION
#define TEST_MODULE_API_VERSION 0x000D0004
#endif

namespace {
constexpr int kFunctionCode = 3;
}

extern "C" __attribute__((visibility("default"))) void _SethxrxPtp() { hds_printf("[ptp]"); }

extern "C" __attribute__((visibility("default"))) int32_t hxrxGetApiVersion() {
  hds_printf("[version]");
  return TEST_MODULE_API_VERSION;
}

extern "C" __attribute__((visibility("default"))) int hxrxEntryPoint(int message, void* argument) {
  hds_printf("[entry %d]", message);
  switch (message) {
    case 1:
      if (hdsw_hoxaDocWnd() != nullptr) hds_printf("[window]");
      break;
    case 3:
      if (argument != nullptr) hds_printf("[drawing]");
      hds_defun("modfn", kFunctionCode);
      break;
    case 4:
      hds_undef("modfn", kFunctionCode);
      break;
    case 5:
      hds_retint(hds_getfuncode() * 100);
      break;
    default:
      break;
  }
  return 0;
}
