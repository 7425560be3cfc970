#pragma once
// Turns a database into the bytes of a native drawing file. Every object that
// is not erased is written through its own dwgOutFields with a file filer.
#include <cstdint>
#include <string>
#include <vector>

class HxDbDatabase;

namespace hoxa::files {

// false with a message naming the object when one cannot be written (it is
// open for write elsewhere, or its dwgOutFields failed).
bool encodeNativeDrawing(HxDbDatabase& database, std::vector<uint8_t>& out, std::string* error);

}  // namespace hoxa::files
