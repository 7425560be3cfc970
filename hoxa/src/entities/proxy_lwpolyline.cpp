/*
 * Decodes a light-weight polyline, packed as a stream of bits behind a 4-byte size, into a Chain.
 * A first short of flags says which optional fields follow; then come the counts, and after them
 * the points, bulges, vertex ids and widths. BitReader only moves forward and the fields carry no
 * positions, so each one present has to be read in stream order, even when its value is not kept.
 * When decoding fails the reason is in why, and the chain may already be partly filled.
 */
#include "entities/proxy_lwpolyline.h"

#include <bit>
#include <cmath>
#include <cstring>
#include <vector>

namespace hoxa::entities {
namespace {

// Bits of the leading flags. Most announce a field further on, while kClosed and
// kLinetypeGeneration are themselves the information and have no data. Flags of 529 = 512 + 16 + 1
// mean closed, with bulges and a normal.
constexpr std::uint32_t kHasNormal = 1;
constexpr std::uint32_t kHasThickness = 2;
constexpr std::uint32_t kHasConstantWidth = 4;
constexpr std::uint32_t kHasElevation = 8;
constexpr std::uint32_t kHasBulges = 16;
constexpr std::uint32_t kHasWidths = 32;
constexpr std::uint32_t kLinetypeGeneration = 256;
constexpr std::uint32_t kClosed = 512;
constexpr std::uint32_t kHasVertexIds = 1024;

// Bits from the most significant of each byte on; values of several bytes
// come low byte first.
class BitReader {
 public:
  BitReader(const std::uint8_t* data, std::size_t size) : data_(data), bits_(size * 8) {}

  std::size_t bitsLeft() const { return bits_ - at_; }

  bool bits(unsigned count, std::uint64_t& value) {
    // A read that does not fit consumes nothing and leaves value alone.
    if (bitsLeft() < count) return false;
    value = 0;
    // The position splits into a byte and a bit within it: position 10 is byte 1, shifted right by
    // 5.
    for (unsigned i = 0; i < count; ++i, ++at_) value = value << 1 | ((data_[at_ >> 3] >> (7 - (at_ & 7))) & 1u);
    return true;
  }
  // count bytes, low first, into the low bytes of value.
  bool bytes(unsigned count, std::uint8_t* out) {
    // The bytes may start at any bit position. When they run out part way, those already read stay
    // consumed, so the caller has to give up.
    for (unsigned i = 0; i < count; ++i) {
      std::uint64_t byte = 0;
      if (!bits(8, byte)) return false;
      out[i] = static_cast<std::uint8_t>(byte);
    }
    return true;
  }
  bool rawDouble(double& value) {
    std::uint8_t raw[8];
    if (!bytes(8, raw)) return false;
    std::uint64_t packed = 0;
    // Goes from the last byte to the first, so that the first byte read ends up lowest.
    for (int i = 7; i >= 0; --i) packed = packed << 8 | raw[i];
    std::memcpy(&value, &packed, sizeof value);
    // Infinity and NaN count as failed reads, which keeps them out of the chain.
    return std::isfinite(value);
  }
  // A short: 00 two bytes, 01 one unsigned byte, 10 zero, 11 256.
  bool bitShort(std::int32_t& value) {
    std::uint64_t code = 0;
    if (!bits(2, code)) return false;
    switch (code) {
      case 0: {
        std::uint8_t raw[2];
        if (!bytes(2, raw)) return false;
        // The two-byte form is signed, so FF FF gives -1; the one-byte form below covers 0 to 255.
        value = static_cast<std::int16_t>(raw[0] | raw[1] << 8);
        return true;
      }
      case 1: {
        std::uint8_t raw = 0;
        if (!bytes(1, &raw)) return false;
        value = raw;
        return true;
      }
      case 2: value = 0; return true;
      default: value = 256; return true;
    }
  }
  // A long: 00 four bytes, 01 one unsigned byte, 10 zero.
  bool bitLong(std::uint32_t& value) {
    std::uint64_t code = 0;
    if (!bits(2, code)) return false;
    switch (code) {
      case 0: {
        std::uint8_t raw[4];
        if (!bytes(4, raw)) return false;
        value = static_cast<std::uint32_t>(raw[0]) | static_cast<std::uint32_t>(raw[1]) << 8 |
                static_cast<std::uint32_t>(raw[2]) << 16 | static_cast<std::uint32_t>(raw[3]) << 24;
        return true;
      }
      case 1: {
        std::uint8_t raw = 0;
        if (!bytes(1, &raw)) return false;
        value = raw;
        return true;
      }
      case 2: value = 0; return true;
      // The code 11 has no meaning for a long and ends the decoding.
      default: return false;
    }
  }
  // A double: 00 eight bytes, 01 one, 10 zero.
  bool bitDouble(double& value) {
    std::uint64_t code = 0;
    if (!bits(2, code)) return false;
    switch (code) {
      case 0: return rawDouble(value);
      case 1: value = 1.0; return true;
      case 2: value = 0.0; return true;
      default: return false;
    }
  }
  // A double given as the bytes that differ from a default: 00 none, 01 the
  // low four, 10 bytes five and six then the low four, 11 all eight.
  bool defaultedDouble(double fallback, double& value) {
    std::uint64_t code = 0;
    if (!bits(2, code)) return false;
    if (code == 3) return rawDouble(value);
    std::uint8_t raw[8];
    // Starts from the default and overwrites only the bytes supplied. Code 01 keeps the upper four
    // bytes of the default and code 10 keeps the upper two, which hold its sign and exponent.
    std::memcpy(raw, &fallback, sizeof raw);  // low byte first (see below)
    // Bytes five and six come before the low four in the stream, so these two reads cannot change
    // places.
    if (code == 2 && !bytes(2, raw + 4)) return false;
    if (code != 0 && !bytes(4, raw)) return false;
    std::memcpy(&value, raw, sizeof value);
    return std::isfinite(value);
  }

