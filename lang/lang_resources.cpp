// What the language library publishes: the same resource numbers as the
// module, in German.
#include "lang_resources.h"

namespace zxlang {
namespace {

const ResourceTable& table() {
  static const ResourceTable resources = [] {
    const auto s = strings();
    const auto d = dialogs();
    const auto c = cursors();
    return ResourceTable{s.data(), static_cast<int>(s.size()), d.data(), static_cast<int>(d.size()),
                         c.data(), static_cast<int>(c.size())};
  }();
  return resources;
}

}  // namespace
}  // namespace zxlang

PF_EXPORT_RESOURCES(zxlang::table())
