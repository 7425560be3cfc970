/*
 * Sorts an OpenGL vendor string into flags by exact comparison and keeps one current set for the
 * module.
 */
#include "zentrix/window/gl_vendor.h"

#include <cstring>

namespace zentrix {
namespace {

VendorFlags currentFlags;

}  // namespace

VendorFlags vendorFlagsFor(const char* vendor) {
  VendorFlags flags;
  flags.ownBoardDriver = vendor != nullptr && std::strcmp(vendor, kOwnBoardVendor) == 0;
  // Null counts as another vendor; the software renderer's name leaves both flags false.
  flags.otherVendor = vendor == nullptr || (!flags.ownBoardDriver && std::strcmp(vendor, kSoftwareVendor) != 0);
  return flags;
}

const VendorFlags& vendorFlags() { return currentFlags; }
void setVendorFlags(const VendorFlags& flags) { currentFlags = flags; }

}  // namespace zentrix
