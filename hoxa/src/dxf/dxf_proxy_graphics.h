#pragma once
// The proxy graphics of an entity: a byte count group, then the bytes in
// hexadecimal 310 groups.
#include <cstddef>
#include <vector>

#include "dxf/dxf_tokenizer.h"
#include "hoxa/host/dxf_import.h"

namespace hoxa::dxf {

// Larger graphics are cut here, with a fault.
inline constexpr std::size_t kMaxProxyGraphicsBytes = std::size_t{16} << 20;

// Whether the group at `at` opens proxy graphics: a byte count (92 or 160)
// followed by a 310 group.
bool opensProxyGraphics(const std::vector<Group>& groups, std::size_t at);

// Reads the count at `at` and the 310 groups after it into common; answers
// the index of the first group after them.
std::size_t readProxyGraphics(const std::vector<Group>& groups, std::size_t at, EntityCommon& common);

}  // namespace hoxa::dxf
