#pragma once
// Every kind of entity of the host, and the drawing callbacks they draw through.
#include "hoxa/db_block_reference.h"
#include "hoxa/db_curves.h"
#include "hoxa/db_dimension.h"
#include "hoxa/db_drawn_entities.h"
#include "hoxa/db_faces.h"
#include "hoxa/db_hatch.h"
#include "hoxa/db_meshes.h"
#include "hoxa/db_point.h"
#include "hoxa/db_polylines.h"
#include "hoxa/db_texts.h"
#include "hoxa/db_viewport.h"
#include "hoxa/gi_drawing.h"
