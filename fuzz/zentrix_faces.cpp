// Reads arbitrary bytes as a drawing and tessellates every 3-D face, solid,
// trace, polyface and polygon mesh that arrives, in all three display modes,
// into a display list on Mesa's off-screen renderer. Damaged corner lists,
// face indices and mesh sizes must draw what they can and nothing else:
// no crash, no read outside a mesh's vertices, bounded time.
#include <GL/osmesa.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "hoxa/db_block_table.h"
#include "hoxa/db_database.h"
#include "hoxa/db_faces.h"
#include "hoxa/db_meshes.h"
#include "hoxa/host/drawing_files.h"
#include "zentrix/tess/face_tessellation.h"
#include "zentrix/tess/mesh_tessellation.h"
#include "zentrix/tess/tess_state.h"
#include "zentrix/view/render_mode.h"

namespace {

// One small off-screen context for the whole run.
bool makeContextCurrent() {
  static std::vector<unsigned char> pixels(16 * 16 * 4);
  static OSMesaContext context = OSMesaCreateContextExt(OSMESA_RGBA, 16, 0, 0, nullptr);
  return context != nullptr && OSMesaMakeCurrent(context, pixels.data(), GL_UNSIGNED_BYTE, 16, 16);
}

void tessellate(const HxDbEntity& entity) {
  if (const auto* face = HxDbFace::cast(&entity)) zentrix::drawFace(*face);
  if (const auto* solid = HxDbSolid::cast(&entity)) zentrix::drawSolid(*solid);
  if (const auto* trace = HxDbTrace::cast(&entity)) zentrix::drawTrace(*trace);
  if (const auto* polyface = HxDbPolyFaceMesh::cast(&entity)) zentrix::drawPolyfaceMesh(*polyface);
  if (const auto* mesh = HxDbPolygonMesh::cast(&entity)) zentrix::drawPolygonMesh(*mesh);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (!makeContextCurrent()) return 0;
  std::string error;
  auto database = hxfileReadDrawingBytes(data, size, "fuzz", {}, nullptr, &error);
  if (!database) return 0;
  HxDbBlockTableRecord* model = nullptr;
  if (hxdbOpenObject(model, database->modelSpaceId(), HxDb::kForRead) != Hoxa::eOk) return 0;
  HxDbBlockTableRecordIterator* it = nullptr;
  if (model->newIterator(it) == Hoxa::eOk) {
    const GLuint list = glGenLists(1);
    for (; !it->done(); it->step()) {
      HxDbEntity* entity = nullptr;
      if (it->getEntity(entity, HxDb::kForRead) != Hoxa::eOk) continue;
      for (const zentrix::RenderMode mode : {zentrix::kWireframe, zentrix::kRender, zentrix::kHiddenLine}) {
        zentrix::setTessellationMode(mode);
        glNewList(list, GL_COMPILE);
        tessellate(*entity);
        glEndList();
      }
      entity->close();
    }
    glDeleteLists(list, 1);
    delete it;
  }
  model->close();
  return 0;
}
