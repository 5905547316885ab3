// Drawing a drill table's points: one mark per point, shaped by its tool's code and filled in the
// drill's, the tool's or the print palette's colour.
#include "boardlib/core/library_state.h"
#include "boardlib/editing/edit_graphics.h"
#include "boardlib/layers/drill.h"
#include "boardlib/layers/drill_collection.h"
#include "boardlib/model/model_state.h"
#include "boardlib/rendering/pens.h"
#include "boardlib/rendering/print_state.h"
#include "boardlib/rendering/render_state.h"
#include "platform/ui/event_pump.h"
#include "platform/ui/surface.h"

namespace qsb {

namespace {
constexpr int32_t kOutlineGrey = 0x8F8F8F;
constexpr int32_t kLastLiveNet = 0x0FFFFFFE;
constexpr int kPumpEvery = 60;

bool Outside(const DrillPointRecord& r, float minX, float minY, float maxX, float maxY) {
  return r.X < minX || r.X > maxX || r.Y < minY || r.Y > maxY;
}
}  // namespace

struct Drill::PointMark {
  enum Kind { kNone, kCircle, kBox } kind = kNone;
  float HalfWidth = 0, HalfHeight = 0;  // a circle's radius in HalfWidth
};

Drill::PointMark Drill::MarkOfTool(int32_t tool, const PointMark& previous,
                                   const std::vector<Primitive1Entry>& primitives1,
                                   const std::vector<Primitive2Entry>& primitives2) {
  if (tool < 1 || tool > ToolCount()) return previous;
  DrillToolRecord& t = tools_[static_cast<size_t>(tool)];
  const int32_t code = t.Code;
  PointMark mark = previous;
  if (code < 8192) {
    mark.kind = PointMark::kCircle;
    mark.HalfWidth = code < 1 ? 0.02f : ToolDiam(code) / 2;
    return mark;
  }
  if (code < 50000) {
    const size_t i = static_cast<size_t>(code - 8192);
    if (i >= primitives1.size()) return previous;
    const Primitive1Entry& e = primitives1[i];
    switch (e.Kind) {
      case 5:
      case 12:
      case 13:
      case 14: mark = {PointMark::kCircle, e.D1 / 2, 0}; break;
      case 6: mark = {PointMark::kBox, e.D1 / 2, e.D2 / 2}; break;
      case 10: mark = {PointMark::kNone, 0, 0}; break;
      default: return previous;
    }
  } else if (code < 90000) {
    const size_t i = static_cast<size_t>(code - 50000);
    if (i >= primitives2.size()) return previous;
    const Primitive2Entry& e = primitives2[i];
    switch (e.Kind) {
      case 8: mark = {PointMark::kBox, e.D1, e.D2}; break;
      case 9: mark = {PointMark::kNone, 0, 0}; break;
      default: return previous;
    }
  } else {
    return previous;
  }
  // A shape-coded tool without a diameter takes the size of its mark.
  if (t.Diameter == 0.0f) t.Diameter = 2 * mark.HalfWidth;
  return mark;
}

namespace {

void DrawMark(platform::DrawingSurface& surface, float x, float y, float halfWidth, float halfHeight,
              bool circle) {
  if (circle)
    surface.Circle(x, y, halfWidth);
  else
    surface.Box(x - halfWidth, y - halfHeight, x + halfWidth, y + halfHeight, true);
}

// Pumps the window messages every so many records; true when the drawing is to stop.
bool PumpAndCheck(int& counter, bool& cancel) {
  if (!ModelRootState().yieldWhileDrawing || ++counter % kPumpEvery != 0) return false;
  platform::DoEvents();
  return cancel;
}

void RestorePen(platform::DrawingSurface& surface, int32_t fillColor) {
  if (State().fixedColorDraw) return;
  surface.SetFillColor(fillColor);
  surface.SetForeColor(kOutlineGrey);
  surface.SetDrawMode(RenderingState().overlayPen != 0 ? platform::DrawMode::NotXorPen
                                                       : platform::DrawMode::CopyPen);
}

}  // namespace

void Drill::psDrawDrill(bool& cancel, platform::DrawingSurface& surface, bool toScreen,
                        const std::vector<Primitive1Entry>& primitives1,
                        const std::vector<Primitive2Entry>& primitives2, float minX, float minY, float maxX,
                        float maxY, int32_t monoColor, int32_t netFilter) {
  if (cancel) return;
  if (spanKind_ == 1 && !netsAssigned_) psAssignDrillNets();
  if (view_ == qviDrillView::qvDrillViewNone) return;
  // The printer fills the marks in the view's fill style.
  const int32_t fillStyle = toScreen ? 0 : ModelRootState().viewFillStyle;
  if (!toScreen) {
    surface.SetFillStyle(static_cast<platform::FillStyle>(fillStyle));
    surface.SetFillColor(0xFFFFFF);
    surface.SetDrawWidth(1);
  }
  // A print and its preview take the printer palette's colours; the screen the drill's own.
  const bool printPalette = !toScreen || PrintingState().printPreviewOn;
  int32_t outline = kOutlineGrey, fill = color_, current = color_;
  if (printPalette) {
    switch (PrintingState().printerPalette) {
      case 0: fill = greyColor_; break;
      case 1: outline = 0, fill = monoColor; break;
      default: fill = printColor_; break;
    }
    current = -1;  // the first tool change sets a current colour
  }
  gsSetDrawPen(surface, outline, fillStyle, fill, 13, 1, 0);

  int32_t lastTool = -1;
  PointMark mark;
  int counter = 0;
  for (int32_t p = 0; p < drillCount_ && static_cast<size_t>(p) < points_.size(); ++p) {
    const DrillPointRecord& r = points_[static_cast<size_t>(p)];
    if (Outside(r, minX, minY, maxX, maxY)) continue;
    if (r.NetID >= 0 && r.NetID <= kLastLiveNet && r.Tool != lastTool) {
      lastTool = r.Tool;
      if (lastTool >= 1 && lastTool <= ToolCount()) {
        const int32_t toolColor = tools_[static_cast<size_t>(lastTool)].Color;
        if (toolColor != 0 && toolColor != current)
          current = toolColor;
        else if (toolColor == 0)
          current = color_;
        if (!State().fixedColorDraw) surface.SetFillColor(current);
      }
      mark = MarkOfTool(lastTool, mark, primitives1, primitives2);
    }
    if (netFilter != 0 && netFilter != r.NetID) continue;
    if (showTool_ != 0 && showTool_ != lastTool) continue;
    if (r.NetID > kLastLiveNet) continue;
    if (mark.kind != PointMark::kNone)
      DrawMark(surface, r.X, r.Y, mark.HalfWidth, mark.HalfHeight, mark.kind == PointMark::kCircle);
    if (PumpAndCheck(counter, cancel)) return;
  }
  RestorePen(surface, color_);
}

void Drill::psDrawSelectedDrillPoints(bool& cancel, platform::DrawingSurface& surface, bool toScreen,
                                      int32_t fillColor, const std::vector<int32_t>& selection,
                                      const std::vector<Primitive1Entry>& primitives1,
                                      const std::vector<Primitive2Entry>& primitives2, float minX, float minY,
                                      float maxX, float maxY) {
  if (cancel || view_ == qviDrillView::qvDrillViewNone || !toScreen || PrintingState().printPreviewOn) return;
  gsSetDrawPen(surface, kOutlineGrey, 0, fillColor, 13, 1, 0);
  int32_t lastTool = -1;
  PointMark mark;
  bool shaped = false;  // nothing is drawn before the first tool change
  int counter = 0;
  for (int32_t number : selection) {
    if (number < 1 || number > drillCount_ || static_cast<size_t>(number) > points_.size()) continue;
    const DrillPointRecord& r = points_[static_cast<size_t>(number - 1)];
    if (Outside(r, minX, minY, maxX, maxY) || r.NetID < 0 || r.NetID > kLastLiveNet) continue;
    if (r.Tool != lastTool) {
      lastTool = r.Tool;
      mark = MarkOfTool(lastTool, mark, primitives1, primitives2);
      shaped = true;
    }
    if (shaped && (showTool_ == 0 || showTool_ == r.Tool) && mark.kind != PointMark::kNone)
      DrawMark(surface, r.X, r.Y, mark.HalfWidth, mark.HalfHeight, mark.kind == PointMark::kCircle);
    if (PumpAndCheck(counter, cancel)) return;
  }
  RestorePen(surface, fillColor);
}

void DrillCollection::psDrawDrills(bool& cancel, platform::DrawingSurface& surface, bool toScreen,
                                   const std::vector<Primitive1Entry>& primitives1,
                                   const std::vector<Primitive2Entry>& primitives2, int32_t side, float minX,
                                   float minY, float maxX, float maxY, int32_t monoColor) {
  for (const auto& drill : drills_) {
    if (cancel) return;
    if (!drill->pfDrillOnSide(side)) continue;
    drill->psDrawDrill(cancel, surface, toScreen, primitives1, primitives2, minX, minY, maxX, maxY, monoColor,
                       0);
    // The editor's selection over the drill's points.
    if (EditGraphics* editor = drill->pfEditor(); editor && !cancel)
      editor->psDrawDrillSelection(cancel, surface, toScreen, primitives1, primitives2, minX, minY, maxX,
                                   maxY);
  }
}

void DrillCollection::psDrawMainDrillNet(bool& cancel, platform::DrawingSurface& surface, bool toScreen,
                                         const std::vector<Primitive1Entry>& primitives1,
                                         const std::vector<Primitive2Entry>& primitives2, float minX,
                                         float minY, float maxX, float maxY, int32_t monoColor,
                                         int32_t netID) {
  if (netID < 1) return;
  for (const auto& drill : drills_) {
    if (drill->pfGetDrillSpan() != 1) continue;
    if (toScreen && drill->HoleType() == qviGCHoleType::qvHTElectrical)
      drill->psDrawDrill(cancel, surface, toScreen, primitives1, primitives2, minX, minY, maxX, maxY,
                         monoColor, netID);
    return;
  }
}

}  // namespace qsb
