#pragma once
// Little-endian bytes for the native drawing file: fixed-size numbers,
// variable-length counts and length-prefixed texts. The reader never reads
// past its buffer; once a read fails every later one fails too.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace hoxa::files {

class ByteWriter {
 public:
  explicit ByteWriter(std::vector<uint8_t>& out) : out_(out) {}

  void byte(uint8_t value) { out_.push_back(value); }
  void fixed(uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out_.push_back(static_cast<uint8_t>(value >> (8 * i)));
  }
  void varint(uint64_t value) {
    while (value >= 0x80) {
      out_.push_back(static_cast<uint8_t>(value | 0x80));
      value >>= 7;
    }
    out_.push_back(static_cast<uint8_t>(value));
  }
  void real(double value) {
    uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    fixed(bits, 8);
  }
  void text(std::string_view value) {
    varint(value.size());
    out_.insert(out_.end(), value.begin(), value.end());
  }
  void bytes(const uint8_t* data, size_t size) {
    varint(size);
    out_.insert(out_.end(), data, data + size);
  }
  size_t size() const { return out_.size(); }

 private:
  std::vector<uint8_t>& out_;
};

class ByteReader {
 public:
  ByteReader(const uint8_t* data, size_t size) : data_(data), size_(size) {}

  bool ok() const { return ok_; }
  size_t position() const { return position_; }
  size_t remaining() const { return size_ - position_; }
  bool atEnd() const { return position_ == size_; }

  uint8_t byte() {
    if (!need(1)) return 0;
    return data_[position_++];
  }
  uint64_t fixed(int bytes) {
    if (!need(static_cast<size_t>(bytes))) return 0;
    uint64_t value = 0;
    for (int i = 0; i < bytes; ++i) value |= static_cast<uint64_t>(data_[position_++]) << (8 * i);
    return value;
  }
  uint64_t varint() {
    uint64_t value = 0;
    for (int shift = 0; shift < 64; shift += 7) {
      const uint8_t b = byte();
      if (!ok_) return 0;
      value |= static_cast<uint64_t>(b & 0x7f) << shift;
      if ((b & 0x80) == 0) return value;
    }
    ok_ = false;
    return 0;
  }
  double real() {
    const uint64_t bits = fixed(8);
    double value = 0.0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
  }
  // A text of at most maxLength bytes.
  std::string text(size_t maxLength) {
    const uint64_t length = varint();
    if (!ok_ || length > maxLength || !need(length)) {
      ok_ = false;
      return {};
    }
    std::string value(reinterpret_cast<const char*>(data_ + position_), static_cast<size_t>(length));
    position_ += static_cast<size_t>(length);
    return value;
  }
  // A length-prefixed run of bytes, handed out in place.
  bool span(const uint8_t*& data, size_t& size) {
    const uint64_t length = varint();
    if (!ok_ || !need(length)) {
      ok_ = false;
      return false;
    }
    data = data_ + position_;
    size = static_cast<size_t>(length);
    position_ += size;
    return true;
  }
  // A count of items of at least minimumSize bytes each that the rest can
  // still hold; anything larger marks the reader failed.
  size_t count(size_t minimumSize) {
    const uint64_t n = varint();
    if (ok_ && n > remaining() / (minimumSize == 0 ? 1 : minimumSize)) ok_ = false;
    return ok_ ? static_cast<size_t>(n) : 0;
  }
  void fail() { ok_ = false; }

 private:
  bool need(uint64_t bytes) {
    if (!ok_ || bytes > remaining()) ok_ = false;
    return ok_;
  }
  const uint8_t* data_;
  size_t size_;
  size_t position_ = 0;
  bool ok_ = true;
};

}  // namespace hoxa::files
