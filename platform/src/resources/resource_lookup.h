#pragma once
// Looking entries up in an instance's resource table. Tables come from other
// libraries, so counts and pointers are checked before they are walked.
#include "platform/resources.h"

namespace pf::res {

const CursorResource* findCursorResource(HINSTANCE instance, UINT id);

}  // namespace pf::res
