#pragma once
// Reads entities from the record stream, with the records that belong to
// them: a POLYLINE's VERTEX records and an INSERT's ATTRIB records, each
// sequence closed by SEQEND.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "dxf/dxf_diagnostics.h"
#include "dxf/dxf_record_reader.h"
#include "hoxa/host/dxf_import.h"

namespace hoxa::dxf {

class EntityReader {
 public:
  EntityReader(RecordReader& records, Diagnostics& diagnostics, const ReadLimits& limits)
      : records_(records), diagnostics_(diagnostics), limits_(limits) {}

  // Reads the entity at the current record and what belongs to it. Nothing
  // when the entity had to be skipped; a warning then says why.
  std::optional<Entity> read();

  // Kinds kept without interpretation: type name -> (count, first line).
  const std::map<std::string, std::pair<std::size_t, std::size_t>>& unsupportedKinds() const {
    return unsupported_;
  }

 private:
  // Reads one record into common and data; false (with a warning) when skipped.
  bool interpret(const Record& record, Entity& entity);
  void readVertices(Entity& polyline, bool& keep);
  void checkMeshSize(const Polyline& mesh, std::size_t line);
  void readAttributes(Insert* insert, std::size_t insertLine, bool attributesFollow);
  void skipped(const SkipRecord& reason, std::string_view what);

  RecordReader& records_;
  Diagnostics& diagnostics_;
  const ReadLimits& limits_;
  std::vector<Group> body_;
  std::map<std::string, std::pair<std::size_t, std::size_t>> unsupported_;
};

}  // namespace hoxa::dxf
