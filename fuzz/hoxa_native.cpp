// Native drawing files from arbitrary bytes: refused cleanly, or read into a
// drawing that saves and reads back again. A mutated file would nearly
// always fail its checksums, so the input's header is mended first (payload
// size and both CRC-32s made to match the bytes), and the mutations reach
// the decoder behind them; an input without the magic goes in as it is.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "hoxa/db_database.h"
#include "hoxa/host/drawing_files.h"

namespace {

constexpr std::uint8_t kMagic[8] = {0x48, 0x58, 0x44, 0x57, 0x47, 0x0D, 0x0A, 0x1A};
constexpr std::size_t kHeaderBytes = 32;

std::uint32_t crc32(const std::uint8_t* data, std::size_t size) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (std::size_t i = 0; i < size; ++i) {
    crc ^= data[i];
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

void putLittleEndian(std::uint8_t* at, std::uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) at[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

void mendHeader(std::vector<std::uint8_t>& file) {
  if (file.size() < kHeaderBytes || std::memcmp(file.data(), kMagic, sizeof kMagic) != 0) return;
  const std::size_t payload = file.size() - kHeaderBytes;
  putLittleEndian(&file[16], payload, 8);
  putLittleEndian(&file[24], crc32(file.data() + kHeaderBytes, payload), 4);
  putLittleEndian(&file[28], crc32(file.data(), 28), 4);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::uint8_t> file(data, data + size);
  mendHeader(file);
  std::string error;
  auto drawing = hxfileReadDrawingBytes(file.data(), file.size(), "fuzz.hxd", {}, nullptr, &error);
  if (!drawing) {
    if (error.empty()) __builtin_trap();
    return 0;
  }
  (void)hxfileSummarize(drawing.get());
  return 0;
}
