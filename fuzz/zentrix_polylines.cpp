// Reads arbitrary bytes as a drawing and tessellates every 2-D and 3-D
// polyline that arrives, in all three display modes, into a display list on
// Mesa's off-screen renderer. Vertices that coincide, bulges of any size,
// widths that make edges parallel and closings against any first segment
// must draw what they can and nothing else: no crash, no read outside the
// walk's copies, bounded time.
#include <GL/osmesa.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "hoxa/db_block_table.h"
#include "hoxa/db_database.h"
#include "hoxa/db_polylines.h"
#include "hoxa/host/drawing_files.h"
#include "zentrix/tess/polyline_tessellation.h"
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
  if (const auto* flat = HxDb2dPolyline::cast(&entity)) zentrix::drawPolyline2d(*flat);
  if (const auto* spatial = HxDb3dPolyline::cast(&entity)) zentrix::drawPolyline3d(*spatial);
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
