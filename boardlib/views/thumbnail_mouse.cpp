// The overview control: pointer, zoom rectangle, pop-up texts, clicks, keys and arrows.
#include <algorithm>
#include <cmath>

#include "boardlib/core/library_state.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/model/products.h"
#include "boardlib/model/system.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "boardlib/rendering/view_helpers.h"
#include "boardlib/views/mouse_mode.h"
#include "boardlib/views/thumbnail.h"
#include "boardlib/views/view_state.h"
#include "platform/core/conversions.h"
#include "platform/ui/surface.h"

namespace qsb {

namespace {

// Turns pointer events on the pictures into outline moves, zoom rectangles, pop-up texts and
// clicks, and keeps the two arrows. A press stores the start point and may begin an outline drag;
// moves either drag the outline, stretch the zoom rectangle or look up a tool tip; the release
// reports the outcome through events_ and ends the gesture. Whether a press takes hold of the
// outline depends on overOutline_, which the preceding move worked out. Outline, rubber band and
// arrows are removed by drawing them again unchanged, so old values must be used before new ones
// are stored.
constexpr float kPartAllowance = 0.002f;
// A share of the picture's scale, so the distance on screen is the same at any zoom. With a scale
// width of 10 the pointer must move more than 0.5 before a press becomes a zoom rectangle; below
// that it stays a click.
constexpr float kDragThreshold = 0.05f;

std::string TrimThumbnailText(std::string s) {
  // Strips spaces but no other white space; text made of spaces alone comes back empty. For " AB "
  // the first and last hits are 1 and 2, so two characters are kept.
  const auto b = s.find_first_not_of(' ');
  if (b == std::string::npos) return {};
  const auto e = s.find_last_not_of(' ');
  return s.substr(b, e - b + 1);
}

}  // namespace

bool ThumbNail::MouseBlocked() const { return ViewsState().loading || hideView_; }

void ThumbNail::SetPointer(int32_t index, int32_t shape) {
  ThumbPicture& p = picThumb(index);
  if (p.MousePointer != shape) p.MousePointer = shape;
}

void ThumbNail::PictureMouseDown(int32_t index, int32_t Button, int32_t Shift, float X, float Y) {
  if (MouseBlocked() || !enabled_) return;
  // Kept for PictureDblClick, which gets no button or position of its own and reports those of the
  // last press.
  downX_ = X, downY_ = Y, downButton_ = Button, downShift_ = Shift;
  if (events_.MouseDown) events_.MouseDown(pfSideOfPicture(index), Button, Shift, X, Y);
  // With qvMMLeftZoomDrag any button pressed over the outline drags it. In the other mode button 2
  // is needed, which leaves button 1 free to start a zoom rectangle on top of the outline.
  if (overOutline_ && (mouseAction_ == qviThumbNailMouseAction::qvMMLeftZoomDrag || Button == 2))
    outlineDrag_ = true;
  startX_ = X, startY_ = Y;
}

void ThumbNail::PictureMouseMove(int32_t index, int32_t Button, int32_t /*Shift*/, float X, float Y) {
  if (MouseBlocked() || !enabled_ || !System()) return;
  // Worked out afresh on each move, so it is false after a drag until the pointer moves again.
  overOutline_ = false;
  if (outlineDrag_) {
    SetPointer(index, 5);
    const qviSides side = EffectiveCurrentSide();
    psDrawPortOutline(outline_.left, outline_.top, outline_.width, outline_.height, side);  // erase
    // The outline is centred on the pointer: size 4 by 2 with the pointer at (10, 5) puts its
    // corner at (8, 4). The erasing call before it needs the old place, which this one overwrites.
    psDrawPortOutline(X - outline_.width / 2, Y - outline_.height / 2, outline_.width, outline_.height, side);
    return;
  }
  // In a two-picture view just the current side's picture carries the outline. A running zoom
  // skips the outline test as well, so the rectangle can be pulled across the outline without
  // being interrupted.
  if ((!SingleView() && pfSideOfPicture(index) != EffectiveCurrentSide()) || zoomActive_) {
    SetPointer(index, 1);
  } else if (outline_.drawn) {
    if (X > outline_.hoverLeft && X < outline_.hoverRight && Y > outline_.hoverBottom &&
        Y < outline_.hoverTop) {
      overOutline_ = true;
      if (mouseAction_ == qviThumbNailMouseAction::qvMMLeftZoomDrag) SetPointer(index, 5);
    } else {
      SetPointer(index, 1);
    }
  }
  // Ends here so that hovering over a draggable outline shows no part names and starts no zoom
  // rectangle.
  if (overOutline_ && mouseAction_ == qviThumbNailMouseAction::qvMMLeftZoomDrag) {
    picThumb(1).ToolTipText.clear();
    picThumb(2).ToolTipText.clear();
    return;
  }
  platform::DrawingSurface& s = Surface(index);
  if (Button == 1) {
    if (zoomActive_) {
      psDrawRubberBand(index, X, Y);
      return;
    }
    if (std::fabs(X - startX_) > kDragThreshold * std::fabs(s.ScaleWidth()) ||
        std::fabs(Y - startY_) > kDragThreshold * std::fabs(s.ScaleHeight())) {
      int32_t pointer = 0;
      zoomMouseMode_ = gfSetMouseMode(1, pointer);
      // Must precede the first psDrawRubberBand: it sets the pen and clears hasCorner_, without
      // which the first call would "erase" a box that was never drawn. The fixed corner is still
      // the point of the press.
      psStartZoomRect(index);
      psDrawRubberBand(index, X, Y);
      return;
    }
  } else if (zoomActive_) {
    psDrawRubberBand(index, X, Y);
    return;
  }
  // The scale can run backwards, so the edges are sorted before the test: left 10 with width -10
  // covers 0 to 10. Positions outside the picture get no look-up and leave the tool tip alone.
  const double l = s.ScaleLeft(), r = s.ScaleLeft() + s.ScaleWidth();
  const double t = s.ScaleTop(), b = s.ScaleTop() + s.ScaleHeight();
  if (X < std::min(l, r) || X > std::max(l, r) || Y < std::min(t, b) || Y > std::max(t, b)) return;
  ThumbPicture& pic = picThumb(index);
  if (popUpShow_) {
    const std::string text = pfGetPopUpText(X, Y, pfSideOfPicture(index));
    if (!text.empty()) {
      pic.ToolTipText = text;
      popUpShown_ = true;
    } else if (popUpShown_) {
      picThumb(1).ToolTipText.clear();
      picThumb(2).ToolTipText.clear();
      popUpShown_ = false;
    }
  } else if (popUpShown_) {
    pic.ToolTipText.clear();
  }
}

std::string ThumbNail::pfGetPopUpText(float X, float Y, qviSides side) {
  qsb::System* system = System();
  if (!system) return {};
  std::string text;
  try {
    auto product = system->Products().Find(X, Y, 0);
    if (!product) return {};
    auto board = product->CircuitBoards().Find(X, Y, 0);
    if (!board) return {};
    // The board is named when its product has more than one, as in "Main(2) R5"; otherwise the
    // part name stands alone. With no part under the pointer the trailing space is trimmed. If a
    // look-up throws, the text gathered so far is still used.
    if (product->CircuitBoards().Count() > 1)
      text = board->Name() + "(" + platform::FormatInt(board->Instance()) + ") ";
    if (partsFlag_)
      if (auto part = board->Parts()->Find(X, Y, side, kPartAllowance)) text += part->Name();
  } catch (...) {
  }
  return TrimThumbnailText(text);
}

void ThumbNail::PictureMouseUp(int32_t index, int32_t Button, int32_t Shift, float X, float Y) {
  if (MouseBlocked() || !enabled_) return;
  if (outlineDrag_) {
    outlineDrag_ = false;
    // Copied so that both events name the same side even if the first handler moves the outline to
    // the other one.
    const qviSides side = currentSide_;
    if (events_.MovedViewPortOutLine) events_.MovedViewPortOutLine(X, Y, side);
    // The event before this carries the pointer position, which is the outline's centre; this one
    // carries the corner and size. The release of a drag ends here, with no MouseUp and no click
    // events.
    if (events_.ResizedViewPortOutline)
      events_.ResizedViewPortOutline(X - outline_.width / 2, Y - outline_.height / 2, outline_.width,
                                     outline_.height, side);
    if (mouseAction_ == qviThumbNailMouseAction::qvMMLeftZoomRightDrag) SetPointer(index, 1);
    return;
  }
  const qviSides side = pfSideOfPicture(index);
  std::shared_ptr<Product> product;
  std::shared_ptr<CircuitBoard> board;
  std::shared_ptr<Part> part;
  if (Button == 1 && zoomActive_) {
    psEndRubberBand(index);
    zoomActive_ = false;
    // Tests the mode stored when the rectangle began, so it has to be read before
    // gfSetMouseMode(0) replaces it further down. Product, board and part stay null on this path,
    // so a zoom does not count as a click.
    if (zoomMouseMode_ == 1 && events_.ResizedViewPortOutline) {
      float left, top, width, height;
      psGetZoomRect(index, left, top, width, height);
      events_.ResizedViewPortOutline(left, top, width, height, side);
    }
  } else if (Button == 1 && !zoomActive_ && System()) {
    try {
      // Each look-up needs the one before it. If one throws, what was found until then is kept and
      // its click is still reported.
      product = System()->Products().Find(X, Y, 0);
      if (product) board = product->CircuitBoards().FindInView(X, Y, 0, key_);
      if (board) part = board->Parts()->Find(X, Y, side, kPartAllowance);
    } catch (...) {
    }
  }
  zoomActive_ = false;
  int32_t pointer = 0;
  zoomMouseMode_ = gfSetMouseMode(0, pointer);
  if (events_.MouseUp) events_.MouseUp(side, Button, Shift, X, Y);
  // Clicks go from product to board to part, after MouseUp. The shared pointers keep the objects
  // alive while the handlers run, even if one of them removes an object from the model.
  if (product && events_.ClickedOnProduct) events_.ClickedOnProduct(product.get());
  if (product && board && events_.ClickedOnCircuitBoard) events_.ClickedOnCircuitBoard(board.get());
  if (product && board && part && events_.ClickedOnPart) events_.ClickedOnPart(part.get());
}

void ThumbNail::PictureDblClick(int32_t index) {
  // Checks loading alone, so a double click is reported even when the control is disabled or its
  // view hidden.
  if (ViewsState().loading) return;
  if (events_.DoubleClick)
    events_.DoubleClick(pfSideOfPicture(index), downButton_, downShift_, downX_, downY_);
}

void ThumbNail::ControlKeyDown(int32_t KeyCode, int32_t Shift) {
  if (events_.KeyDown) events_.KeyDown(KeyCode, Shift);
}

// ---------------------------------------------------------------- zoom rectangle

void ThumbNail::psStartZoomRect(int32_t index) {
  platform::DrawingSurface& s = Surface(index);
  gsSetRubberBandPen(s, static_cast<int32_t>(backColor_));
  ViewsState().mouse.bandShape = 2;
  hasCorner_ = false;
  zoomActive_ = true;
  zoomDrawn_ = true;
}

void ThumbNail::DrawBandBox(int32_t index, float x2, float y2) {
  // Sets no pen of its own and relies on the one from psStartZoomRect. Changing the surface's pen
  // in mid-drag would keep the second drawing from cancelling the first.
  Surface(index).Box(startX_, startY_, x2, y2, false);
}

void ThumbNail::psDrawRubberBand(int32_t index, float X, float Y) {
  if (!hasCorner_) {
    hasCorner_ = true;
  } else {
    DrawBandBox(index, cornerX_, cornerY_);  // erases the old box
  }
  cornerX_ = X, cornerY_ = Y;
  DrawBandBox(index, X, Y);
}

void ThumbNail::psEndRubberBand(int32_t index) {
  if (!hasCorner_) return;
  // Removes the last box from the picture. The corner values stay, because psGetZoomRect reads
  // them afterwards.
  if (zoomDrawn_) DrawBandBox(index, cornerX_, cornerY_);
  zoomActive_ = false;
  ViewsState().mouse.armedShape = static_cast<int32_t>(qviMouseDrawShapes::qvMDDrawNone);
}

void ThumbNail::psGetZoomRect(int32_t index, float& left, float& top, float& width, float& height) const {
  const platform::DrawingSurface& s = *picThumb(index).surface;
  const float x1 = startX_, y1 = startY_, x2 = cornerX_, y2 = cornerY_;
  const bool xMirror = s.ScaleWidth() < 0, yUp = s.ScaleHeight() < 0;
  // Gives the rectangle in the direction of the scale, so that left + width and top + height reach
  // the opposite corner. Corners at X 2 and 6 give left 2 and width 4 normally, but left 6 and
  // width -4 on a mirrored scale; Y works the same way.
  left = xMirror ? std::max(x1, x2) : std::min(x1, x2);
  width = std::fabs(x2 - x1) * (xMirror ? -1.0f : 1.0f);
  top = yUp ? std::max(y1, y2) : std::min(y1, y2);
  height = std::fabs(y2 - y1) * (s.ScaleHeight() < 0 ? -1.0f : 1.0f);
}

// ---------------------------------------------------------------- arrows

bool ThumbNail::Arrow(int32_t Index) const {
  if (Index < 1 || Index > 2) return false;
  return arrows_[Index - 1].shown;
}

qviArrowBoxShape ThumbNail::ArrowBox(int32_t Index) const {
  if (Index < 1 || Index > 2) return qviArrowBoxShape::qvABSNone;
  return arrows_[Index - 1].boxShape;
}

void ThumbNail::psDrawArrowOnPictures(int32_t Index) {
  // A running pass draws the shown arrows itself near its end, so drawing one here as well would
  // put it on the picture twice. Index is used unchecked; the callers have tested it for 1 or 2.
  if (painting_) return;
  const ArrowEntry& a = arrows_[Index - 1];
  const int32_t back = static_cast<int32_t>(backColor_);
  const bool any = a.side == qviSides::qvBoth || a.side == qviSides::qvAny;
  if (SingleView()) {
    if (a.side == EffectiveCurrentSide() || any) gsDrawArrow(a, Surface(1), back);
    return;
  }
  if (a.side == qviSides::qvTop || any) gsDrawArrow(a, Surface(1), back);
  if (a.side == qviSides::qvBottom || any) gsDrawArrow(a, Surface(2), back);
}

void ThumbNail::SetArrow(int32_t Index, bool Show, float X, float Y, qviSides Side, int32_t Color,
                         qviArrowDirection FromDirection, qviArrowType ArrowType, int32_t ArrowWidth) {
  if (Index < 1 || Index > 2) return;
  ArrowEntry& a = arrows_[Index - 1];
  // Takes the old arrow off while the entry still holds the settings it was drawn with. When Show
  // is false this is the one drawing call made.
  if (!hideView_ && a.shown) psDrawArrowOnPictures(Index);
  a.shown = Show;
  a.arrowWidth = static_cast<int16_t>(ArrowWidth >= 1 && ArrowWidth <= 9 ? ArrowWidth : 1);
  if (static_cast<int32_t>(ArrowType) > 0) a.arrowType = ArrowType;
  const int32_t side = static_cast<int32_t>(Side);
  // Without a side from 1 to 3 the position, colour and direction stay as they were and nothing
  // more is drawn. That is enough for a call that just hides the arrow.
  if (side < 1 || side > 3) return;
  a.side = Side;
  a.X = X, a.Y = Y;
  a.arrowColor = Color;
  if (static_cast<int32_t>(FromDirection) != 0) a.fromDirection = FromDirection;
  a.pointerLine = a.arrowType == qviArrowType::qvATStandard ||
                  a.arrowType == qviArrowType::qvATPointerCrossTip ||
                  a.arrowType == qviArrowType::qvATCrossTip;
  if (!hideView_ && Show) psDrawArrowOnPictures(Index);
}

void ThumbNail::SetArrowBox(int32_t Index, qviArrowBoxShape Shape, float Width, float Height, float Angle,
                            int32_t LineWidth, int32_t Color) {
  if (Index < 1 || Index > 2) return;
  ArrowEntry& a = arrows_[Index - 1];
  // Same order as in SetArrow: the arrow is drawn with the old box before any field changes and
  // again afterwards. An arrow that is not shown just stores the box for later.
  if (!hideView_ && a.shown) psDrawArrowOnPictures(Index);
  if (Width > 0) a.boxWidth = Width;
  if (Height > 0) a.boxHeight = Height;
  // Out-of-range values keep the old setting, so the default of -1 leaves the angle alone while 0
  // is a real angle. Line width behaves likewise, unlike SetArrow, where a bad width becomes 1.
  if (Angle >= 0 && Angle <= 360) a.boxAngle = Angle;
  a.boxShape = Shape;
  if (LineWidth >= 1 && LineWidth <= 9) a.boxLineWidth = static_cast<int16_t>(LineWidth);
  // Colour 0 counts as not given here, whereas SetArrow takes it over as a colour.
  if (Color > 0) a.boxColor = Color;
  if (!hideView_ && a.shown) psDrawArrowOnPictures(Index);
}

}  // namespace qsb
