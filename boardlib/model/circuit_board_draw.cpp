// The board's drawing: the order of its parts, layers, pins, drills, names, test points,
// drawing objects, texts, keepouts and outline on a surface or the printer, the lighter
// layers-only drawing, the drawing of the board's drawings (the drawings view), and two helpers
// of the view control.
#include <cmath>
#include <memory>

#include "boardlib/core/library_state.h"
#include "boardlib/drawings/drawings.h"
#include "boardlib/drawings/faults.h"
#include "boardlib/drawings/text_objects.h"
#include "boardlib/fixtures/fixture_draw.h"
#include "boardlib/fixtures/fixtures.h"
#include "boardlib/fixtures/keepout.h"
#include "boardlib/layers/drill_collection.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/model_state.h"
#include "boardlib/nets/nets.h"
#include "boardlib/nets/nets_state.h"
#include "boardlib/parts/parts.h"
#include "boardlib/parts/parts_draw.h"
#include "boardlib/rendering/draw_pass.h"
#include "boardlib/rendering/draw_primitives.h"
#include "boardlib/rendering/in_view.h"
#include "boardlib/rendering/render_state.h"
#include "boardlib/shapes/closed_shape.h"
#include "boardlib/shapes/drawing_objects.h"
#include "boardlib/shapes/gcpolygon.h"
#include "boardlib/shapes/gcpolygon_draw.h"
#include "platform/ui/surface.h"

namespace qsb {
namespace {

// Clears the fixed-colour flag when the drawing ends, also after a failure.
struct FixedColorGuard {
  ~FixedColorGuard() { State().fixedColorDraw = false; }
};

// Pixels per board unit of the surface.
float PixelsPerUnit(const platform::DrawingSurface& surface) {
  const double width = surface.ScaleWidth();
  return width == 0 ? 0.0f : static_cast<float>(std::fabs(surface.PixelWidth() / width));
}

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
    surface.SetDrawMode(RenderingState().overlayPen != 0 ? platform::DrawMode::NotXorPen
                                                         : platform::DrawMode::CopyPen);

    // Nets: colours when out of date, visibility when a net was shown or hidden since the last
    // paint, and the nets of the two highlight slots.
    auto nets = Nets();
    if (nets->pfNetColorsStale()) {
      nets->psBuildNetColorTable();
      nets->psSetNetColorsStale(false);
    }
    if (NetsState().visibilityChanged) nets->psBuildNetVisibleTable();
    nets->psCopyNetColorTable(RenderingState().netDrawColors);
    const int32_t net1 = nets->pfGetCurrentNetID(1), net2 = nets->pfGetCurrentNetID(2);

    const bool highlightOnly = RenderingState().highlightOnly;
    const bool partsOn = drawParts_;
    bool wireFrame = partsOn && !drawLayerDetail_ && !drawPads_;
    auto parts = Parts();
    auto stopped = [&cancel](bool stop) {
      if (stop && !cancel) cancel = 1;
      return cancel != 0;
    };

    // Fault markers first, under everything else (not on a pass of its own).
    if (!passFlag && faults_) {
      faults_->psDrawFaults(cancel, surface, pass.toScreen, pass.side, pass.window.minX, pass.window.minY,
                            pass.window.maxX, pass.window.maxY);
      if (cancel) return;
    }

    // The parts' bodies, under the layers.
    if (!passFlag && reset && partsOn && parts->Visible()) {
      psDrawParts(*parts, cancel, surface, pass.toScreen, pass.side, pass.window, pass.settings.backColor,
                  tables_, pass.settings.partBodyValue != 0);
      if (cancel) return;
    }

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
    if (reset || passFlag || RenderingState().drawingObjectsChanged)
      layers->psDrawLayers(request, stop);
    else
      layers->psDrawOutlineLayer(stop, pass.viewKey, surface, pass.toScreen, pass.side, pass.window,
                                 pass.settings.backColor);
    if (stopped(stop)) return;
    if (!request.PadsDrawnOnViewSide) wireFrame = true;

    // Pins, where an outer conductor layer of the side was drawn or the side has none.
    const bool pinsShown = drawPartDetail_ && (request.OuterTraceVisible || !request.ViewSideHasTrace);
    const bool top = pass.side == qviSides::qvTop;
    const int32_t padOutline = BoardPadColor(top ? 2 : 3), padFill = BoardPadColor(top ? 0 : 1);
    auto drawPins = [&](bool plainPins) {
      psDrawPins(*parts, cancel, surface, pass.toScreen, tables_, pass.side, net1, net2, pass.window,
                 PixelsPerUnit(surface), padOutline, padFill, plainPins);
    };
    if (pinsShown) {
      if (passFlag) {
        if (highlightOnly && partsOn) drawPins(drawPads_);
      } else if (partsOn && reset && !State().fixedColorDraw) {
        drawPins(wireFrame);
      }
      if (cancel) return;
    }