 private:
  const std::uint8_t* data_;
  std::size_t bits_;
  std::size_t at_ = 0;
};

static_assert(sizeof(double) == 8 && std::endian::native == std::endian::little,
              "defaulted doubles replace the low bytes of their default in place");

bool fail(std::string& why, const char* what) {
  why = what;
  return false;
}

}  // namespace

bool readProxyLwPolyline(const std::uint8_t* data, std::size_t size, Chain& chain, std::string& why) {
  if (size < 4) return fail(why, "is cut short");
  const std::uint32_t announced = static_cast<std::uint32_t>(data[0]) | static_cast<std::uint32_t>(data[1]) << 8 |
                                  static_cast<std::uint32_t>(data[2]) << 16 |
                                  static_cast<std::uint32_t>(data[3]) << 24;
  // Cannot wrap, as size is at least 4 here. Bytes beyond the announced ones are ignored.
  if (announced > size - 4) return fail(why, "counts more bytes than it holds");
  BitReader in(data + 4, announced);
  std::int32_t signedFlags = 0;
  if (!in.bitShort(signedFlags)) return fail(why, "is cut short");
  // Removes the sign extension of the short, so flags with the top bit set do not gain sixteen
  // more bits.
  const auto flags = static_cast<std::uint32_t>(signedFlags) & 0xFFFFu;
  double constantWidth = 0.0;
  HxGeVector3d normal(0, 0, 1);
  // The optional fields come as constant width, elevation, thickness, normal, which is not the
  // order of their flag bits.
  if ((flags & kHasConstantWidth) != 0 && !in.bitDouble(constantWidth)) return fail(why, "is cut short or not a number");
  if ((flags & kHasElevation) != 0 && !in.bitDouble(chain.elevation)) return fail(why, "is cut short or not a number");
  if ((flags & kHasThickness) != 0 && !in.bitDouble(chain.thickness)) return fail(why, "is cut short or not a number");
  if ((flags & kHasNormal) != 0 && !(in.bitDouble(normal.x) && in.bitDouble(normal.y) && in.bitDouble(normal.z))) {
    return fail(why, "is cut short or not a number");
  }
  std::uint32_t points = 0;
  std::uint32_t bulges = 0;
  std::uint32_t ids = 0;
  std::uint32_t widths = 0;
  if (!in.bitLong(points)) return fail(why, "is cut short");
  if ((flags & kHasBulges) != 0 && !in.bitLong(bulges)) return fail(why, "is cut short");
  if ((flags & kHasVertexIds) != 0 && !in.bitLong(ids)) return fail(why, "is cut short");
  if ((flags & kHasWidths) != 0 && !in.bitLong(widths)) return fail(why, "is cut short");
  // Every value takes two bits at least; a vertex after the first two values.
  const std::size_t most = in.bitsLeft() / 2;
  if (points > most / 2 + 1 || bulges > most || ids > most || widths > most / 2) {
    return fail(why, "counts more vertices than it holds");
  }
  chain.vertices.assign(points, ChainVertex{});
  chain.closed = (flags & kClosed) != 0;
  chain.linetypeGeneration = (flags & kLinetypeGeneration) != 0;
  chain.normal = unitNormal(normal);
  for (std::uint32_t i = 0; i < points; ++i) {
    HxGePoint2d& p = chain.vertices[i].point;
    // The first vertex has no predecessor and is stored in full. Later ones take each coordinate's
    // default from the same coordinate of the vertex before, so the points have to be decoded in
    // order.
    const bool read = i == 0 ? in.rawDouble(p.x) && in.rawDouble(p.y)
                             : in.defaultedDouble(chain.vertices[i - 1].point.x, p.x) &&
                                   in.defaultedDouble(chain.vertices[i - 1].point.y, p.y);
    if (!read) return fail(why, "is cut short or not a number");
    // Holds for each vertex unless the list of widths below replaces it.
    chain.vertices[i].startWidth = chain.vertices[i].endWidth = constantWidth;
  }
  for (std::uint32_t i = 0; i < bulges; ++i) {
    double bulge = 0.0;
    if (!in.bitDouble(bulge)) return fail(why, "is cut short or not a number");
    // Bulges beyond the last vertex are dropped but still read, since the ids and widths start
    // behind them.
    if (i < points) chain.vertices[i].bulge = bulge;
  }
  // The ids are not kept; they are read to get to the widths.
  for (std::uint32_t i = 0; i < ids; ++i) {
    std::uint32_t id = 0;
    if (!in.bitLong(id)) return fail(why, "is cut short");
  }
  for (std::uint32_t i = 0; i < widths; ++i) {
    double start = 0.0;
    double end = 0.0;
    if (!in.bitDouble(start) || !in.bitDouble(end)) return fail(why, "is cut short or not a number");
    // Widths may be fewer than the points, and the remaining vertices then keep the constant
    // width.
    if (i < points) {
      chain.vertices[i].startWidth = start;
      chain.vertices[i].endWidth = end;
    }
  }
  return true;
}

}  // namespace hoxa::entities
