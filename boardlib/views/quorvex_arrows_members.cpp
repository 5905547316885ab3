// The board view's pointer arrows and their flash timers, the overlays a repaint redraws, and
// the objects the host draws into the view or hands it to move with the mouse.
#include <cmath>

#include "boardlib/core/library_state.h"
#include "boardlib/fixtures/cutout.h"
#include "boardlib/fixtures/cutout_drag.h"
#include "boardlib/geometry/view_scale.h"
#include "boardlib/layers/layer_module_state.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/model/products.h"
#include "boardlib/model/system.h"
#include "boardlib/rendering/draw_primitives.h"
#include "boardlib/rendering/print_state.h"
#include "boardlib/shapes/closed_shape.h"
#include "boardlib/views/quorvex.h"
#include "boardlib/views/quorvex_popup.h"
#include "boardlib/views/view_state.h"
#include "platform/ui/surface.h"

namespace qsb {

namespace {

bool PrintingOn() { return PrintingState().printPageOn; }

bool LoadBusy() {
  const qviFileStatus s = State().fileStatus;
  return s == qviFileStatus::qvFSWorking || s == qviFileStatus::qvFSWorkingWithErrors;
}

// The pad under a pad-type arrow: the product and board at the point, then the pad on the
// outer layer of the side.
ArrowPadLookup FindArrowPad(qviSides side, float X, float Y) {
  ArrowPadLookup out;
  System* system = System::Current();
  if (!system) return out;
  auto product = system->Products().Find(X, Y, 0);
  if (!product) return out;
  auto board = product->CircuitBoards().Find(X, Y, 0, 0);
  if (!board) return out;
  out.board = true;
  if (pfFindPadOnSurface(*board, side, X, Y)) {
    const HitRecord& hit = LayersState().hit;
    out.halfWidth = hit.HalfWidth;
    out.halfHeight = hit.HalfHeight;
    out.shape = hit.HitShape == 1 ? 1 : 2;
  }
  return out;
}

}  // namespace

ArrowView Quorvex::pfArrowView() {
  ArrowView v;
  v.picture = picture_.get();
  v.backColor = static_cast<int32_t>(backColor_);
  v.side = side_;
  v.hidden = hideView_;
  v.printing = PrintingOn();
  v.findPad = FindArrowPad;
  return v;
}

bool Quorvex::Arrow(int32_t Index) const {
  return ViewArrows::ValidIndex(Index) && arrows_.arrows[static_cast<size_t>(Index - 1)].entry.shown;
}

void Quorvex::SetArrow(int32_t Index, const ArrowArguments& args, bool Show) {
  const int32_t timer = arrows_.SetArrow(pfArrowView(), Index, args, Show);
  if (timer > 0) tmrPad[Index - 1].Start();
  if (timer < 0) tmrPad[Index - 1].Stop();
}

qviArrowBoxShape Quorvex::ArrowBox(int32_t Index) const {
  return ViewArrows::ValidIndex(Index) ? arrows_.arrows[static_cast<size_t>(Index - 1)].entry.boxShape
                                       : qviArrowBoxShape::qvABSNone;
}

void Quorvex::SetArrowBox(int32_t Index, const ArrowBoxArguments& args, qviArrowBoxShape shape) {
  arrows_.SetArrowBox(pfArrowView(), Index, args, shape);
}

float Quorvex::ArrowLoc(int32_t Index, qviAxes Axis) const {
  if (!ViewArrows::ValidIndex(Index)) return 0;
  const ArrowEntry& a = arrows_.arrows[static_cast<size_t>(Index - 1)].entry;
  if (Axis == qviAxes::qvXAxis) return a.X;
  if (Axis == qviAxes::qvYAxis) return a.Y;
  return 0;
}

void Quorvex::psPadTimerTick(int32_t i) {
  if (ViewsState().mouse.bandActive) return;
  if (LoadBusy()) {
    tmrPad[i].Stop();
    return;
  }
  if (PrintingOn() || painting_ || !pictureToolTip_.empty()) return;
  if (arrows_.OnSide(i, side_)) arrows_.psTogglePadFlash(pfArrowView(), i);
}

// The arrows (screen marks: never on a page, previewed or printed), then the markers.
void Quorvex::psRedrawOverlays(bool ToScreen) {
  if (ToScreen && !PrintingState().printPageOn) arrows_.DrawAll(pfArrowView());
  markers_.DrawAll(*picture_, ToScreen, side_, static_cast<int32_t>(backColor_));
}

void Quorvex::DrawObject(const DrawnObject& object, bool SelectedOnly, float X, float Y, float /*Z*/) {
  if (hideView_) return;
  if (painting_) {
    restart_ = 1;
    return;
  }
  const double sw = picture_->ScaleWidth();
  pixelFactor_ = sw != 0 ? static_cast<float>(std::fabs(picture_->PixelWidth() / sw)) : 0;
  bool flipX = false, flipY = false;
  gsGetSurfaceFlip(*picture_, flipX, flipY);
  const auto back = static_cast<int32_t>(backColor_);
  bool cancel = restart_ != 0;
  if (auto* const* shape = std::get_if<GCClosedShape*>(&object); shape && *shape) {
    painting_ = true;
    (*shape)->psDrawClosedShape(cancel, *picture_, true, 4, flipX, flipY, X, Y, minX_, minY_, maxX_, maxY_,
                                pixelFactor_, back, false, SelectedOnly, false, 0, false, 0);
  } else if (auto* const* cutout = std::get_if<Cutout*>(&object); cutout && *cutout) {
    painting_ = true;
    // Every shape of the cutout, whatever its side, at the cutout's own place. The cutout's drawing
    // takes no SelectedOnly: the plate editor's redraw of its selected cutouts shows them.
    (*cutout)->psDrawCutout(cancel, *picture_, true, qviSides::qvAny, qviSides::qvAny, flipX, flipY, minX_, minY_,
                            maxX_, maxY_, pixelFactor_, back, 0, false, 0);
  } else {
    return;
  }
  if (cancel) restart_ = 1;
  painting_ = false;
}

void Quorvex::SetMouseMoveDrawObject(qviMouseMoveMode MoveMode, std::shared_ptr<Cutout> value) {
  CutoutDragState& drag = CutoutDrag();
  if (!value) {
    if (drag.cutout && drag.mode == static_cast<int32_t>(qviMouseMoveMode::qvMMFloat))
      drag.cutout->psDrawCutoutDrag(*picture_, 0, 0, picture_->BackColor(), true);
    drag.cutout = nullptr;
    drag.active = false;
    drag.shapeDrag = false;
    drag.mode = static_cast<int32_t>(qviMouseMoveMode::qvMMNone);
    return;
  }
  drag.mode = static_cast<int32_t>(MoveMode);
  drag.cutout = std::move(value);
  drag.cutout->psResetCutoutDrag();
  drag.active = true;
  drag.shapeDrag = false;
}

}  // namespace qsb
