/*
 * Gathers the strings, dialogs and cursors into one table of pointers and counts, built on the
 * first call; it copies no entries, so the arrays must outlive it.
 */
#include "zentrix/resources/module_resources.h"

namespace zentrix {

const ResourceTable& moduleResourceTable() {
  static const ResourceTable table = [] {
    const auto strings = moduleStrings();
    const auto dialogs = moduleDialogs();
    const auto cursors = moduleCursors();
    return ResourceTable{strings.data(), static_cast<int>(strings.size()),
                         dialogs.data(), static_cast<int>(dialogs.size()),
                         cursors.data(), static_cast<int>(cursors.size())};
  }();
  return table;
}

}  // namespace zentrix
