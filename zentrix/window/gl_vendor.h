#pragma once
// What the OpenGL vendor tells the module about the driver underneath.
namespace zentrix {

inline constexpr const char* kOwnBoardVendor = "Korvane Systems, Inc.";
inline constexpr const char* kSoftwareVendor = "Microsoft Corporation";

struct VendorFlags {
  // The module's own accelerator board drives the picture.
  bool ownBoardDriver = false;
  // Neither that board nor the platform's software renderer (or no vendor
  // at all).
  bool otherVendor = false;
};

VendorFlags vendorFlagsFor(const char* vendor);

// Taken from the current context when it was made.
const VendorFlags& vendorFlags();
void setVendorFlags(const VendorFlags& flags);

}  // namespace zentrix
