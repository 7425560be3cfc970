// TEXT, ATTRIB, ATTDEF and MTEXT.
#include "dxf/dxf_entity_common.h"
#include "dxf/dxf_entity_kinds.h"
#include "dxf/dxf_fields.h"

namespace hoxa::dxf {

namespace {
// Groups of single-line text; the vertical alignment code differs between
// TEXT (73) and the attribute kinds (74, where 73 is the field length).
bool readTextGroup(const Group& group, Text& text, EntityCommon& common, int verticalCode) {
  // Returns true when the group was used. Groups it does not know fall through to the thickness
  // and extrusion helpers, which write to common.
  if (readPointGroup(group, 10, text.insertion, common.type)) return true;
  if (readPointGroup(group, 11, text.alignmentPoint, common.type)) {
    // The flag tells a stated alignment point from the default one, even if both have the same
    // coordinates.
    text.hasAlignmentPoint = true;
    return true;
  }
  // Compared ahead of the switch because the code is a parameter and can't be a case label. For
  // attributes, 73 then matches nothing in the switch, so a field length is not mistaken for an
  // alignment.
  if (group.code == verticalCode) {
    text.verticalAlignment = intValue(group, common.type);
    return true;
  }
  switch (group.code) {
    case 1: text.value = textValue(group); return true;
    case 7: text.style = nameValue(group); return true;
    case 40: text.height = realValue(group, common.type); return true;
    case 41: text.widthFactor = realValue(group, common.type); return true;
    case 50: text.rotation = realValue(group, common.type); return true;
    case 51: text.obliqueAngle = realValue(group, common.type); return true;
    case 71: text.generationFlags = intValue(group, common.type); return true;
    case 72: text.horizontalAlignment = intValue(group, common.type); return true;
    default: return readThickness(group, common) || readExtrusion(group, common);
  }
}
}  // namespace

Text readText(const Body& body, EntityCommon& common) {
  Text text;
  for (const Group& group : body) readTextGroup(group, text, common, 73);
  return text;
}

// Takes the tag and flags itself and leaves the rest to readTextGroup, with 74 as the vertical
// alignment code.
Attribute readAttribute(const Body& body, EntityCommon& common) {
  Attribute attribute;
  for (const Group& group : body) {
    if (group.code == 2) {
      attribute.tag = nameValue(group);
    } else if (group.code == 70) {
      attribute.flags = intValue(group, common.type);
    } else {
      readTextGroup(group, attribute.text, common, 74);
    }
  }
  return attribute;
}

// Follows readAttribute, with the prompt from group 3 in addition.
AttributeDefinition readAttributeDefinition(const Body& body, EntityCommon& common) {
  AttributeDefinition definition;
  for (const Group& group : body) {
    if (group.code == 2) {
      definition.tag = nameValue(group);
    } else if (group.code == 3) {
      definition.prompt = textValue(group);
    } else if (group.code == 70) {
      definition.flags = intValue(group, common.type);
    } else {
      readTextGroup(group, definition.text, common, 74);
    }
  }
  return definition;
}

namespace {

// The group that opens the embedded object of an MTEXT. After it, codes already used by the text
// itself return with other meanings.
constexpr int kEmbeddedObject = 101;
// No drawing has more columns than this; more heights are not kept.
constexpr std::size_t kMaxColumnHeights = 100;

// A group of the embedded object: the columns.
void readColumnGroup(const Group& group, MText& mtext, const EntityCommon& common) {
  switch (group.code) {
    case 41: mtext.definedHeight = realValue(group, common.type); break;
    case 44: mtext.columnWidth = realValue(group, common.type); break;
    case 45: mtext.columnGutter = realValue(group, common.type); break;
    case 46:
      if (mtext.columnHeights.size() < kMaxColumnHeights) mtext.columnHeights.push_back(realValue(group, common.type));
      break;
    case 71: mtext.columnType = intValue(group, common.type); break;
    case 72: mtext.columnCount = intValue(group, common.type); break;
    case 73: mtext.columnAutoHeight = intValue(group, common.type) != 0; break;
    default: break;
  }
}

}  // namespace

// Reads in two phases split by the embedded object: up to it, groups describe the text, and from
// it on, the columns.
MText readMText(const Body& body, EntityCommon& common, const ReadLimits& limits) {
  MText mtext;
  bool embedded = false;
  // Long contents come as 3-group chunks followed by the final 1 group.
  std::string chunks;
  std::string last;
  const std::size_t maxTextBytes = limits.maxValueBytes * 16;
  for (const Group& group : body) {
    // Never reset, so everything to the end of the body goes to readColumnGroup. A 71 is the
    // attachment before this point and the column type after it; a later 10 no longer moves the
    // insertion.
    if (group.code == kEmbeddedObject) embedded = true;
    if (embedded) {
      readColumnGroup(group, mtext, common);
      continue;
    }
    if (readPointGroup(group, 10, mtext.insertion, common.type)) continue;
    if (readPointGroup(group, 11, mtext.xDirection, common.type)) {
      // Records that a direction was stated, so that the default vector is not taken for one.
      mtext.hasXDirection = true;
      continue;
    }
    switch (group.code) {
      // Kept apart from the chunks so that it ends up behind them wherever it stands; if there are
      // several, the last one counts.
      case 1: last = textValue(group); break;
      case 3:
        // A chunk that would take the total past the limit is left out whole, and the entity is
        // kept. With maxValueBytes of 1000 the limit is 16000, so 15900 bytes gathered leave no
        // room for a chunk of 250.
        if (chunks.size() + group.value.size() <= maxTextBytes) chunks += group.value;
        break;
      case 7: mtext.style = nameValue(group); break;
      case 40: mtext.height = realValue(group, common.type); break;
      case 41: mtext.referenceWidth = realValue(group, common.type); break;
      case 44: mtext.lineSpacingFactor = realValue(group, common.type); break;
      case 50: mtext.rotation = realValue(group, common.type); break;
      case 71: mtext.attachment = intValue(group, common.type); break;
      case 72: mtext.drawingDirection = intValue(group, common.type); break;
      case 73: mtext.lineSpacingStyle = intValue(group, common.type); break;
      case 45: mtext.backgroundScale = realValue(group, common.type); break;
      // The defined height can also come from group 41 of the embedded object, which is read later
      // and then replaces this one.
      case 46: mtext.definedHeight = realValue(group, common.type); break;
      case 63: mtext.backgroundColour = intValue(group, common.type); break;
      case 90: mtext.backgroundFlags = intValue(group, common.type); break;
      case 421: mtext.backgroundTrueColour = trueColorValue(group, common.type); break;
      default: readExtrusion(group, common); break;
    }
  }
  // Short contents have no chunks, so the text is then just the final group.
  mtext.text = std::move(chunks) + last;
  return mtext;
}

}  // namespace hoxa::dxf
