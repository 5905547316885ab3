// The board's drawing: the order of its layers, drills, keepouts and outline on a surface or the
// printer, the lighter layers-only drawing, and two helpers of the view control.
#include <memory>

#include "boardlib/core/library_state.h"
#include "boardlib/fixtures/keepout.h"
#include "boardlib/layers/drill_collection.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/nets/nets.h"
#include "boardlib/rendering/draw_pass.h"
#include "boardlib/rendering/draw_primitives.h"
#include "boardlib/rendering/in_view.h"
#include "boardlib/shapes/closed_shape.h"
#include "boardlib/shapes/gcpolygon.h"
#include "boardlib/shapes/gcpolygon_draw.h"
#include "platform/ui/surface.h"

namespace qsb {
namespace {

// Clears the fixed-colour flag when the drawing ends, also after a failure.
struct FixedColorGuard {
  ~FixedColorGuard() { State().fixedColorDraw = false; }
};

}  // namespace

void CircuitBoard::psDrawBoard(bool reset, int16_t& cancel, const DrawPass& pass, bool passFlag, bool extra) {
  if (!ready_ || cancel || !visible_ || pass.surface == nullptr) return;
  if (!InView()->Visible(pass.viewKey)) return;
  platform::DrawingSurface& surface = *pass.surface;
  FixedColorGuard guard;
  try {
    bool xFlipped = false, yDown = false;
    gsGetSurfaceFlip(surface, xFlipped, yDown);
    if (fixedColor_ != 0 && pass.toScreen) {
      State().fixedColorDraw = true;
      surface.SetForeColor(fixedColor_);
      surface.SetFillColor(fixedColor_);
    }
    surface.SetDrawMode(State().views.pen != 0 ? platform::DrawMode::NotXorPen : platform::DrawMode::CopyPen);

    auto nets = Nets();
    if (nets->pfNetColorsStale()) {
      nets->psBuildNetColorTable();
      nets->psSetNetColorsStale(false);
    }
    nets->psBuildNetVisibleTable();

    const bool highlightOnly = State().render.highlightOnly;
    bool wireFrame = drawParts_ && !drawLayerDetail_ && !drawPads_;
    (void)wireFrame;  // the parts' drawing takes it once parts draw themselves

    // Layers.
    bool stop = cancel != 0;
    LayersDrawRequest request;
    request.DrawAll = reset || passFlag;
    request.ViewKey = pass.viewKey;
    request.Surface = &surface;
    request.ToScreen = pass.toScreen;
    request.Side = pass.side;
    request.Window = pass.window;
    request.ViewOption = pass.settings.viewValue;
    request.Show = LayerShowFlags{drawLayerDetail_, drawPads_, drawParts_};
    request.BackColor = pass.settings.backColor;
    request.HighlightOnly = highlightOnly;
    auto layers = Layers();
    if (reset || passFlag || State().views.drawingObjectsChanged)
      layers->psDrawLayers(request, stop);
    else
      layers->psDrawOutlineLayer(stop, pass.viewKey, surface, pass.toScreen, pass.side, pass.window,
                                 pass.settings.backColor);
    if (stop) {
      cancel = cancel ? cancel : 1;
      return;
    }

    // Drills.
    if (reset || extra || highlightOnly || passFlag) {
      DrillCollection()->psDrawDrills(stop, surface, pass.toScreen, tables_.Primitives1, tables_.Primitives2,
                                      static_cast<int32_t>(pass.side), pass.window.minX, pass.window.minY,
                                      pass.window.maxX, pass.window.maxY, 0);
      if (stop) {
        cancel = cancel ? cancel : 1;
        return;
      }
    }

    // Keepouts of the viewed side.
    if (keepOuts_)
      for (const auto& keepout : *keepOuts_) {
        if (keepout->Side() != pass.side) continue;
        keepout->psDrawKeepOut(stop, surface, pass.toScreen, pass.side, 0, 0, pass.window.minX, pass.window.minY,
                               pass.window.maxX, pass.window.maxY, 1, pass.settings.backColor);
        if (stop) {
          cancel = cancel ? cancel : 1;
          return;
        }
      }

    // The outline, in the view's outline colour unless a fixed colour is in force.
    if (outline_) {
      const auto& polygon = outline_->pfPolyGonIfAny();
      if (polygon && polygon->VertexCount() >= 1 && polygon->Visible()) {
        const int32_t kept = surface.ForeColor();
        const bool fixed = State().fixedColorDraw;
        if (!fixed) surface.SetForeColor(InView()->OutlineColor(pass.viewKey, pass.side));
        psDrawPolyGon(*polygon, surface, pass.toScreen, 0, 0, pass.side, xFlipped, yDown, pass.window.minX,
                      pass.window.minY, pass.window.maxX, pass.window.maxY, 1, pass.settings.backColor, false);
        if (!fixed) surface.SetForeColor(kept);
      }
    }
  } catch (...) {
    // A failure ends the drawing; the guard clears the fixed-colour flag.
  }
}

void CircuitBoard::psDrawBoardLayers(const DrawPass& pass, int16_t& /*cancel*/, int32_t mode) {
  State().render.currentWindow = {pass.window.minX, pass.window.minY, pass.window.maxX, pass.window.maxY};
  if (!ready_ || !visible_ || pass.surface == nullptr || mode != 1) return;
  try {
    if (!InView()->Visible(pass.viewKey)) return;
    const float left = std::min(pass.window.minX, pass.window.maxX), right = std::max(pass.window.minX, pass.window.maxX);
    const float top = std::min(pass.window.minY, pass.window.maxY), bottom = std::max(pass.window.minY, pass.window.maxY);
    if (MinX() > right || MaxX() < left || MinY() > bottom || MaxY() < top) return;
    bool ownCancel = false;  // never set: this drawing cannot be stopped
    Layers()->psDrawOutlineLayer(ownCancel, pass.viewKey, *pass.surface, true, pass.side, pass.window,
                                 pass.settings.backColor);
  } catch (...) {
  }
}

void CircuitBoard::pfGetLayersExtentsForSide(qviSides side, float& minX, float& minY, float& maxX, float& maxY) {
  for (const auto& layer : *Layers()) {
    if (!layer->Visible(side)) continue;
    if (layer->MinX() != 0 || layer->MaxX() != 0) {
      if (layer->MinX() < minX) minX = layer->MinX();
      if (layer->MaxX() > maxX) maxX = layer->MaxX();
    }
    if (layer->MinY() != 0 || layer->MaxY() != 0) {
      if (layer->MinY() < minY) minY = layer->MinY();
      if (layer->MaxY() > maxY) maxY = layer->MaxY();
    }
  }
}

std::shared_ptr<Layer> CircuitBoard::pfGetLayerByButtonIndex(int32_t index) {
  for (const auto& layer : *Layers())
    if (layer->pfGetLayerButtonIndex() == index) return layer;
  return nullptr;
}

}  // namespace qsb
