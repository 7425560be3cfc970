/*
 * Holds the one shared activity record, built on first use.
 */
#include "zentrix/host/command_activity.h"

namespace zentrix {

CommandActivity& commandActivity() {
  static CommandActivity activity;
  return activity;
}

}  // namespace zentrix
