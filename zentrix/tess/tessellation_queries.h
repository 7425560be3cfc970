#pragma once
// What the module answers when the host's own drawing code, drawing a
// captured entity, asks how finely to tessellate.
#include <cstdint>

namespace zentrix {

// The allowed deviation: the deviation base of the entity being captured
// divided by the current drawing's FACETRES. A facet resolution that is not a
// positive finite number (drawings store it unchecked), or no current drawing,
// counts as 1, so that a bad value never turns into a deviation of zero or
// infinity.
double captureDeviation();

// The current drawing's ISOLINES widened to 32 bits; 0 without a drawing.
std::int32_t captureIsolines();

}  // namespace zentrix
