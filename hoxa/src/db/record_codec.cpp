// The byte form of a memory filer: a tag, then every sequence in a fixed
// order as a count followed by its items, little-endian.
#include <cstring>

#include "db/memory_filer_sequences.h"
#include "hoxa/db_database.h"

using Hoxa::ErrorStatus;

namespace {

// Compared byte by byte at the start of deserialize(); data that begins otherwise is refused
// before any count is read.
constexpr uint8_t kTag[4] = {'H', 'X', 'R', '1'};

// Appends to the caller's vector and never clears it, so several filers can be written one after
// another into one buffer.
class Writer {
 public:
  explicit Writer(std::vector<uint8_t>& out) : out_(out) {}
  void byte(uint8_t value) { out_.push_back(value); }
  // Seven bits per byte, lowest group first, with the high bit set while more follow. 300 becomes
  // 0xAC 0x02: the low seven bits 0x2C with the flag, then 300 >> 7 = 2.
  void varint(uint64_t value) {
    while (value >= 0x80) {
      out_.push_back(static_cast<uint8_t>(value | 0x80));
      value >>= 7;
    }
    out_.push_back(static_cast<uint8_t>(value));
  }
  // Shifting makes the byte order independent of the machine: 0x0102 in two bytes is written as 02
  // 01.
  void fixed(uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out_.push_back(static_cast<uint8_t>(value >> (8 * i)));
  }
  // Copies the bit pattern, so negative zero and NaN are written unchanged.
  void real(double value) {
    uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    fixed(bits, 8);
  }
  // The length comes first, so zero bytes inside a value survive; byte blocks use this form too.
  void text(const std::string& value) {
    varint(value.size());
    out_.insert(out_.end(), value.begin(), value.end());
  }

