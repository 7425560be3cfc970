/*
 * Finds the viewport that stands for the paper itself and turns its view centre and height into
 * the paper rectangle shown in the drawing window. The search walks the paper-space block once and
 * leaves the id in the shared view record, from where later calls take it. Database objects are
 * opened for reading only and closed again before the functions return.
 */
#include "zentrix/view/paper_view.h"

#include <memory>

#include "hoxa/db_block_table.h"
#include "hoxa/db_database.h"
#include "hoxa/db_viewport.h"
#include "zentrix/view/view_state.h"

namespace zentrix {
namespace {

constexpr int kPaperViewportNumber = 1;

HxDbObjectId findPaperViewport() {
  HxDbDatabase* drawing = hxdbCurDwg();
  if (drawing == nullptr) return HxDbObjectId::kNull;
  HxDbBlockTable* blocks = nullptr;
  if (drawing->getBlockTable(blocks, HxDb::kForRead) != Hoxa::eOk) return HxDbObjectId::kNull;
  HxDbBlockTableRecord* paperSpace = nullptr;
  const Hoxa::ErrorStatus status = blocks->getAt(HXDB_PAPER_SPACE, paperSpace, HxDb::kForRead);
  // Closed before the status is looked at, so that success and failure both release the table.
  blocks->close();
  if (status != Hoxa::eOk) return HxDbObjectId::kNull;

  HxDbObjectId found = HxDbObjectId::kNull;
  HxDbBlockTableRecordIterator* rawIterator = nullptr;
  if (paperSpace->newIterator(rawIterator, true, true) == Hoxa::eOk) {
    const std::unique_ptr<HxDbBlockTableRecordIterator> iterator(rawIterator);
    // Ends at the first match. An entity that cannot be opened is skipped, and the continue still
    // steps the iterator.
    for (; !iterator->done() && found.isNull(); iterator->step(true, true)) {
      HxDbEntity* entity = nullptr;
      if (iterator->getEntity(entity, HxDb::kForRead) != Hoxa::eOk) continue;
      if (const HxDbViewport* viewport = HxDbViewport::cast(entity);
          viewport != nullptr && viewport->number() == kPaperViewportNumber) {
        found = entity->objectId();
      }
      entity->close();
    }
  }
  paperSpace->close();
  return found;
}

}  // namespace

HxDbObjectId paperViewportId() {
  ViewState& state = viewState();
  // A null result is not remembered: while no paper viewport is found, each call searches again.
  if (state.paperViewportId.isNull()) state.paperViewportId = findPaperViewport();
  return state.paperViewportId;
}

std::optional<PaperWindow> currentPaperWindow(int clientWidth, int clientHeight) {
  // paperWindowFor divides by the client height, so an empty client area has to stop here.
  if (clientWidth <= 0 || clientHeight <= 0) return std::nullopt;
  HxDbViewport* paper = nullptr;
  if (hxdbOpenObject(paper, paperViewportId(), HxDb::kForRead) != Hoxa::eOk) return std::nullopt;
  const HxGePoint2d centre = paper->viewCenter();
  const double height = paper->viewHeight();
  paper->close();
  // Written as a negation so that a NaN height is turned away along with zero and negative ones.
  if (!(height > 0.0)) return std::nullopt;
  return paperWindowFor(clientWidth, clientHeight, centre.x, centre.y, height);
}

}  // namespace zentrix
