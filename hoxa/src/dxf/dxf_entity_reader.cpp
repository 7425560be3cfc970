/*
 * Turns records into entities, one per call: read() interprets the current record, consumes it
 * and, for a POLYLINE or INSERT, goes on through the VERTEX or ATTRIB records and the SEQEND
 * behind it. Unusable values arrive as SkipRecord exceptions, which are caught here record by
 * record and become warnings, so one bad entity does not end the reading. When the owner is
 * dropped, its dependent records are still consumed, so that the next call does not meet them as
 * strays. All steps share the buffer body_, whose contents matter only until the next record is
 * read.
 */
#include "dxf/dxf_entity_reader.h"

#include "dxf/dxf_entity_common.h"
#include "dxf/dxf_entity_kinds.h"
#include "dxf/dxf_values.h"

namespace hoxa::dxf {

namespace {
// A null record, the end of the stream, matches no type, so the loops below stop there without a
// test of their own.
bool isType(const Record* record, std::string_view type) {
  return record && equalsNoCase(record->type, type);
}
}  // namespace

// Joins the reason and the thing lost into one warning, for example "LWPOLYLINE clip vertex
// without x; LWPOLYLINE skipped", reported at the line the reason carries.
void EntityReader::skipped(const SkipRecord& reason, std::string_view what) {
  std::string message = reason.message;
  message += "; ";
  message += what;
  message += " skipped";
  diagnostics_.warn(reason.line, message);
}

bool EntityReader::interpret(const Record& record, Entity& entity) {
  // The type is put in upper case first, because read() compares it exactly and the messages quote
  // it.
  entity.common.type = upperCase(record.type);
  entity.common.line = record.line;
  try {
    // readEntityCommon must run first: it leaves in body_ the groups that readEntityData then
    // interprets.
    readEntityCommon(record, entity.common, body_);
    entity.data = readEntityData(body_, entity.common, limits_);
  } catch (const SkipRecord& reason) {
    skipped(reason, entity.common.type);
    return false;
  }
  return true;
}

// The caller must make sure that a record is present, as the result of peek() is used without a
// test.
std::optional<Entity> EntityReader::read() {
  const Record* record = records_.peek();
  Entity entity;
  bool keep = interpret(*record, entity);
  // Looked up before consume(), after which the record is no longer used. A missing or unreadable
  // 66 group counts as no attributes.
  const bool attributesFollow = [&] {
    const Group* follows = record->find(66);
    return follows && parseInteger(follows->value).value_or(0) == 1;
  }();
  records_.consume();

  const std::string& type = entity.common.type;
  if (type == "POLYLINE") {
    readVertices(entity, keep);
  } else if (type == "INSERT") {
    // Called even when the INSERT was dropped; the null pointer then means that its attributes are
    // consumed but not stored.
    readAttributes(keep ? entity.as<Insert>() : nullptr, entity.common.line, attributesFollow);
  } else if (type == "VERTEX" || type == "SEQEND" || type == "ATTRIB") {
    diagnostics_.warn(entity.common.line, type + " outside a POLYLINE or INSERT skipped");
    return std::nullopt;
  }
  if (!keep) return std::nullopt;
  if (!entity.supported()) {
    // try_emplace stores (0, line) only for a new type, so the line remains that of the first
    // occurrence while the count rises with each one.
    auto [it, inserted] = unsupported_.try_emplace(type, 0, entity.common.line);
    ++it->second.first;
  }
  return entity;
}

void EntityReader::readVertices(Entity& entity, bool& keep) {
  // From here on a null polyline means "dropped": the loop keeps consuming records but stores
  // nothing, and keep carries the outcome back to read().
  Polyline* polyline = keep ? entity.as<Polyline>() : nullptr;
  const bool polyface = polyline && polyline->kind() == PolylineKind::PolyfaceMesh;
  std::vector<std::size_t> faceLines;
  std::size_t count = 0;

  const Record* record = records_.peek();
  for (; isType(record, "VERTEX"); records_.consume(), record = records_.peek()) {
    if (!polyline) continue;  // the polyline is dropped; its vertices go with it
    // Face records count as well as positions. With a limit of 3, the fourth VERTEX drops the
    // whole polyline.
    if (++count > limits_.maxVerticesPerEntity) {
      skipped(SkipRecord{entity.common.line, "POLYLINE with more than " +
                                                 std::to_string(limits_.maxVerticesPerEntity) +
                                                 " vertices"},
              "POLYLINE");
      polyline = nullptr;
      keep = false;
      continue;
    }
    EntityCommon vertexCommon;
    vertexCommon.type = "VERTEX";
    vertexCommon.line = record->line;
    try {
      readEntityCommon(*record, vertexCommon, body_);
      std::array<int, 4> indices{};
      Vertex vertex = readVertex(body_, vertexCommon, *polyline, indices);
      // A polyface mesh lists its positions (flag 64) and then its face records.
      if (polyface && (vertex.flags & kVertex3dMesh) == 0) {
        polyline->faces.push_back(PolyfaceFace{indices, vertex.layer, vertex.color});
        // Grows together with faces, so that a face rejected later can be reported at its own
        // line.
        faceLines.push_back(record->line);
      } else {
        polyline->vertices.push_back(std::move(vertex));
      }
    } catch (const SkipRecord& reason) {
      // One unusable vertex costs the whole polyline, since leaving it out would change the shape
      // and shift the numbers that faces refer to.
      skipped(reason, "POLYLINE at line " + std::to_string(entity.common.line));
      polyline = nullptr;
      keep = false;
    }
  }
  if (isType(record, "SEQEND")) {
    // Only a SEQEND is consumed. Any other record is left in place for the next read().
    records_.consume();
  } else if (record) {
    diagnostics_.warn(entity.common.line, "POLYLINE without SEQEND");
  }
  if (!polyline) return;
  if (polyline->kind() == PolylineKind::PolygonMesh) {
    checkMeshSize(*polyline, entity.common.line);
    return;
  }

  // Faces may name only vertices that exist; a bad face is dropped, the mesh kept.
  const auto vertexCount = static_cast<int>(polyline->vertices.size());
  std::vector<PolyfaceFace> faces;
  for (std::size_t i = 0; i < polyline->faces.size(); ++i) {
    const PolyfaceFace& face = polyline->faces[i];
    bool valid = true;
    // The sign is allowed for and 0 passes as an unused corner. With 8 vertices, the face 1, -4,
    // 8, 0 is kept and 1, 2, 9, 0 is dropped.
    for (int index : face.vertexIndices) valid = valid && (index >= -vertexCount && index <= vertexCount);
    if (valid) {
      faces.push_back(face);
    } else {
      diagnostics_.warn(faceLines[i], "face record names a vertex beyond the mesh's " +
                                          std::to_string(vertexCount) + " vertices; face skipped");
    }
  }
  polyline->faces = std::move(faces);
}

// Only warns; the mesh is kept as it is. With 4 x 3 control points and a 5 x 5 surface, a smoothed
// mesh may have 12 or 37 vertices, an unsmoothed one only 12.
void EntityReader::checkMeshSize(const Polyline& mesh, std::size_t line) {
  // A smoothed mesh lists its control points and then its surface points.
  const std::size_t control = static_cast<std::size_t>(mesh.meshM) * static_cast<std::size_t>(mesh.meshN);
  const std::size_t surface =
      static_cast<std::size_t>(mesh.smoothDensityM) * static_cast<std::size_t>(mesh.smoothDensityN);
  const std::size_t count = mesh.vertices.size();
  if (count != control && !(mesh.smoothSurfaceType != 0 && count == control + surface)) {
    diagnostics_.warn(line, "polygon mesh of " + std::to_string(mesh.meshM) + " x " + std::to_string(mesh.meshN) +
                                " has " + std::to_string(count) + " vertices");
  }
}

// ATTRIB records are taken whether or not the INSERT announced them; the announcement matters only
// for the warning about a missing SEQEND.
void EntityReader::readAttributes(Insert* insert, std::size_t insertLine, bool attributesFollow) {
  const Record* record = records_.peek();
  bool any = false;
  for (; isType(record, "ATTRIB"); records_.consume(), record = records_.peek()) {
    any = true;
    if (!insert) continue;
    AttributeEntity attribute;
    attribute.common.type = "ATTRIB";
    attribute.common.line = record->line;
    try {
      readEntityCommon(*record, attribute.common, body_);
      attribute.attribute = readAttribute(body_, attribute.common);
      insert->attributes.push_back(std::move(attribute));
    } catch (const SkipRecord& reason) {
      // Unlike a bad vertex, a bad attribute is lost alone: the INSERT and its other attributes
      // stay.
      skipped(reason, "ATTRIB");
    }
  }
  if (isType(record, "SEQEND")) {
    records_.consume();
  } else if (record && (attributesFollow || any)) {
    diagnostics_.warn(insertLine, "INSERT without SEQEND after its attributes");
  }
}

}  // namespace hoxa::dxf
