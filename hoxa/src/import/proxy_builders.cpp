// Entities the host cannot read, kept as the proxy graphics their file holds.
#include <string>

#include "hoxa/db_proxy_entity.h"
#include "hoxa/memory.h"
#include "import/entity_builders.h"

namespace hoxa::import {

bool modellerKind(const std::string& type) { return type == "3DSOLID" || type == "REGION" || type == "BODY"; }

BuiltEntity buildProxy(ImportContext& context, const hoxa::dxf::Entity& entity) {
  const hoxa::dxf::EntityCommon& common = entity.common;
  if (!common.hasProxyGraphics || modellerKind(common.type)) return {BuildOutcome::kUnsupported, nullptr};
  auto* made = new HxDbProxyEntity();
  if (made == nullptr) return refused(context, entity, "out of memory");
  if (made->setOriginalDxfName(common.type.c_str()) != Hoxa::eOk ||
      made->setGraphics(common.proxyGraphics.data(), common.proxyGraphics.size()) != Hoxa::eOk) {
    delete made;
    return refused(context, entity, "its proxy graphics cannot be kept");
  }
  // One report an entity: what the file's groups lack, else where the commands stop.
  std::string fault = common.proxyGraphicsFault;
  if (fault.empty()) {
    char* read = made->graphicsFault();
    if (read != nullptr) fault = read;
    hoxa_free(read);
  }
  if (!fault.empty()) {
    context.warn(common.line, common.type + ": proxy graphics unreadable (" + fault + "); drawn as far as they can be read");
  }
  context.count("entities drawn from their proxy graphics (the host cannot read their own data)");
  return built(made);
}

}  // namespace hoxa::import
