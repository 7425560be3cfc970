#include "dxf/dxf_entity_common.h"

#include "dxf/dxf_entity_kinds.h"
#include "dxf/dxf_fields.h"
#include "dxf/dxf_proxy_graphics.h"
#include "dxf/dxf_values.h"

namespace hoxa::dxf {

namespace {
constexpr int kSubclassMarker = 100;
constexpr int kEmbeddedObject = 101;
constexpr int kGroupBrace = 102;
constexpr int kFirstXDataCode = 1000;
constexpr int kXDataApplication = 1001;

// In files with subclass markers the common fields sit before the second
// marker. Kinds the reader does not know may use the same codes for their
// own data later on, so for them only that first part counts; the known
// kinds do not, and some writers put their common fields after the kind's marker.
constexpr int kCommonMarkers = 1;

// Proxy graphics stand among the common fields (the first subclass), or, in a proxy
// entity, in its own subclass, whose entity data follow in 310 groups too.
bool mayHoldProxyGraphics(std::string_view type, int markers) {
  return markers <= kCommonMarkers || (type == "ACAD_PROXY_ENTITY" && markers == kCommonMarkers + 1);
}
}  // namespace

void readEntityCommon(const Record& record, EntityCommon& common, std::vector<Group>& body) {
  body.clear();
  int markers = 0;
  bool inBraces = false;
  bool embedded = false;
  bool ownerSeen = false;
  XData* xdata = nullptr;
  const std::string_view type = common.type;
  const bool knownKind = commonFieldsAnywhere(type);
  // A multiline text's embedded object holds its columns: its reader takes
  // the groups from the marker on.
  const bool keepsEmbedded = type == "MTEXT";

  for (std::size_t at = 0; at < record.groups.size(); ++at) {
    const Group& group = record.groups[at];
    if (group.code == kXDataApplication) {
      common.xdata.push_back(XData{nameValue(group), {}});
      xdata = &common.xdata.back();
      continue;
    }
    if (xdata) {
      if (group.code >= kFirstXDataCode) xdata->groups.push_back(XDataGroup{group.code, textValue(group)});
      continue;
    }
    if (group.code == kGroupBrace) {
      std::string_view value = trimBlanks(group.value);
      inBraces = value.starts_with('{');
      continue;
    }
    if (inBraces) continue;
    if (embedded || group.code == kEmbeddedObject) {
      embedded = true;
      if (keepsEmbedded) body.push_back(group);
      continue;
    }
    if (group.code == kSubclassMarker) {
      ++markers;
      continue;
    }
    if (!knownKind && !common.hasProxyGraphics && mayHoldProxyGraphics(type, markers) &&
        opensProxyGraphics(record.groups, at)) {
      at = readProxyGraphics(record.groups, at, common) - 1;
      continue;
    }
    if (knownKind || markers <= kCommonMarkers) {
      switch (group.code) {
        case 5: common.handle = nameValue(group); continue;
        case 330:
          if (!ownerSeen) common.ownerHandle = nameValue(group);
          ownerSeen = true;
          continue;
        case 8: {
          std::string layer = nameValue(group);
          if (!layer.empty()) common.layer = std::move(layer);  // a blank name leaves layer 0
          continue;
        }
        case 6: common.linetype = nameValue(group); continue;
        case 62: common.color = intValue(group, type, -32768, 32767); continue;
        case 420: common.trueColor = trueColorValue(group, type); continue;
        case 48: common.linetypeScale = realValue(group, type); continue;
        case 60: common.invisible = intValue(group, type) == 1; continue;
        case 67: common.paperSpace = intValue(group, type) == 1; continue;
        default: break;
      }
    }
    body.push_back(group);
  }
}

bool readThickness(const Group& group, EntityCommon& common) {
  if (group.code != 39) return false;
  common.thickness = realValue(group, common.type);
  return true;
}

bool readExtrusion(const Group& group, EntityCommon& common) {
  return readPointGroup(group, 210, common.extrusion, common.type);
}

}  // namespace hoxa::dxf