 private:
  std::vector<uint8_t>& out_;
};

// Failure is sticky: once a read does not fit, ok_ stays false and later reads return zero or
// empty without moving. Callers can therefore read several values and check ok() afterwards.
// position_ never exceeds size_.
class Reader {
 public:
  Reader(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  bool ok() const { return ok_; }
  size_t used() const { return position_; }
  size_t remaining() const { return size_ - position_; }
  uint8_t byte() {
    if (!need(1)) return 0;
    return data_[position_++];
  }
  uint64_t varint() {
    uint64_t value = 0;
    // Allows ten bytes, shifts 0 to 63, which is enough for 64 bits. A tenth byte that still asks
    // for more is an error.
    for (int shift = 0; shift < 64; shift += 7) {
      uint8_t b = byte();
      // A failed byte() returns 0, which would otherwise look like a valid last byte.
      if (!ok_) return 0;
      value |= static_cast<uint64_t>(b & 0x7f) << shift;
      if ((b & 0x80) == 0) return value;
    }
    ok_ = false;
    return 0;
  }
  uint64_t fixed(int bytes) {
    if (!need(static_cast<size_t>(bytes))) return 0;
    uint64_t value = 0;
    for (int i = 0; i < bytes; ++i) value |= static_cast<uint64_t>(data_[position_++]) << (8 * i);
    return value;
  }
  double real() {
    uint64_t bits = fixed(8);
    double value = 0.0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
  }
  std::string text() {
    uint64_t length = varint();
    // The length is checked against the remaining data before the string is allocated.
    if (!ok_ || !need(length)) return {};
    std::string value(reinterpret_cast<const char*>(data_ + position_), static_cast<size_t>(length));
    position_ += static_cast<size_t>(length);
    return value;
  }
  // A count of items of at least minimumSize bytes each that the rest can hold.
  size_t count(size_t minimumSize) {
    uint64_t n = varint();
    // Dividing avoids the overflow that n * minimumSize could cause. With 20 bytes left and items
    // of 8, a count of 3 fails because 20 / 8 is 2.
    if (ok_ && n > remaining() / minimumSize) ok_ = false;
    return ok_ ? static_cast<size_t>(n) : 0;
  }

 private:
  bool need(uint64_t bytes) {
    // Compares with what remains instead of adding to position_, because a huge length could wrap
    // the sum.
    if (!ok_ || bytes > remaining()) ok_ = false;
    return ok_;
  }
  const uint8_t* data_;
  size_t size_;
  size_t position_ = 0;
  bool ok_ = true;
};

}  // namespace

// Writes the items only: read positions, status, filer type, format version and database are left
// out. The order of the sequences must match deserialize(), since nothing in the bytes names them.
void HxDbMemoryFiler::serialize(std::vector<uint8_t>& out) const {
  Writer w(out);
  for (uint8_t b : kTag) w.byte(b);
  const Sequences& s = *sequences_;
  w.varint(s.ids.items.size());
  for (const auto& item : s.ids.items) {
    // Only the handle is stored; the reader combines it with its own database's serial.
    w.varint(item.id.handle());
    w.byte(static_cast<uint8_t>(item.kind));
  }
  w.varint(s.bools.items.size());
  for (bool b : s.bools.items) w.byte(b ? 1 : 0);
  w.varint(s.int8s.items.size());
  for (int8_t v : s.int8s.items) w.byte(static_cast<uint8_t>(v));
  w.varint(s.int16s.items.size());
  for (int16_t v : s.int16s.items) w.fixed(static_cast<uint16_t>(v), 2);
  w.varint(s.int32s.items.size());
  for (int32_t v : s.int32s.items) w.fixed(static_cast<uint32_t>(v), 4);
  w.varint(s.int64s.items.size());
  for (int64_t v : s.int64s.items) w.fixed(static_cast<uint64_t>(v), 8);
  w.varint(s.reals.items.size());
  for (double v : s.reals.items) w.real(v);
  w.varint(s.strings.items.size());
  for (const auto& v : s.strings.items) w.text(v);
  w.varint(s.bytes.items.size());
  for (const auto& v : s.bytes.items) w.text(v);
  w.varint(s.points2d.items.size());
  for (const auto& p : s.points2d.items) {
    w.real(p.x);
    w.real(p.y);
  }
  w.varint(s.points3d.items.size());
  for (const auto& p : s.points3d.items) {
    w.real(p.x);
    w.real(p.y);
    w.real(p.z);
  }
  w.varint(s.vectors.items.size());
  for (const auto& v : s.vectors.items) {
    w.real(v.x);
    w.real(v.y);
    w.real(v.z);
  }
}

// Clears the filer first, then fills a separate Sequences that replaces the old one only when
// everything was read, so a failure leaves the filer empty rather than half filled. *used is
// nonzero only on success.
ErrorStatus HxDbMemoryFiler::deserialize(const uint8_t* data, size_t size, size_t* used) {
  if (used != nullptr) *used = 0;
  clear();
  if (data == nullptr && size != 0) return Hoxa::eNullPtr;
  Reader r(data, size);
  bool tagged = true;
  // byte() stands on the left of && so that all four tag bytes are consumed even after a mismatch.
  for (uint8_t b : kTag) tagged = r.byte() == b && tagged;
  if (!tagged || !r.ok()) return Hoxa::eInvalidFileFormat;
  Sequences read;
  read.database = sequences_->database;
  read.type = sequences_->type;
  read.formatVersion = sequences_->formatVersion;
  const uint32_t serial = read.database != nullptr ? read.database->serial() : 0;

  // An id takes at least two bytes, one for the handle and one for the kind.
  size_t n = r.count(2);
  for (size_t i = 0; i < n && r.ok(); ++i) {
    const HxDbHandle handle = r.varint();
    const uint8_t kind = r.byte();
    // Leaving the loop early makes the size differ from n, and the check after the loop turns that
    // into an error.
    if (kind > HxDb::kHardOwnershipRef) break;
    read.ids.items.push_back({HxDbObjectId(serial, handle), static_cast<HxDb::ReferenceKind>(kind)});
  }
  if (read.ids.items.size() != n) return Hoxa::eInvalidFileFormat;
  n = r.count(1);
  for (size_t i = 0; i < n && r.ok(); ++i) read.bools.items.push_back(r.byte() != 0);
  n = r.count(1);
  for (size_t i = 0; i < n && r.ok(); ++i) read.int8s.items.push_back(static_cast<int8_t>(r.byte()));
  n = r.count(2);
  for (size_t i = 0; i < n && r.ok(); ++i) read.int16s.items.push_back(static_cast<int16_t>(r.fixed(2)));
  n = r.count(4);
  for (size_t i = 0; i < n && r.ok(); ++i) read.int32s.items.push_back(static_cast<int32_t>(r.fixed(4)));
  n = r.count(8);
  for (size_t i = 0; i < n && r.ok(); ++i) read.int64s.items.push_back(static_cast<int64_t>(r.fixed(8)));
  n = r.count(8);
  for (size_t i = 0; i < n && r.ok(); ++i) read.reals.items.push_back(r.real());
  // An empty string still takes one byte, its zero length.
  n = r.count(1);
  for (size_t i = 0; i < n && r.ok(); ++i) read.strings.items.push_back(r.text());
  n = r.count(1);
  for (size_t i = 0; i < n && r.ok(); ++i) read.bytes.items.push_back(r.text());
  n = r.count(16);
  for (size_t i = 0; i < n && r.ok(); ++i) {
    // Read into a local first because the order in which call arguments are evaluated is not
    // fixed, and the coordinates could be swapped.
    const double x = r.real();
    read.points2d.items.emplace_back(x, r.real());
  }
  n = r.count(24);
  for (size_t i = 0; i < n && r.ok(); ++i) {
    const double x = r.real();
    const double y = r.real();
    read.points3d.items.emplace_back(x, y, r.real());
  }
  n = r.count(24);
  for (size_t i = 0; i < n && r.ok(); ++i) {
    const double x = r.real();
    const double y = r.real();
    read.vectors.items.emplace_back(x, y, r.real());
  }
  // One check covers all the sequences since the ids, because a failed read stays failed.
  if (!r.ok()) return Hoxa::eInvalidFileFormat;
  *sequences_ = std::move(read);
  // Bytes after the last sequence are not an error; the caller uses this length to find what
  // follows.
  if (used != nullptr) *used = r.used();
  return Hoxa::eOk;
}
