#pragma once
// The light-weight polyline command of proxy graphics: a byte count, then
// the polyline as drawing files store it, packed in bits: its flags, an
// optional constant width, elevation, thickness and normal, the counts, the
// vertices (each after the first as the bytes that differ from the one
// before), the bulges, vertex identifiers and widths.
#include <cstddef>
#include <cstdint>
#include <string>

#include "entities/entity_support.h"

namespace hoxa::entities {

// false, with why, when the bits run out, a count exceeds what the bits can
// hold or a value is not a number.
bool readProxyLwPolyline(const std::uint8_t* data, std::size_t size, Chain& chain, std::string& why);

}  // namespace hoxa::entities
