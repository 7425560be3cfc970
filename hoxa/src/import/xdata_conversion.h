#pragma once
// Extended data of DXF entities as the host keeps it.
#include <string>
#include <vector>

#include "hoxa/host/dxf_import.h"

struct resbuf;

namespace hoxa::import {

// A chain for HxDbObject::setXData (release with hds_relrb), or nullptr when
// there is nothing the host can keep. Binary chunks (1004) are left out and
// texts cut to 255 characters; *dropped counts the groups left out.
resbuf* xdataChain(const std::vector<hoxa::dxf::XData>& xdata, int* dropped);

}  // namespace hoxa::import
