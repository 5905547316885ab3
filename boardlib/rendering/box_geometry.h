#pragma once
// Right-angle tests and point-to-box distances used by the hit tests of parts and bodies.
namespace qsb {

// True when the angle lies within 0.001 of a right angle. Magnitudes of 85 and above are taken as
// degrees (0, 90, 180, 270, 360), smaller ones as radians (0, pi/2, pi, 3 pi/2, 2 pi).
bool gfIsRightAngle(float angle);

// Distance from the point to the nearest edge or corner of the box; -1 when the point lies
// strictly inside. A point on an edge is 0 away.
float gfGetEdgeSeparation(float x, float y, float minX, float minY, float maxX, float maxY);

}  // namespace qsb
