#pragma once
// Coordinate systems of the host interface: conversions between world, user
// and display coordinates, the user coordinate system's matrix and the list
// of the active viewports.
#include "hoxa/hds.h"

class HxDbDatabase;
struct HxGeMatrix3d;

// Codes of the systems hds_trans converts between (as RTSHORT records).
enum {
  HDS_WORLD = 0,          // the world of the current space
  HDS_USER = 1,           // the current user coordinate system
  HDS_DISPLAY = 2,        // the current viewport's display: x right, y up, z toward the viewer
  HDS_PAPER_DISPLAY = 3,  // paper-space display; only in a paper-space layout
};

#ifdef __cplusplus
extern "C" {
#endif

// Converts a point (disp 0) or a displacement (disp 1) from one system to
// another. from and to are RTSHORT records with the codes above, or
// RT3DPOINT records holding an extrusion direction (its object coordinate
// system). RTNORM, or RTREJ for a missing record, an unknown code, a zero
// extrusion or paper-space display coordinates outside a layout.
int hds_trans(const hds_point point, const struct resbuf* from, const struct resbuf* to, int disp,
              hds_point result);

// The active viewports, current one first: per viewport an RTSHORT with its
// number, then RTPOINT lower-left and RTPOINT upper-right corners (0 to 1 of
// the drawing window in tiled mode, paper-space display coordinates in a
// layout, where paper space itself is number 1). The caller releases the
// chain with hds_relrb. RTNORM, RTERROR when the list cannot be made.
int hds_vports(struct resbuf** result);

// The distance between two points in space.
hds_real hds_distance(const hds_point from, const hds_point to);
// The direction of the line from one point to another, projected on the XY
// plane of the system the points are given in: radians counter-clockwise
// from its X axis, in [0, 2pi). Coinciding points give 0.
hds_real hds_angle(const hds_point from, const hds_point to);

#ifdef __cplusplus
}  // extern "C"

// The current user coordinate system as a user-to-world matrix of the
// current drawing (database nullptr or the current one). Only the current
// drawing's views are kept: another drawing answers the world. Always true.
bool hxdbUcsMatrix(HxGeMatrix3d& matrix, HxDbDatabase* database = nullptr);
#endif
