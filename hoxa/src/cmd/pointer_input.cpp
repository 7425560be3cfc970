// Raw input for modules that follow the pointer themselves.
#include "cmd/engine.h"
#include "hoxa/commandline.h"

namespace {

constexpr int kTrackPointer = 1;

constexpr int kKeyboardInput = 2;
constexpr int kPickedPoint = 3;
constexpr int kPointerMoved = 5;
constexpr int kRightButton = 11;

constexpr char kEscape = 27;

}  // namespace

// Waits for one event and reports its kind in *type. *result holds a character code as RTSHORT for
// typing and a point for pointer events.
extern "C" int hds_grread(int flags, int* type, struct resbuf* result) {
  if (type == nullptr || result == nullptr) return RTERROR;
  hxcmd::Engine& engine = hxcmd::Engine::instance();
  // Values handed to hds_command answer prompts, not the pointer.
  if (engine.answersScripted()) return RTCAN;
  for (;;) {
    hxcmd::RawEvent raw;
    // Running out of events counts as a cancel, just like Escape.
    if (!engine.nextRawEvent(raw)) {
      engine.markCancelled();
      return RTCAN;
    }
    const hxcmd::InputEvent& event = raw.event;
    switch (event.kind) {
      case hxcmd::InputEvent::kChar:
        if (event.c == kEscape) {
          engine.markCancelled();
          return RTCAN;
        }
        *type = kKeyboardInput;
        result->type = RTSHORT;
        // Going through unsigned char keeps codes above 127 positive: the byte 0xE9 gives 233, not
        // -23.
        result->value.int16 = static_cast<unsigned char>(event.c);
        return RTNORM;
      case hxcmd::InputEvent::kMove:
        // Without the tracking bit a move is used up and the loop waits for the next event.
        if ((flags & kTrackPointer) == 0) continue;
        *type = kPointerMoved;
        break;
      case hxcmd::InputEvent::kPick:
        *type = kPickedPoint;
        break;
      case hxcmd::InputEvent::kRightButton:
        *type = kRightButton;
        break;
    }
    // Only pointer events get here, since typed characters have returned already.
    result->type = RT3DPOINT;
    for (int i = 0; i < 3; ++i) result->value.point[i] = raw.point[i];
    return RTNORM;
  }
}

