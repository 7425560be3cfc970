/*
 * Ties three display classes to the host's faces, solids and traces: isOfHostKind answers by a
 * cast, and tessellate hands the cast entity to the matching draw function. The second cast is
 * dereferenced unchecked, so tessellate must never run on an entity that isOfHostKind refuses.
 */
#include "zentrix/model/face_displays.h"

#include "hoxa/db_faces.h"
#include "zentrix/tess/face_tessellation.h"

namespace zentrix {

// The build tests the kind before it tessellates, so the casts hold.

bool FaceDisplay::isOfHostKind(const HxDbEntity& entity) const { return HxDbFace::cast(&entity) != nullptr; }

void FaceDisplay::tessellate(const HxDbEntity& entity) { drawFace(*HxDbFace::cast(&entity)); }

bool SolidDisplay::isOfHostKind(const HxDbEntity& entity) const { return HxDbSolid::cast(&entity) != nullptr; }

void SolidDisplay::tessellate(const HxDbEntity& entity) { drawSolid(*HxDbSolid::cast(&entity)); }

bool TraceDisplay::isOfHostKind(const HxDbEntity& entity) const { return HxDbTrace::cast(&entity) != nullptr; }

void TraceDisplay::tessellate(const HxDbEntity& entity) { drawTrace(*HxDbTrace::cast(&entity)); }

}  // namespace zentrix
