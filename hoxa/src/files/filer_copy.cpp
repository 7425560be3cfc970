/*
 * Replays the contents of a memory filer into another filer, one kind of value after another.
 * Object identifiers go first and pass through the mapping; numbers, strings, byte blocks, points
 * and vectors follow unchanged. Each kind is read until a read fails, and the status is then reset
 * so that the next kind can be read. Order is kept within a kind but not between kinds: int16 5,
 * real 1.0, int16 6 are written as 5, 6, 1.0.
 */
#include "files/filer_copy.h"

#include <vector>

#include "hoxa/memory.h"

namespace hoxa::files {

namespace {

// Items of one kind until its sequence is used up.
template <typename T, typename Read, typename Write>
void copyKind(HxDbMemoryFiler& from, Read read, Write write) {
  T value{};
  while (read(&value) == Hoxa::eOk) write(value);
  from.resetFilerStatus();
}

}  // namespace

void copyFilerItems(HxDbMemoryFiler& from, HxDbDwgFiler& to, const IdMapping& mapId) {
  from.rewind();
  from.resetFilerStatus();
  {
    // With an empty mapId the identifiers are written as they are; the reference kind is passed on
    // in both cases.
    HxDbObjectId id;
    HxDb::ReferenceKind kind = HxDb::kSoftPointerRef;
    while (from.readObjectId(&id, &kind) == Hoxa::eOk) to.writeObjectId(mapId ? mapId(id) : id, kind);
    from.resetFilerStatus();
  }
  copyKind<bool>(from, [&](bool* v) { return from.readBool(v); }, [&](bool v) { to.writeBool(v); });
  copyKind<int8_t>(from, [&](int8_t* v) { return from.readInt8(v); }, [&](int8_t v) { to.writeInt8(v); });
  copyKind<int16_t>(from, [&](int16_t* v) { return from.readInt16(v); }, [&](int16_t v) { to.writeInt16(v); });
  copyKind<int32_t>(from, [&](int32_t* v) { return from.readInt32(v); }, [&](int32_t v) { to.writeInt32(v); });
  copyKind<int64_t>(from, [&](int64_t* v) { return from.readInt64(v); }, [&](int64_t v) { to.writeInt64(v); });
  copyKind<double>(from, [&](double* v) { return from.readReal(v); }, [&](double v) { to.writeReal(v); });
  {
    char* text = nullptr;
    while (from.readString(&text) == Hoxa::eOk) {
      // Written before it is freed: each string read is storage that this loop has to release.
      to.writeString(text);
      hoxa_free(text);
      text = nullptr;
    }
    from.resetFilerStatus();
  }
  {
    std::vector<uint8_t> buffer(64 * 1024);
    for (;;) {
      size_t size = 0;
      Hoxa::ErrorStatus status = from.readBytes(buffer.data(), buffer.size(), &size);
      // This status is taken to mean that the buffer is too small: it grows once, from 64 KiB to
      // 16 MiB, and the read is repeated. The size test keeps a second such status from looping
      // forever.
      if (status == Hoxa::eInvalidInput && buffer.size() < (size_t{16} << 20)) {
        buffer.resize(size_t{16} << 20);
        continue;
      }
      if (status != Hoxa::eOk) break;
      to.writeBytes(buffer.data(), size);
    }
    from.resetFilerStatus();
  }
  copyKind<HxGePoint2d>(from, [&](HxGePoint2d* v) { return from.readPoint2d(v); },
                        [&](const HxGePoint2d& v) { to.writePoint2d(v); });
  copyKind<HxGePoint3d>(from, [&](HxGePoint3d* v) { return from.readPoint3d(v); },
                        [&](const HxGePoint3d& v) { to.writePoint3d(v); });
  copyKind<HxGeVector3d>(from, [&](HxGeVector3d* v) { return from.readVector3d(v); },
                         [&](const HxGeVector3d& v) { to.writeVector3d(v); });
}

}  // namespace hoxa::files
