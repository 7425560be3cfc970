#pragma once
// The name of a paper-space layout, kept in the extended data of the block
// record that holds the layout's entities: application "HOXA", then 1000
// "LAYOUT", 1000 the name and 1070 the tab order.
#include <string>

class HxDbObject;
struct resbuf;

namespace hoxa::files {

inline constexpr const char* kLayoutTagApplication = "HOXA";
inline constexpr const char* kDefaultLayoutName = "Layout1";

// A chain for setXData (release with hds_relrb); nullptr when storage is refused.
resbuf* layoutTag(const std::string& name, int tabOrder);
// false when the record carries no layout name.
bool readLayoutTag(const HxDbObject& record, std::string& name, int& tabOrder);

}  // namespace hoxa::files
