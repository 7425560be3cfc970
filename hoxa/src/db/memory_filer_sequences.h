/*
 * Defines the storage behind a memory filer: one item list with a read position per value type,
 * plus the filer's settings and status.
 */
#pragma once
// The item sequences of a memory filer, shared by the filer and its byte codec.
#include <string>
#include <vector>

#include "hoxa/db_filer.h"

namespace hoxa::db {

// next is the index of the item to read next; it equals items.size() once all are read.
template <typename T>
struct Sequence {
  std::vector<T> items;
  size_t next = 0;
};

struct IdItem {
  HxDbObjectId id;
  HxDb::ReferenceKind kind;
};

}  // namespace hoxa::db

struct HxDbMemoryFiler::Sequences {
  template <typename T>
  using Sequence = hoxa::db::Sequence<T>;
  using IdItem = hoxa::db::IdItem;
  HxDbDatabase* database = nullptr;
  FilerType type = kCopyFiler;
  int formatVersion = kFormatCurrent;
  Hoxa::ErrorStatus status = Hoxa::eOk;
  Sequence<IdItem> ids;
  Sequence<bool> bools;
  Sequence<int8_t> int8s;
  Sequence<int16_t> int16s;
  Sequence<int32_t> int32s;
  Sequence<int64_t> int64s;
  Sequence<double> reals;
  Sequence<std::string> strings;
  Sequence<std::string> bytes;
  Sequence<HxGePoint2d> points2d;
  Sequence<HxGePoint3d> points3d;
  Sequence<HxGeVector3d> vectors;

  // A new sequence must be listed here too, or rewind(), clear() and isEmpty() will pass over it.
  template <typename Visit>
  void forEach(Visit&& visit) {
    visit(ids);
    visit(bools);
    visit(int8s);
    visit(int16s);
    visit(int32s);
    visit(int64s);
    visit(reals);
    visit(strings);
    visit(bytes);
    visit(points2d);
    visit(points3d);
    visit(vectors);
  }
};
