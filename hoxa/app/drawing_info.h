#pragma once
// hoxa --info FILE: what a drawing holds, printed to standard output.
#include <string>

// 0 when the drawing was read, 1 (with the reason on standard error) when not.
// recoverTruncated: a DXF file cut short is read as far as it goes.
int printDrawingInfo(const std::string& path, bool recoverTruncated);
