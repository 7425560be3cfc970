#pragma once
// Conversions of single groups into model values. A value that cannot be
// used throws SkipRecord naming the group, its line and the record kind.
#include <climits>
#include <string>
#include <string_view>

#include "dxf/dxf_tokenizer.h"
#include "hoxa/host/dxf_import.h"

namespace hoxa::dxf {

double realValue(const Group& group, std::string_view recordType);
int intValue(const Group& group, std::string_view recordType, int lowest = INT_MIN,
             int highest = INT_MAX);
std::string textValue(const Group& group);       // as written, terminator removed
// Blanks around it removed, \U+XXXX escapes and bytes of a single-byte code
// page turned into UTF-8.
std::string nameValue(const Group& group);
std::string decodeName(std::string_view text);
std::uint32_t trueColorValue(const Group& group, std::string_view recordType);

// Axis (0 x, 1 y, 2 z) that the code gives to the point whose x code is
// baseCode (10 -> 10/20/30, 210 -> 210/220/230), or -1.
int axisOf(int code, int baseCode);
void setAxis(Point3& point, int axis, double value);

// Sets the axis of point when code belongs to it; answers whether it did.
bool readPointGroup(const Group& group, int baseCode, Point3& point, std::string_view recordType);

}  // namespace hoxa::dxf
