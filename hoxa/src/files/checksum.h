#pragma once
// The checksum of the native drawing file: CRC-32 (the reflected 0xEDB88320
// polynomial), which catches every burst error up to 32 bits and any
// truncation that the stored length has not caught already.
#include <cstddef>
#include <cstdint>

namespace hoxa::files {

uint32_t crc32(const uint8_t* data, size_t size, uint32_t previous = 0);

}  // namespace hoxa::files
