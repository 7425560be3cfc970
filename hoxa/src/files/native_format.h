#pragma once
// The native drawing file: constants shared by its writer and reader. The
// layout is described in docs/native-format.md.
#include <cstddef>
#include <cstdint>

#include "hoxa/db_filer.h"

namespace hoxa::files {

// "HXDWG", then CR LF and Ctrl-Z: a file that went through a text-mode copy
// no longer matches.
inline constexpr uint8_t kNativeMagic[8] = {'H', 'X', 'D', 'W', 'G', '\r', '\n', 0x1A};
// The file's version is that of the host's object records it holds; older
// files are read with the records of their version.
inline constexpr uint16_t kNativeFormatVersion = HxDbDwgFiler::kFormatCurrent;
inline constexpr uint16_t kOldestNativeFormatVersion = HxDbDwgFiler::kFormatFirst;
inline constexpr size_t kNativeHeaderSize = 32;
// Larger files are refused before anything is read into memory.
inline constexpr size_t kMaxNativeFileBytes = size_t{1} << 30;
inline constexpr size_t kMaxNameBytes = 1024;
inline constexpr size_t kMaxHeaderTextBytes = 4096;
// Marks the end of the payload, so that a payload cut short at an item
// boundary is told from a whole one.
inline constexpr uint8_t kPayloadEnd[4] = {'E', 'N', 'D', '.'};

// Value kinds of header variables in the file.
enum class HeaderValueKind : uint8_t { kInt16 = 1, kReal = 2, kPoint2d = 3, kPoint3d = 4, kText = 5 };

bool hasNativeMagic(const uint8_t* data, size_t size);

}  // namespace hoxa::files