    // Drills.
    if (reset || extra || highlightOnly || passFlag) {
      DrillCollection()->psDrawDrills(stop, surface, pass.toScreen, tables_.Primitives1, tables_.Primitives2,
                                      static_cast<int32_t>(pass.side), pass.window.minX, pass.window.minY,
                                      pass.window.maxX, pass.window.maxY, 0);
      if (stopped(stop)) return;
    }

    // Part names, then pin names.
    if (partsOn && parts->Visible() && (passFlag || (reset && !State().fixedColorDraw))) {
      psDrawPartNames(*parts, cancel, surface, pass.toScreen, pass.side, pass.window);
      if (cancel) return;
    }
    if (pinsShown && partsOn) {
      psPrintPinNames(*parts, cancel, surface, pass.toScreen, pass.side, pass.window);
      if (cancel) return;
    }

    // Test points, once they have been resolved on a board.
    if (ModelRootState().testPointsPresent && fixtures_ && (reset || (passFlag && !highlightOnly))) {
      psDrawFixtures(*fixtures_, cancel, surface, pass.toScreen, pass.side, pass.window);
      if (cancel) return;
    }

    // The board's drawing objects, then its texts.
    if (drawingObjects_ && drawingObjects_->Count() > 0) {
      drawingObjects_->psDrawDrawingObjects(pass, cancel);
      if (cancel) return;
    }
    if (textObjects_) {
      textObjects_->psDrawTextObjects(cancel, surface, pass.toScreen, pass.window.minX, pass.window.minY,
                                      pass.window.maxX, pass.window.maxY, pass.side);
      if (cancel) return;
    }

    // Keepouts of the viewed side.
    if (keepOuts_)
      for (const auto& keepout : *keepOuts_) {
        if (keepout->Side() != pass.side) continue;
        keepout->psDrawKeepOut(stop, surface, pass.toScreen, pass.side, 0, 0, pass.window.minX,
                               pass.window.minY, pass.window.maxX, pass.window.maxY,
                               static_cast<float>(pass.settings.viewValue), pass.settings.backColor);
        if (stopped(stop)) return;
      }

    // The outline, in the view's outline colour unless a fixed colour is in force.
    if (outline_) {
      const auto& polygon = outline_->pfPolyGonIfAny();
      if (polygon && polygon->VertexCount() >= 1 && polygon->Visible()) {
        const int32_t kept = surface.ForeColor();
        const bool fixed = State().fixedColorDraw;
        if (!fixed) surface.SetForeColor(InView()->OutlineColor(pass.viewKey, pass.side));
        psDrawPolyGon(*polygon, surface, pass.toScreen, 0, 0, pass.side, xFlipped, yDown, pass.window.minX,
                      pass.window.minY, pass.window.maxX, pass.window.maxY,
                      static_cast<float>(pass.settings.viewValue), pass.settings.backColor, false);
        if (!fixed) surface.SetForeColor(kept);
      }
    }
  } catch (...) {
    // A failure ends the drawing; the guard clears the fixed-colour flag.
  }
}

void CircuitBoard::psDrawBoardDrawings(int16_t& cancel, platform::DrawingSurface& surface, qviSides side,
                                       bool toScreen, float minX, float minY, float maxX, float maxY) {
  Drawings()->psDrawDrawings(cancel, surface, static_cast<int32_t>(side), toScreen, minX, minY, maxX, maxY);
}

void CircuitBoard::psDrawBoardLayers(const DrawPass& pass, int16_t& /*cancel*/, int32_t mode) {
  RenderingState().currentWindow = {pass.window.minX, pass.window.minY, pass.window.maxX, pass.window.maxY};
  if (!ready_ || !visible_ || pass.surface == nullptr || mode != 1) return;
  try {
    if (!InView()->Visible(pass.viewKey)) return;
    const float left = std::min(pass.window.minX, pass.window.maxX),
                right = std::max(pass.window.minX, pass.window.maxX);
    const float top = std::min(pass.window.minY, pass.window.maxY),
                bottom = std::max(pass.window.minY, pass.window.maxY);
    if (MinX() > right || MaxX() < left || MinY() > bottom || MaxY() < top) return;
    bool ownCancel = false;  // never set: this drawing cannot be stopped
    Layers()->psDrawOutlineLayer(ownCancel, pass.viewKey, *pass.surface, true, pass.side, pass.window,
                                 pass.settings.backColor);
  } catch (...) {
  }
}

void CircuitBoard::pfGetLayersExtentsForSide(qviSides side, float& minX, float& minY, float& maxX,
                                             float& maxY) {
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
