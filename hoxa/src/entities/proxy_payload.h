#pragma once
// Reading the values of one proxy graphics command: little-endian integers
// and reals, points, and texts ending in a zero (single bytes or UTF-16)
// padded to four bytes. Every read is held against the bytes left; a real
// that is not a finite number fails as a missing one does.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "hoxa/geometry.h"

namespace hoxa::entities {

inline constexpr std::size_t kPointBytes = 24;

// One command's bytes after its header.
class ProxyPayload {
 public:
  ProxyPayload(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

  std::size_t left() const { return size_ - at_; }
  const std::uint8_t* rest() const { return data_ + at_; }

  bool u32(std::uint32_t& value) {
    if (left() < 4) return false;
    const std::uint8_t* p = data_ + at_;
    value = static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
            static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
    at_ += 4;
    return true;
  }
  bool i32(std::int32_t& value) {
    std::uint32_t raw = 0;
    if (!u32(raw)) return false;
    value = static_cast<std::int32_t>(raw);
    return true;
  }
  bool real(double& value) {
    if (left() < 8) return false;
    std::uint64_t bits = 0;
    for (int i = 7; i >= 0; --i) bits = bits << 8 | data_[at_ + static_cast<std::size_t>(i)];
    at_ += 8;
    static_assert(sizeof(double) == sizeof(bits));
    std::memcpy(&value, &bits, sizeof value);
    return std::isfinite(value);
  }
  bool point(HxGePoint3d& p) { return real(p.x) && real(p.y) && real(p.z); }
  bool vector(HxGeVector3d& v) { return real(v.x) && real(v.y) && real(v.z); }
  // count points, refused before anything is allocated when the bytes are not there.
  bool points(std::uint32_t count, std::vector<HxGePoint3d>& out) {
    if (count > left() / kPointBytes) return false;
    out.resize(count);
    for (HxGePoint3d& p : out) {
      if (!point(p)) return false;
    }
    return true;
  }
  // A text ending in a zero byte, padded to a multiple of four bytes.
  bool paddedText(std::string& text) {
    const std::string_view rest(reinterpret_cast<const char*>(data_ + at_), left());
    const std::size_t end = rest.find('\0');
    if (end == std::string_view::npos) return false;
    text.assign(rest.substr(0, end));
    skipPadding(end + 1);
    return true;
  }
  // The same in UTF-16 (a zero unit ends it), as UTF-8.
  bool paddedUnicodeText(std::string& text) {
    text.clear();
    std::size_t units = 0;
    for (;;) {
      if (left() < 2 * (units + 1)) return false;
      if (unit(units) == 0) break;
      ++units;
    }
    for (std::size_t i = 0; i < units; ++i) {
      std::uint32_t code = unit(i);
      if (code >= 0xD800 && code < 0xDC00 && i + 1 < units && unit(i + 1) >= 0xDC00 && unit(i + 1) < 0xE000) {
        code = 0x10000 + ((code - 0xD800) << 10) + (unit(i + 1) - 0xDC00);
        ++i;
      } else if (code >= 0xD800 && code < 0xE000) {
        code = 0xFFFD;
      }
      appendUtf8(text, code);
    }
    skipPadding(2 * (units + 1));
    return true;
  }

 private:
  std::uint32_t unit(std::size_t index) const {
    const std::uint8_t* p = data_ + at_ + 2 * index;
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8;
  }
  void skipPadding(std::size_t used) {
    const std::size_t padded = (used + 3) / 4 * 4;
    at_ += padded <= left() ? padded : left();
  }
  static void appendUtf8(std::string& out, std::uint32_t code) {
    if (code < 0x80) {
      out += static_cast<char>(code);
    } else if (code < 0x800) {
      out += static_cast<char>(0xC0 | code >> 6);
      out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
      out += static_cast<char>(0xE0 | code >> 12);
      out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
      out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | code >> 18);
      out += static_cast<char>(0x80 | (code >> 12 & 0x3F));
      out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
      out += static_cast<char>(0x80 | (code & 0x3F));
    }
  }

  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

}  // namespace hoxa::entities
