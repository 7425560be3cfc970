#pragma once
// The interactive view commands: rotation about the scene's centre or a
// picked point, zoom and pan.
namespace zentrix {

void zxRotate();
void zxRotatePt();
void zxZoom();
void zxPan();

}  // namespace zentrix
