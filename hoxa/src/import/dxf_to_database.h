#pragma once
// Maps a DXF drawing, as the DXF reader models it, onto the host's database:
// header variables, layers and text styles, block definitions (with their
// base points; anonymous ones keep their names), paper-space layouts, and
// the entities of every space and block. Kinds the host has no entity for
// are counted and left out.
#include <cstddef>
#include <map>
#include <string>
#include <vector>

class HxDbDatabase;

namespace hoxa::dxf {
struct Drawing;
}

namespace hoxa::import {

struct ImportReport {
  std::vector<std::string> warnings;
  // DXF type name → where ("model", "paper", "blocks") → count.
  std::map<std::string, std::map<std::string, size_t>> skipped;
};

// database must be new, with its default tables. false with a message only
// when the database refuses what a well-formed drawing needs or the break
// key stopped the import (hds_usrbrk); entities that cannot be made are
// warnings.
bool importDxfDrawing(const hoxa::dxf::Drawing& drawing, HxDbDatabase& database, ImportReport& report,
                      std::string* error);

}  // namespace hoxa::import
