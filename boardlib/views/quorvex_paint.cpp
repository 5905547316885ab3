// Painting the view: the paint protocol (one paint at a time; a request during a paint makes
// it start over), the display options and the members that act on the whole picture.
#include <cmath>

#include "boardlib/core/library_state.h"
#include "boardlib/fixtures/cutout_drag.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/model_state.h"
#include "boardlib/model/product.h"
#include "boardlib/model/products.h"
#include "boardlib/model/system.h"
#include "boardlib/parts/part.h"
#include "boardlib/rendering/draw_pass.h"
#include "boardlib/rendering/grid_view.h"
#include "boardlib/rendering/print_state.h"
#include "boardlib/rendering/render_state.h"
#include "boardlib/views/grid_readout.h"
#include "boardlib/views/quorvex.h"
#include "boardlib/views/view_state.h"
#include "platform/core/error.h"
#include "platform/ui/desktop.h"
#include "platform/ui/event_pump.h"
#include "platform/ui/surface.h"

namespace qsb {

namespace {
constexpr int32_t kHighlightCount = 31;
bool LoadRunning() {
  const qviFileStatus s = State().fileStatus;
  return s == qviFileStatus::qvFSWorking || s == qviFileStatus::qvFSWorkingWithErrors;
}
// The picture was cleared, and with it the inverting image of a cutout being dragged or
// floated: the next step must draw it, not erase it. The dragged handle or vertex and the grab
// stay, so a repaint in the middle of a drag neither ends it nor turns it into another drag.
void ForgetClearedDragImage() {
  CutoutDrag().imageShown = false;
  ModelRootState().drag.outlineDrawn = false;
}
}  // namespace

// ---------------------------------------------------------------- colour table

int32_t Quorvex::HighlightColors(qviHighlightTypes type, qviSetColor setColor) const {
  const int32_t i = static_cast<int32_t>(type);
  const auto& table = RenderingState().highlightColors;
  // Below 0 is no index at all; above the table the colour reads 0.
  if (i < 0) platform::Raise(platform::err::kSubscriptOutOfRange, "Quorvex");
  if (i >= kHighlightCount || static_cast<size_t>(i) >= table.size()) return 0;
  const HighlightColor& c = table[static_cast<size_t>(i)];
  if (setColor == qviSetColor::qvSCScreen) return c.Screen;
  if (setColor == qviSetColor::qvSCPrinterColor) return c.Printer;
  return c.GreyScale;
}

void Quorvex::SetHighlightColors(qviHighlightTypes type, qviSetColor setColor, int32_t color) {
  const int32_t i = static_cast<int32_t>(type);
  auto& table = RenderingState().highlightColors;
  if (i < 0 || i >= kHighlightCount || static_cast<size_t>(i) >= table.size()) return;
  HighlightColor& c = table[static_cast<size_t>(i)];
  switch (setColor) {
    case qviSetColor::qvSCScreen:
      c.Screen = color;
      if (type == qviHighlightTypes::qvHLNet1) psSetLayerButtonHighlightColor(color);
      break;
    case qviSetColor::qvSCPrinterGreyScale: c.GreyScale = color; break;
    case qviSetColor::qvSCPrinterColor: c.Printer = color; break;
    default: break;
  }
}

// ---------------------------------------------------------------- display options

void Quorvex::SetBackColor(qviBackColor v) {
  if (v != qviBackColor::qvBCBlack && v != qviBackColor::qvBCWhite) return;
  backColor_ = v;
  Notify("BackColor");
  picture_->SetBackColor(static_cast<int32_t>(v));
  viewChanged_ = true;
  psPaintView(true);
}

void Quorvex::SetView(qviQuorvexViewMode v) {
  view_ = v;
  Notify("View");
}

void Quorvex::SetPartHighlight(qviPartHighlight v) {
  partHighlight_ = v;
  Notify("PartHighlight");
  switch (v) {
    case qviPartHighlight::qvPHNone: hlOutline_ = hlFill_ = hlFlash_ = false; break;
    case qviPartHighlight::qvPHOutline: hlOutline_ = true, hlFill_ = hlFlash_ = false; break;
    case qviPartHighlight::qvPHFlashOutline: hlOutline_ = hlFlash_ = true, hlFill_ = false; break;
    case qviPartHighlight::qvPHFill: hlFill_ = true, hlOutline_ = hlFlash_ = false; break;
    case qviPartHighlight::qvPHFillOutline: hlOutline_ = hlFill_ = true, hlFlash_ = false; break;
    case qviPartHighlight::qvPHFillFlashOutline: hlOutline_ = hlFill_ = hlFlash_ = true; break;
    default: break;
  }
  hlFlash_ ? tmrPart.Start() : tmrPart.Stop();
}

void Quorvex::SetSideIndicator(qviSideIndicator v) {
  sideIndicator_ = v;
  Notify("SideIndicator");
  psDrawSideIndicator(false);
}

void Quorvex::SetOutlineWidth(int32_t v) {
  if (v < 1 || v > 9) return;
  outlineWidth_ = v;
  Notify("OutlineWidth");
}

void Quorvex::SetOutlineColor(int32_t v) {
  outlineColor_ = v;
  Notify("OutlineColor");
}

void Quorvex::SetGridDraw(bool v) {
  viewChanged_ = true;
  gridDraw_ = v;
  if (v) gsSyncGridOverlay(grid_.get(), markers_, units_, minX_, minY_, maxX_, maxY_);
}

void Quorvex::SetGridMarksPerUnit(int32_t v) {
  if (v <= 0) return;
  gridMarksPerUnit_ = v;
  viewChanged_ = true;
}

int32_t Quorvex::FillStyle() const { return ModelRootState().viewFillStyle; }

void Quorvex::SetFillStyle(int32_t v) {
  if (v != 0 && v != 1) return;
  fillStyle_ = v;
  ModelRootState().viewFillStyle = v;
}

qviPen Quorvex::Pen() const { return static_cast<qviPen>(RenderingState().overlayPen); }
void Quorvex::SetPen(qviPen v) { RenderingState().overlayPen = static_cast<int32_t>(v); }

bool Quorvex::DisplayOptions(qviDisplayOptions option) const {
  if (option == qviDisplayOptions::qvDOAutoSuppressProbesText) return RenderingState().autoSuppressProbeText;
  if (option == qviDisplayOptions::qvDOSuppressProbesText) return RenderingState().suppressProbeText;
  return false;
}

void Quorvex::SetDisplayOptions(qviDisplayOptions option, bool value) {
  RenderState& v = RenderingState();
  if (option == qviDisplayOptions::qvDOAutoSuppressProbesText) {
    v.autoSuppressProbeText = value;
    if (value) v.suppressProbeText = false;
  } else if (option == qviDisplayOptions::qvDOSuppressProbesText) {
    v.suppressProbeText = value;
    if (value) v.autoSuppressProbeText = false;
  }
}

qviHiddenPartsView Quorvex::HiddenPartsView() const {
  return static_cast<qviHiddenPartsView>(RenderingState().hiddenPartsView);
}
void Quorvex::SetHiddenPartsView(qviHiddenPartsView v) {
  RenderingState().hiddenPartsView = static_cast<int32_t>(v);
}

void Quorvex::SetHideView(bool v) {
  hideView_ = v;
  if (v)
    picture_->Cls();
  else
    psPaintView(true);
  if (CurrentCircuitBoard() && view_ == qviQuorvexViewMode::qvQXVNormal)
    psColorLayerButtons(currentBoard_->Layers().get());
  else if (currentBoard_ && view_ == qviQuorvexViewMode::qvQXVDrawings)
    psColorDrawingButtons();
}

void Quorvex::Redraw() {
  psSetViewScale(side_);
  psSetHScrollRange();
  psSetVScrollRange();
  psSetScrollSteps();
  psPaintView(true);
}

void Quorvex::ClearHighlights() {
  qsb::System* system = qsb::System::Current();
  if (!system) return;
  try {
    psClearPopUp();
    // Every board of every product: its highlighted nets, its current part and its parts' colours.
    for (const auto& product : system->Products())
      if (product) product->psClearProductHighlights();
    tmrPad[0].Stop();
    tmrPad[1].Stop();
    for (int32_t arrow : {1, 2}) SetArrow(arrow, ArrowArguments{}, false);
    tmrPart.Stop();
    viewChanged_ = true;
    psPaintView(true);
  } catch (const std::exception&) {
    // a failing step ends it
  }
}

void Quorvex::Copy() {
  try {
    auto* raster = dynamic_cast<platform::RasterSurface*>(picture_.get());
    platform::Desktop& desktop = platform::CurrentDesktop();
    desktop.ClearClipboard();
    psPaintView(true);
    if (raster) desktop.SetClipboardImage(*raster);
  } catch (const platform::Error&) {
  }
}

// ---------------------------------------------------------------- paint

void Quorvex::PictureExposed() {
  if (!autoRedraw_ || !qsb::System::Current() || suppress_) return;
  viewChanged_ = true;
  RequestPaint();
}

void Quorvex::RequestPaint() {
  if (painting_) {
    restart_ = 1;
    return;
  }
  psPaintView(true);
}

void Quorvex::psPaintView(bool ToScreen) {
  if (painting_) {
    restart_ = 1;
    return;
  }
  if (hideView_ || LoadRunning()) return;
  try {
    viewChanged_ = true;
    if (stepX_ == 0) psSetWorldExtents();
    // Composite nets changed since the last paint: every layer that can carry a highlight runs
    // its highlight passes, also where its own list is not built, until this paint is over.
    RenderingState().highlightRedraw = highlightMarksPending_;
    while (!suppress_) {
      ModelRootState().viewFillStyle = fillStyle_;
      const double sw = picture_->ScaleWidth();
      pixelFactor_ = sw != 0 ? static_cast<float>(std::fabs(picture_->PixelWidth() / sw)) : 0;
      painting_ = true;
      if (view_ == qviQuorvexViewMode::qvQXVNormal) {
        if (hlFlash_) tmrPart.Stop();
        if (qsb::System* system = qsb::System::Current()) {
          psFollowModel(*system);
          RaiseScale(events_.Paint, side_);
          if (ToScreen) {
            picture_->Cls();
            ForgetClearedDragImage();
          }
          // The picture (or the page) starts blank: every layer is drawn in full, not only the
          // drawing objects that changed since the last paint.
          RenderingState().drawingObjectsChanged = false;
          DrawSettings settings;
          settings.backColor = static_cast<int32_t>(backColor_);
          settings.partBodyValue = hlFill_ ? 1 : 0;  // the System fills the current part
          system->psDrawSystem(true, restart_, key_, *picture_, ToScreen, side_, minX_, minY_, maxX_, maxY_,
                               settings);
          // The current part's outline in the highlight colour (the picture was cleared).
          partHighlightShown_ = false;
          if (partHighlight_ != qviPartHighlight::qvPHNone)
            if (auto part = pfGetShownCurrentPart();
                part && part->CircuitBoard() && part->CircuitBoard()->Visible())
              psDrawPartHighlight(
                  restart_, part.get(),
                  HighlightColors(qviHighlightTypes::qvHLCurrentPart, qviSetColor::qvSCScreen));
          // The drawing lets waiting messages run; a paint request among them restarts the pass.
          if (ModelRootState().yieldWhileDrawing) platform::DoEvents();
        }
        if (restart_) {
          restart_ = 0;
          continue;
        }
        if (layerButtonsPending_) {
          if (CurrentCircuitBoard()) {
            psFillLayerButtons(currentBoard_->Layers().get());
            psMarkHighlightedLayers(currentBoard_->Layers().get(), false);
          }
          layerButtonsPending_ = false;
        }
        // The request for marks stays until a marking ran to its end.
        if (highlightMarksPending_) {
          bool done = true;
          if (CurrentCircuitBoard()) done = psMarkHighlightedLayers(currentBoard_->Layers().get(), false);
          if (done) highlightMarksPending_ = false;
        }
        psRedrawOverlays(ToScreen);
        // The page's frame (page mode and preview) and the captions over the board.
        if (ToScreen && printControl_)
          printControl_->psDrawPageParts(*picture_, true, units_, minX_, minY_, maxX_, maxY_, pixelFactor_);
        // The tester grid or the ruler over the board and the captions, while shown; a page
        // being printed or previewed carries its own frame instead.
        const PrintState& page = PrintingState();
        if (ToScreen && grid_ && grid_->Visible() && !page.printPageOn && !page.printPreviewOn) {
          // A paint request while the grid lets messages run stops it; the pass starts over.
          grid_->SetRulerExtents(minX_, minY_, maxX_, maxY_);  // the ruler's cells span the view
          grid_->DrawGrid(*picture_, restart_, true, 1, picture_->Font().name, 8, minX_, minY_, maxX_, maxY_);
        }
        // The linked rectangle of a source view lost its image to the clearing.
        if (ToScreen && linkedView_ == qviLinkedView::qvLVSource) {
          linkRect_.Drawn = false;
          psDrawLinkRect();
        }
        // The band and a dragged drawing object's outline lost their images to the clearing,
        // in a preview as well; they go over the finished picture so that nothing covers them.
        if (ToScreen) {
          RedrawBandAfterPaint();
          RedrawDragOutlineAfterPaint();
        }
        if (!PrintingState().printPageOn) {
          if (centerMark_) DrawCenterMark();
          if (zeroMark_ != qviZeroMarkType::qvZMTNone) psDrawZeroMark();
        }
        if (restart_) {
          restart_ = 0;
          continue;
        }
        // The pass stopped the flashing; a page pass drew no highlight that would restart it.
        if (hlFlash_ && pfGetShownCurrentPart()) tmrPart.Start();
        break;
      }
      // Drawings view: the buttons follow a drawing shown or put away, then the current board's
      // drawings on a cleared picture, then the arrows (not on a page) and the markers over them.
      if (drawingButtonsPending_) {
        psFillDrawingButtons();
        drawingButtonsPending_ = false;
      }
      if (auto board = CurrentCircuitBoard()) {
        if (ToScreen) {
          picture_->Cls();
          ForgetClearedDragImage();
        }
        board->psDrawBoardDrawings(restart_, *picture_, side_, ToScreen, minX_, minY_, maxX_, maxY_);
      }
      if (restart_) {
        restart_ = 0;
        continue;
      }
      psRedrawOverlays(ToScreen);
      break;
    }
    restart_ = 0;
    viewChanged_ = false;
    RenderingState().highlightRedraw = false;
    model_.ClearStale();
    platform::FontSpec f = picture_->Font();
    f.size = 8;
    picture_->SetFont(f);
    painting_ = false;
  } catch (const std::exception&) {
    // Whatever failed, the next request paints again. A page being printed is not sent half
    // drawn: the printing abandons the document and reports the failure.
    painting_ = false;
    RenderingState().highlightRedraw = false;
    if (!ToScreen) throw;
    return;
  }
  if (events_.PaintDone) events_.PaintDone();
}

void Quorvex::DrawCenterMark() {
  platform::DrawingSurface& p = *picture_;
  p.SetDrawWidth(1);
  p.SetDrawMode(Pen() == qviPen::qvPOverlay ? platform::DrawMode::NotXorPen : platform::DrawMode::CopyPen);
  if (!State().fixedColorDraw) p.SetForeColor(0x0000FF);
  const double dx = 0.05 * std::fabs(p.ScaleWidth()), dy = 0.05 * std::fabs(p.ScaleHeight());
  p.Line(centreX_ - dx, centreY_, centreX_ + dx, centreY_);
  p.Line(centreX_, centreY_ - dy, centreX_, centreY_ + dy);
  p.SetDrawMode(platform::DrawMode::CopyPen);
}

// The zero mark only prepares its pen; no mark is drawn.
void Quorvex::psDrawZeroMark() {
  platform::DrawingSurface& p = *picture_;
  const platform::FontSpec previous = p.Font();
  platform::FontSpec f = previous;
  f.size = 8;
  p.SetFont(f);
  (void)p.TextWidth("0");
  (void)p.TextHeight("0");
  p.SetDrawWidth(1);
  p.SetDrawMode(platform::DrawMode::CopyPen);
  if (!State().fixedColorDraw)
    p.SetForeColor(HighlightColors(qviHighlightTypes::qvHLZeroMark, qviSetColor::qvSCScreen));
  p.SetFont(previous);
}

// Drawn on the control's own surface, in the square where the scroll bars meet; the control's
// coordinates grow downward, so the top mark sits above the line.
void Quorvex::psDrawSideIndicator(bool Erase) {
  if (sideIndicator_ == qviSideIndicator::qvSINone || !controlSurface_ || sideBoxWidth_ <= 0) return;
  platform::DrawingSurface& c = *controlSurface_;
  const float x = sideBoxLeft_, y = sideBoxTop_, w = sideBoxWidth_, h = sideBoxHeight_;
  const float cx = x + w / 2, cy = y + h / 2, s = 0.3f * w;
  const int32_t b = c.BackColor();
  c.SetDrawMode(platform::DrawMode::CopyPen);
  if (Erase) {
    c.Box(cx - s, cy + s, cx + s, cy - s, true, b);
    return;
  }
  c.Line(cx - 0.4f * w, cy, cx + 0.4f * w, cy);
  const float t = s / 2;
  auto square = [&](float mx, float my, int32_t color) {
    c.Box(mx - t, my - t, mx + t, my + t, true, color);
  };
  if (side_ == qviSides::qvTop) {
    square(cx, cy + h / 4, b);
    square(cx, cy - h / 4, HighlightColors(qviHighlightTypes::qvHLTopIndicator, qviSetColor::qvSCScreen));
  } else {
    square(cx, cy - h / 4, b);
    square(cx, cy + h / 4, HighlightColors(qviHighlightTypes::qvHLBottomIndicator, qviSetColor::qvSCScreen));
  }
}

}  // namespace qsb
