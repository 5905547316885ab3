#pragma once
// The engine window's frame: `SizeControls` places the job selector and tree, the step area,
// the lower right area, the two splitters, the run buttons, the no-step label and the margin
// note from the two splitter positions; the resize rule and the two splitter drags. Pure
// functions of sizes in twips; `gsSizeControls` applies them to the window model.
#include <array>
#include <cstdint>

#include "translator/editor/twip_rect.h"

namespace ventrix {

// The designed sizes the frame reads.
struct FrameDesign {
  int32_t comboHeight = 315;                   // cmbJobs
  int32_t splitterWidth = 75;                  // imgSplitter
  int32_t hSplitterHeight = 75;                // imgHSplitter
  int32_t runButtonHeight = 372;               // cmdRunJob
  int32_t jobProgressHeight = 200;             // pgbJob
  int32_t logoWidth = 1215, logoHeight = 855;  // the margin note's picture
};

struct FrameLayout {
  int32_t x = 500, y = 2500;  // the splitter positions as raised
  TwipRect cmbJobs, tvJob, stepArea, picStepRules, imgSplitter, picSplitter, imgHSplitter, picHSplitter,
      pgbJob, lblNoStepView, frameMarginNote, lblMarginNote, imgLogo;
  std::array<TwipRect, 4> cmdRunJob;
};

inline constexpr int32_t kMinSplitterX = 500, kMinSplitterY = 2500, kMinWindowWidth = 2000;

// The layout for splitters at x and y (x below 500 becomes 500, y below 2500 becomes 2500) in a
// window of that outer width and inner height, its controls now at `now`. A width or height that
// comes out below 0 (a window too small for it) cannot be made: the control keeps its size in
// `now`, and the places worked out from it later (the next run button's left, the job progress
// bar's width) read the size kept. The step area's rectangle is stored as computed.
FrameLayout SizeControls(int32_t x, int32_t y, int32_t outerWidth, int32_t innerHeight,
                         const FrameLayout& now = {}, const FrameDesign& design = {});

// The resize rule: a window narrower than 2000 is widened to 2000; a vertical splitter left of
// 0.15 of the inner width is moved there.
void ResizeRule(int32_t& outerWidth, int32_t innerWidth, int32_t& splitterX);

// A splitter drag: the grey bar that follows the mouse and the one dragging flag.
class SplitterDrag {
 public:
  bool Dragging() const { return dragging_; }
  bool BarVisible() const { return barVisible_; }
  bool Vertical() const { return vertical_; }
  const TwipRect& Bar() const { return bar_; }
  // Mouse down on a splitter image.
  void MouseDown(bool vertical, const TwipRect& image);
  // Mouse move with the pointer at `within` twips inside the image (x for the vertical
  // splitter, y for the horizontal one).
  void MouseMove(int32_t within, const TwipRect& image, int32_t outerWidth, int32_t innerHeight);
  // Mouse up: ends the drag and gives the new splitter positions; false when no drag was on.
  bool MouseUp(int32_t& x, int32_t& y);
  // The release was lost (the pointer left the window, the window lost the mouse): the drag
  // ends, the bar is hidden and nothing moves.
  void Lost();

 private:
  bool dragging_ = false, barVisible_ = false, vertical_ = true;
  TwipRect bar_;
};

// Lays out the engine window's model with the splitters at x and y (raised as SizeControls
// raises them) and places the panel shown last in the new step area again.
void gsSizeControls(int32_t& x, int32_t& y);
// The window's resize handler over the model's size.
void gsResizeMainWindow();

}  // namespace ventrix
