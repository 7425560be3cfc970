// Feeds arbitrary bytes to the host's DXF reader. The reader must answer
// every input with a result, within bounded time and memory.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "hoxa/host/dxf_import.h"

namespace {
// Walks what the reader kept, so that a model left inconsistent shows up.
std::size_t touch(const hoxa::dxf::Drawing& drawing) {
  std::size_t seen = drawing.modelSpace.size() + drawing.paperSpace.size();
  for (const hoxa::dxf::Block& block : drawing.blocks) {
    seen += block.entities.size() + (block.anonymous() ? 1 : 0);
    for (const hoxa::dxf::Entity& entity : block.entities) {
      if (const auto* insert = entity.as<hoxa::dxf::Insert>()) seen += drawing.findBlock(insert->blockName) ? 1 : 0;
    }
  }
  for (const hoxa::dxf::Entity& entity : drawing.modelSpace) {
    if (const auto* polyline = entity.as<hoxa::dxf::Polyline>()) {
      for (const auto& face : polyline->faces) {
        for (int index : face.vertexIndices) seen += index < 0 ? 1 : 0;
      }
    }
  }
  return seen + (drawing.activeViewport() ? 1 : 0);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  hoxa::dxf::ReadLimits limits;
  limits.maxVerticesPerEntity = 10'000;
  limits.maxMeshVertices = 10'000;
  limits.maxValueBytes = 4096;
  hoxa::dxf::ReadResult result =
      hoxa::dxf::readDxfBuffer(std::string_view(reinterpret_cast<const char*>(data), size), limits);
  volatile std::size_t sink = touch(result.drawing) + result.warnings.size();
  (void)sink;
  return 0;
}
