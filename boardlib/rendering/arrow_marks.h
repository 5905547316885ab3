#pragma once
// The pointer arrows that views, thumbnails and package viewers draw over the board: a pointer
// line from the view's top corner, cross tips or a large cross at the point, and an optional
// box, circle or rounded box around it. Drawn with an inverting pen, so a second drawing
// removes it.
#include <cstdint>

#include "boardlib/enums/sides_units.h"

namespace platform {
class DrawingSurface;
}

namespace qsb {

enum class qviArrowBoxShape : int32_t {
  qvABSNone = 0,
  qvABSRectangle = 1,
  qvABSCircle = 2,
  qvABSRoundedRectangle = 3,
};
enum class qviArrowDirection : int32_t { qvFromRight = 0, qvFromLeft = 1 };
enum class qviArrowType : int32_t {
  qvATStandard = 1,
  qvATHighlightPad = 2,
  qvATFlashPad = 3,
  qvATPointerCrossTip = 4,
  qvATCrossTip = 5,
  qvATLargeCross = 6,
  qvATNone = 20,
};

// One arrow of a view (the fields the drawing reads; the views keep their pad highlight data
// beside it).
struct ArrowEntry {
  float X = 0, Y = 0;                 // the point, in the view's scale units
  float boxWidth = 0, boxHeight = 0;  // the box around it
  float boxAngle = 0;                 // degrees
  int16_t boxLineWidth = 1;
  int32_t boxColor = 0;
  qviArrowBoxShape boxShape = qviArrowBoxShape::qvABSNone;
  qviSides side = qviSides::qvBoth;
  qviArrowDirection fromDirection = qviArrowDirection::qvFromRight;
  int16_t arrowWidth = 1;
  int32_t arrowColor = 0;
  bool shown = false;
  bool pointerLine = false;  // set for the standard and pointer-cross-tip types
  qviArrowType arrowType = qviArrowType::qvATNone;
};

// Draws the entry with the XOR pen on a black view and the not-XOR pen on any other; nothing
// while the view is printed or previewed. Leaves the draw mode, width, fill style and fore
// colour as it set them.
void gsDrawArrow(const ArrowEntry& entry, platform::DrawingSurface& pictureBox, int32_t backColor);

}  // namespace qsb
