// The view's scale: base width and world rectangle, setting the scale around the view centre,
// fitting extents, zooming to a rectangle, showing a side and the flips.
#include <algorithm>
#include <cmath>
#include <type_traits>

#include "boardlib/core/library_state.h"
#include "boardlib/core/library_strings.h"
#include "boardlib/drawings/drawings.h"
#include "boardlib/fixtures/cutout.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/model_state.h"
#include "boardlib/model/product.h"
#include "boardlib/model/system.h"
#include "boardlib/parts/part.h"
#include "boardlib/rendering/grid_view.h"
#include "boardlib/rendering/print_control.h"
#include "boardlib/rendering/print_state.h"
#include "boardlib/rendering/render_state.h"
#include "boardlib/shapes/drawing_objects.h"
#include "boardlib/views/grid_readout.h"
#include "boardlib/views/quorvex.h"
#include "boardlib/views/view_state.h"
#include "platform/core/error.h"
#include "platform/ui/surface.h"

namespace qsb {

namespace {
constexpr float kViewMinZoom = 0.001f, kViewMaxZoom = 1000.0f;
float ClampZoom(float z) { return std::clamp(z, kViewMinZoom, kViewMaxZoom); }
}  // namespace

float Quorvex::PictureWidthTwips() const {
  return static_cast<float>(picture_->PixelWidth() * picture_->TwipsPerPixelX());
}
float Quorvex::PictureHeightTwips() const {
  return static_cast<float>(picture_->PixelHeight() * picture_->TwipsPerPixelY());
}

float Quorvex::ViewScaleWidth() const { return static_cast<float>(picture_->ScaleWidth()); }
float Quorvex::ViewScaleHeight() const { return static_cast<float>(picture_->ScaleHeight()); }
float Quorvex::ViewScaleTop() const { return static_cast<float>(picture_->ScaleTop()); }
float Quorvex::ViewScaleLeft() const { return static_cast<float>(picture_->ScaleLeft()); }

void Quorvex::RaiseScale(const QuorvexEvents::ScaleEvent& event, qviSides side) const {
  if (event) event(ViewScaleLeft(), ViewScaleTop(), ViewScaleWidth(), ViewScaleHeight(), side);
}

// The content of the view: the System in the normal view, the union of the current board's
// drawings in the drawings view (without a current board the content stays).
bool Quorvex::ContentExtents(float& minX, float& minY, float& maxX, float& maxY) {
  if (view_ == qviQuorvexViewMode::qvQXVDrawings) {
    if (!currentBoard_) return false;
    currentBoard_->psDrawingsExtents(minX, minY, maxX, maxY);
    // A board without drawings still has a content: the 20 by 20 square of its drawings size.
    if (minX > maxX || minY > maxY) {
      float width = 0, height = 0;
      currentBoard_->psDrawingsSize(width, height);
      minX = minY = 0;
      maxX = width;
      maxY = height;
    }
    return true;
  }
  if (view_ != qviQuorvexViewMode::qvQXVNormal) return false;
  qsb::System& system = System();
  minX = system.MinX();
  minY = system.MinY();
  maxX = system.MaxX();
  maxY = system.MaxY();
  return true;
}

void Quorvex::psUpdateBaseWidth() {
  float minX, minY, maxX, maxY;
  if (!ContentExtents(minX, minY, maxX, maxY)) return;
  const float w = std::fabs(maxX - minX), h = std::fabs(maxY - minY);
  if (w == 0 || h == 0) return;
  const float base = std::max(w, h);
  if (std::fabs(base - baseWidth_) <= 1) return;
  baseWidth_ = base;
  zoom_ = 1;
  psSetWorldExtents();
}

void Quorvex::psResetBaseWidth() {
  psUpdateBaseWidth();
  zoom_ = 1;
}

void Quorvex::psSetWorldExtents() {
  float minX, minY, maxX, maxY;
  if (!ContentExtents(minX, minY, maxX, maxY)) return;
  const bool events = scrollEvents_;
  scrollEvents_ = false;
  const float dx = std::fabs(maxX - minX), dy = std::fabs(maxY - minY);
  worldX0_ = minX - 0.1f * dx;
  worldX1_ = maxX + 0.1f * dx;
  worldY0_ = minY - 0.1f * dy;
  worldY1_ = maxY + 0.1f * dy;
  if (worldX0_ > worldX1_) std::swap(worldX0_, worldX1_);
  if (worldY0_ > worldY1_) std::swap(worldY0_, worldY1_);
  stepX_ = std::fabs(worldX1_ - worldX0_) / 10000;
  stepY_ = std::fabs(worldY1_ - worldY0_) / 10000;
  scrollEvents_ = events;
}

void Quorvex::ApplyFlip(qviSides side, float& width, float& height) const {
  int32_t flip = 0;
  if (side == qviSides::qvBottom)
    flip = static_cast<int32_t>(bottomFlip_);
  else if (side == qviSides::qvTop)
    flip = static_cast<int32_t>(topFlip_);
  if (flip == 1) width = -width;
  if (flip == 2) height = -height;
}

void Quorvex::SetScale(float left, float top, float width, float height) {
  picture_->SetScaleLeft(left);
  picture_->SetScaleTop(top);
  picture_->SetScaleWidth(width);
  picture_->SetScaleHeight(height);
  minX_ = left;
  maxX_ = left + width;
  minY_ = top;
  maxY_ = top + height;
  if (minX_ > maxX_) std::swap(minX_, maxX_);
  if (minY_ > maxY_) std::swap(minY_, maxY_);
}

void Quorvex::psSetViewScale(qviSides side) {
  psUpdateBaseWidth();
  if (zoom_ == 0) zoom_ = 1;
  const float w = PictureWidthTwips(), h = PictureHeightTwips();
  // A picture without width or height has no aspect: the scale stays.
  if (w <= 0 || h <= 0 || baseWidth_ <= 0) return;
  const float aspect = w / h;
  float width = baseWidth_ / zoom_;
  float height = -width / aspect;
  // A page (previewed or printed) at actual size or a fixed scale shows the printer's page.
  const PrintState& print = PrintingState();
  const platform::PrinterSurface* printer = RenderingState().printer;
  if ((print.printPageOn || print.printPreviewOn) && printControl_ && printer) {
    const float pageWidth = std::fabs(static_cast<float>(printer->PageWidthInches()));
    const float pageHeight = std::fabs(static_cast<float>(printer->PageHeightInches()));
    switch (printControl_->ScaleMode()) {
      case qviPrinterScale::qvSPActualSize:
        width = pageWidth;
        height = -pageHeight;
        break;
      case qviPrinterScale::qvSPFixedScale:
        if (const float factor = printControl_->ScaleFactor(); factor != 0) {
          width = pageWidth / factor;
          height = -pageHeight / factor;
        } else {
          width = std::fabs(static_cast<float>(picture_->ScaleWidth()));
          height = -std::fabs(static_cast<float>(picture_->ScaleHeight()));
        }
        break;
      default: break;
    }
  }
  ApplyFlip(side, width, height);
  SetScale(centreX_ - width / 2, centreY_ - height / 2, width, height);
  psSyncPrinterScale();
  // A ruler overlay marks the area now visible.
  if (grid_ && grid_->View() == qviGridView::qvGVRuler)
    gsSyncGridOverlay(grid_.get(), markers_, units_, minX_, minY_, maxX_, maxY_);
}

// While a page is previewed or printed the printer shows what the view shows: its scale, font,
// the print margin and the print window follow every rescale. A step that fails is skipped.
void Quorvex::psSyncPrinterScale() {
  const PrintState& print = PrintingState();
  platform::PrinterSurface* printer = RenderingState().printer;
  if (!(print.printPageOn || print.printPreviewOn) || !printer) return;
  if (print.printPreviewOn)
    psSetUpPrinterPage(*printer, ViewScaleLeft(), ViewScaleTop(), ViewScaleWidth(), ViewScaleHeight(),
                       fontName_, picture_.get());
  else
    psSetUpPrinterPage(*printer, ViewScaleLeft(), ViewScaleTop(), ViewScaleWidth(), ViewScaleHeight(),
                       fontName_, nullptr, &pixelFactor_);
}

void Quorvex::psFitExtents(qviSides side, float minX, float minY, float maxX, float maxY,
                           float PercentOfView) {
  // A negative share fits as 0 would (the scale must never become zero).
  const float factor = PercentOfView > 0 && PercentOfView <= 100 ? 100 / PercentOfView : 1.1f;
  const float w = PictureWidthTwips(), h = PictureHeightTwips();
  if (w <= 0 || h <= 0) return;
  const float aspect = w / h;
  const float dx = std::fabs(maxX - minX), dy = std::fabs(maxY - minY);
  if (dx == 0 || dy == 0) return;
  const float extentsAspect = maxY == minY ? 1 : (maxX - minX) / (maxY - minY);
  float width, height;
  if (extentsAspect > aspect) {
    width = dx * factor;
    height = -(width / aspect);
  } else {
    height = -(dy * factor);
    width = dy * factor * aspect;
  }
  ApplyFlip(side, width, height);
  const float left = width > 0 ? minX - (width - dx) / 2 : maxX + (std::fabs(width) - dx) / 2;
  const float top = height > 0 ? minY - (height - dy) / 2 : maxY + (std::fabs(height) - dy) / 2;
  centreX_ = left + width / 2;
  centreY_ = top + height / 2;
  SetScale(left, top, width, height);
  psSyncPrinterScale();
}

void Quorvex::FitObjectInView(const ViewObject& object, float PercentOfView, qviSides side) {
  // Nothing, also an empty pointer of a kind, fits nothing.
  const bool nothing = std::visit(
      [](auto&& o) {
        if constexpr (std::is_pointer_v<std::decay_t<decltype(o)>>)
          return o == nullptr;
        else
          return true;
      },
      object);
  if (nothing) return;
  qsb::System& system = System();
  if (system.pfExtentsChanged() || std::holds_alternative<qsb::System*>(object)) {
    system.pfUpdateExtents();
    psResetBaseWidth();
    psSetWorldExtents();
  }
  psUpdateBaseWidth();
  bool refreshPanels = true;
  if (side == qviSides::qvNone) {
    side = side_;
  } else if (side == qviSides::qvTop || side == qviSides::qvBottom) {
    if (side == side_) refreshPanels = false;
    side_ = side;
  } else {
    side_ = side = qviSides::qvTop;
  }
  float minX = 0, minY = 0, maxX = 0, maxY = 0;
  qviSides fitSide = side_;
  if (auto p = std::get_if<Part*>(&object)) {
    Part& part = **p;
    const qviSides partSide = part.Side();
    if (partSide == qviSides::qvTop || partSide == qviSides::qvBottom) {
      if (partSide != side_) refreshPanels = true;
      side_ = fitSide = partSide;
    } else if (partSide != qviSides::qvBoth) {
      fitSide = partSide;
    }
    minX = part.MinX();
    minY = part.MinY();
    maxX = part.MaxX();
    maxY = part.MaxY();
  } else if (auto s = std::get_if<qsb::System*>(&object)) {
    minX = (*s)->MinX();
    minY = (*s)->MinY();
    maxX = (*s)->MaxX();
    maxY = (*s)->MaxY();
  } else if (auto pr = std::get_if<Product*>(&object)) {
    minX = (*pr)->MinX();
    minY = (*pr)->MinY();
    maxX = (*pr)->MaxX();
    maxY = (*pr)->MaxY();
  } else if (auto o = std::get_if<DrawingObject*>(&object)) {
    minX = (*o)->MinX();
    minY = (*o)->MinY();
    maxX = (*o)->MaxX();
    maxY = (*o)->MaxY();
  } else if (auto d = std::get_if<Drawing*>(&object)) {
    minX = (*d)->MinX();
    minY = (*d)->MinY();
    maxX = (*d)->MaxX();
    maxY = (*d)->MaxY();
  } else if (auto c = std::get_if<Cutout*>(&object)) {
    minX = (*c)->Metric(qviMetric::qvMEMin, qviAxes::qvXAxis);
    minY = (*c)->Metric(qviMetric::qvMEMin, qviAxes::qvYAxis);
    maxX = (*c)->Metric(qviMetric::qvMEMax, qviAxes::qvXAxis);
    maxY = (*c)->Metric(qviMetric::qvMEMax, qviAxes::qvYAxis);
  } else if (auto b = std::get_if<CircuitBoard*>(&object)) {
    CircuitBoard& board = **b;
    minX = minY = 1000000;
    maxX = maxY = -1000000;
    board.pfGetLayersExtentsForSide(side_, minX, minY, maxX, maxY);
    if (maxX == -1000000) {
      minX = board.MinX();
      minY = board.MinY();
      maxX = board.MaxX();
      maxY = board.MaxY();
    }
  } else {
    // A layer has no extents of its own to fit; the side chosen above stays.
    platform::Raise(1002, "Quorvex", LibraryStrings().Get(1002));
  }
  // A previewed page at full size or a fixed scale keeps the page's scale: the fit only centres
  // it on the extents. A page at the user's scale starts from the view's scale, then fits.
  const bool previewed = PrintingState().printPreviewOn;
  const qviPrinterScale pageScale = previewed ? PrintControl().ScaleMode() : qviPrinterScale::qvSPToUser;
  if (!previewed) {
    psFitExtents(fitSide, minX, minY, maxX, maxY, PercentOfView);
  } else if (pageScale == qviPrinterScale::qvSPActualSize || pageScale == qviPrinterScale::qvSPFixedScale) {
    centreX_ = (minX + maxX) / 2;
    centreY_ = (minY + maxY) / 2;
    psSetViewScale(fitSide);
  } else {
    psSetViewScale(fitSide);
    psFitExtents(fitSide, minX, minY, maxX, maxY, PercentOfView);
  }
  RaiseScale(events_.ScalingView, fitSide);
  centreX_ = ViewScaleLeft() + ViewScaleWidth() / 2;
  centreY_ = ViewScaleTop() + ViewScaleHeight() / 2;
  if (ViewScaleWidth() != 0) zoom_ = ClampZoom(baseWidth_ / std::fabs(ViewScaleWidth()));
  viewChanged_ = true;
  if (std::holds_alternative<qsb::System*>(object)) {
    psResetScrollBars();
  } else {
    psSetHScrollRange();
    psSetVScrollRange();
    psSetScrollSteps();
    psSetScrollValues();
  }
  psPaintView(true);
  RaiseScale(events_.ScaledView, side_);
  if (refreshPanels) {
    psDrawSideIndicator(false);
    if (!restart_ && CurrentCircuitBoard()) {
      if (view_ == qviQuorvexViewMode::qvQXVNormal) {
        psColorLayerButtons(currentBoard_->Layers().get());
        buttonsColoredFor_ = side_;
      } else if (view_ == qviQuorvexViewMode::qvQXVDrawings) {
        psColorDrawingButtons();
      }
    }
  }
}

void Quorvex::psFitSystem() {
  ModelRootState().yieldWhileDrawing = false;
  qsb::System* system = qsb::System::Current();
  if (!system) return;
  system->pfUpdateExtents();
  psFitExtents(side_, system->MinX(), system->MinY(), system->MaxX(), system->MaxY(), 0);
  psResetBaseWidth();
  centreX_ = ViewScaleLeft() + ViewScaleWidth() / 2;
  centreY_ = ViewScaleTop() + ViewScaleHeight() / 2;
  psSetWorldExtents();
  psSetHScrollRange();
  psSetVScrollRange();
  const bool events = scrollEvents_;
  scrollEvents_ = false;
  HScroll1.SetValue(5000);
  VScroll1.SetValue(5000);
  scrollEvents_ = events;
  psSetScrollSteps();
  RaiseScale(events_.ScalingView, side_);
  psPaintView(true);
  ModelRootState().yieldWhileDrawing = true;
  RaiseScale(events_.ScaledView, side_);
}

void Quorvex::psZoomToRect(float X1, float Y1, float X2, float Y2, qviSides side) {
  if (side == qviSides::qvTop || side == qviSides::qvBottom) side_ = side;
  if (X1 == X2) return;
  float w = std::fabs(X2 - X1);
  const float h = std::fabs(Y2 - Y1);
  const float cx = std::min(X1, X2) + w / 2, cy = std::min(Y1, Y2) + h / 2;
  const float pw = PictureWidthTwips(), ph = PictureHeightTwips();
  if (w < h) {
    if (pw <= 0 || ph <= 0) return;
    w = h * (pw / ph);
  }
  if (w == 0) return;
  zoom_ = ClampZoom(baseWidth_ / w);
  psCenterView(cx, cy, side_);
}

void Quorvex::ScaleView(float Left, float Top, float Width, float Height, qviSides side) {
  if (std::fabs(Width) < 0.03f) return;
  if (Height == 0) {
    const double sw = picture_->ScaleWidth(), sh = picture_->ScaleHeight();
    if (sw == 0) return;
    Height = static_cast<float>(std::fabs(Width) * std::fabs(sh / sw) * (sh < 0 ? -1 : 1));
  }
  if (zoom_ == 0) psSetViewScale(side_);
  psZoomToRect(Left, Top, Left + Width, Top + Height, side);
}

void Quorvex::psCenterView(float X, float Y, qviSides side) {
  centreX_ = X;
  centreY_ = Y;
  psShowSide(side);
  if (!restart_) gsPushViewHistory(X, Y, side, zoom_);
}

void Quorvex::psShowSide(qviSides side) {
  if (!qsb::System::Current()) return;
  suppress_ = false;
  if (side == qviSides::qvTop || side == qviSides::qvBottom) {
    side_ = side;
    psSetViewScale(side_);
    psDrawSideIndicator(false);
    RaiseScale(events_.ScalingView, side_);
    if (scrollBarsVisible_) {
      psSetHScrollRange();
      psSetVScrollRange();
      psSetScrollSteps();
      psSetScrollValues();
    }
    viewChanged_ = true;
    psPaintView(true);
    if (!restart_) RaiseScale(events_.ScaledView, side_);
  }
  if (!restart_ && CurrentCircuitBoard() && view_ == qviQuorvexViewMode::qvQXVNormal &&
      buttonsColoredFor_ != side_) {
    psColorLayerButtons(currentBoard_->Layers().get());
    buttonsColoredFor_ = side_;
  }
}

void Quorvex::SetViewPortZoom(float value) {
  if (!qsb::System::Current()) return;
  psClearPopUp();
  if (value == 1.0f) {
    psFitSystem();
    return;
  }
  if (!(value >= kViewMinZoom && value <= kViewMaxZoom)) return;
  zoom_ = value;
  viewChanged_ = true;
  psSetViewScale(side_);
  RaiseScale(events_.ScalingView, side_);
  psSetHScrollRange();
  psSetVScrollRange();
  psSetScrollSteps();
  psPaintView(true);
  RaiseScale(events_.ScaledView, side_);
}

float Quorvex::ZoomScale() const {
  return static_cast<float>(std::round((ViewsState().zoomStepFactor - 1) * 100 * 1000) / 1000);
}

void Quorvex::SetZoomScale(float value) {
  if (!(value >= 1 && value <= 50)) return;
  ViewsState().zoomStepFactor = static_cast<float>(std::round((value / 100 + 1) * 1000) / 1000);
  Notify("ZoomScale");
}

void Quorvex::SetSide(qviSides value, float XCenter, float YCenter) {
  if (sideChanging_) return;
  sideChanging_ = true;
  psClearPopUp();
  qviSides side = value;
  if (value == qviSides::qvBoth || value == qviSides::qvAny || value == qviSides::qvAll) side = side_;
  if (side == qviSides::qvTop || side == qviSides::qvBottom) {
    try {
      if (XCenter != 0 || YCenter != 0)
        psCenterView(XCenter, YCenter, side);
      else
        psShowSide(side);
    } catch (...) {
      sideChanging_ = false;
      throw;
    }
  }
  sideChanging_ = false;
}

void Quorvex::SetBottomViewFlip(qviBottomViewFlip value) {
  Notify("BottomViewFlip");
  bottomFlip_ = value;
  if (qsb::System::Current() && side_ == qviSides::qvBottom) {
    psSetViewScale(qviSides::qvBottom);
    RaiseScale(events_.ScalingView, qviSides::qvBottom);
    psPaintView(true);
    RaiseScale(events_.ScaledView, qviSides::qvBottom);
    psSetHScrollRange();
    psSetVScrollRange();
    psSetScrollSteps();
    psSetScrollValues();
  }
  if (events_.BottomViewFlipped) events_.BottomViewFlipped(value);
  if (events_.ViewFlipped) events_.ViewFlipped(qviSides::qvBottom, static_cast<qviViewFlip>(value));
}

qviViewFlip Quorvex::ViewFlip(qviSides side) const {
  if (side == qviSides::qvTop) return topFlip_;
  if (side == qviSides::qvBottom) return static_cast<qviViewFlip>(bottomFlip_);
  return qviViewFlip::qvVFNone;
}

void Quorvex::SetViewFlip(qviSides side, qviViewFlip value) {
  if (!qsb::System::Current()) return;
  switch (side) {
    case qviSides::qvTop: topFlip_ = value; break;
    case qviSides::qvBottom: bottomFlip_ = static_cast<qviBottomViewFlip>(value); break;
    case qviSides::qvBoth:
    case qviSides::qvAny:
      topFlip_ = value;
      bottomFlip_ = static_cast<qviBottomViewFlip>(value);
      break;
    default: return;
  }
  if (side == side_) {
    psSetViewScale(side_);
    RaiseScale(events_.ScalingView, side_);
    psPaintView(true);
    RaiseScale(events_.ScaledView, side_);
  }
  if (events_.ViewFlipped) events_.ViewFlipped(side, value);
  if (side == qviSides::qvBottom && events_.BottomViewFlipped)
    events_.BottomViewFlipped(static_cast<qviBottomViewFlip>(value));
}

}  // namespace qsb
