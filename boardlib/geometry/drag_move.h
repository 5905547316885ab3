#pragma once
// Whether the mouse has left the dead zone around the point where a button was pressed.
namespace qsb {

// True when the pointer lies more than fraction x the view's width (height) from the press point
// along X (Y). Width and height are taken without their sign; a zero one does not count.
bool gfIsDragMove(float X, float Y, float pressX, float pressY, float viewWidth, float viewHeight,
                  float fraction);

}  // namespace qsb
