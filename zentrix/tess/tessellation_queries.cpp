/*
 * Answers from the current drawing's settings, looked up afresh on each call, with fallbacks when
 * there is no drawing.
 */
#include "zentrix/tess/tessellation_queries.h"

#include <cmath>

#include "hoxa/db_database.h"
#include "zentrix/tess/tess_state.h"

namespace zentrix {

double captureDeviation() {
  const HxDbDatabase* drawing = hxdbCurDwg();
  const double facetResolution = drawing != nullptr ? drawing->facetres() : 1.0;
  // The first test is negated so that NaN is caught as well as zero and negatives.
  if (!(facetResolution > 0.0) || !std::isfinite(facetResolution)) {
    return deviationBase();
  }
  return deviationBase() / facetResolution;
}

std::int32_t captureIsolines() {
  const HxDbDatabase* drawing = hxdbCurDwg();
  return drawing != nullptr ? static_cast<std::int32_t>(drawing->isolines()) : 0;
}

}  // namespace zentrix
