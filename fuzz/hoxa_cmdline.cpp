// Bytes typed into the host's command line, one character at a time: words,
// prompts (a defined function asks for numbers, points and texts), transparent
// commands and expressions.
#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "hoxa/commandline.h"
#include "hoxa/hds.h"
#include "hoxa/host/testing.h"

namespace {

int fuzzEntry(int message, void*) {
  if (message != 5) return 0;
  int number = 0;
  hds_point point;
  char text[HDS_MAX_STRING + 1];
  switch (hds_getfuncode()) {
    case 0:
      hds_initget(HDS_RSG_NOZERO, "Yes No");
      if (hds_getint("\nN: ", &number) == RTNORM) hds_retint(number);
      break;
    case 1:
      if (hds_getpoint(nullptr, "\nP: ", point) == RTNORM) hds_retpoint(point);
      break;
    case 2:
      if (hds_getstring(1, "\nT: ", text) == RTNORM) hds_retstr(text);
      break;
    default:
      hds_command(RTSTR, "setvar", RTSTR, "cmdecho", RTSTR, "1", 0);
      break;
  }
  return 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  hxcmdResetForTests();
  {
    HxDefunScope scope(fuzzEntry);
    hds_defun("n", 0);
    hds_defun("p", 1);
    hds_defun("t", 2);
    hds_defun("c", 3);
  }
  // Prompts that run out of input get the next few bytes, as a script would
  // give them its next line.
  std::size_t next = 0;
  auto typeSome = [&](std::size_t count) {
    for (std::size_t end = std::min(size, next + count); next < end; ++next) {
      hxcmdTypeCharacter(static_cast<char>(data[next]));
    }
  };
  hxcmdSetInputFeeder([&] {
    if (next >= size) return false;
    typeSome(8);
    return true;
  });
  while (next < size) typeSome(1);
  hxcmdSetInputFeeder(nullptr);
  hxcmdTypeText("\x1b\x1b");
  return 0;
}
