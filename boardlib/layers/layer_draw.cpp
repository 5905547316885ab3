// A layer's drawing passes: which record list, in which colours, handed to the line array
// renderer.
#include <algorithm>

#include "boardlib/core/library_state.h"
#include "boardlib/editing/edit_graphics.h"
#include "boardlib/layers/drill_collection.h"
#include "boardlib/layers/layer.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/nets/nets.h"
#include "boardlib/rendering/draw_primitives.h"
#include "boardlib/rendering/line_array_renderer.h"
#include "boardlib/rendering/mask_surface.h"
#include "boardlib/rendering/pens.h"
#include "boardlib/rendering/print_state.h"
#include "boardlib/rendering/render_state.h"
#include "boardlib/shapes/gcpolygon.h"
#include "boardlib/shapes/gcpolygon_draw.h"
#include "platform/ui/surface.h"

namespace qsb {
namespace {

constexpr int32_t kWhite = 16777215;
constexpr int32_t kLightGrey = 14671839;

int32_t PaletteNow() { return PrintingState().printerPalette; }
bool Monochrome() { return PrintingState().printPreviewOn && PaletteNow() != 2; }
bool Printing(bool toScreen) { return !toScreen || PrintingState().printPageOn; }

// A view colour table entry (qviHighlightTypes) in screen or grey-scale form; 0 when missing.
int32_t LayerViewColor(size_t entry, bool grey) {
  const auto& table = RenderingState().highlightColors;
  if (entry >= table.size()) return 0;
  return grey ? table[entry].GreyScale : table[entry].Screen;
}

// Trace layers and positive power and ground planes draw their records in their nets' colours.
bool NetColoured(const Layer& layer) {
  const auto type = layer.LayerType();
  if (type == qviLayerTypes::qvLTTrace) return true;
  return (type == qviLayerTypes::qvLTPower || type == qviLayerTypes::qvLTGround) && layer.PosPolarity();
}

bool HasEntries(const std::vector<int32_t>& list) { return list.size() > 1; }

// A negative image (a layer of negative polarity, Gerber %IPNEG): the layer's own picture, its
// artwork and pads, drawn to one mask, inverted inside the board's extents (the layer's without a
// board) and the window, then painted in `colour` like any layer's artwork, so that the layers
// beneath show through the clear areas and nothing outside the board is covered. On a printer the
// mask lies in the printer's pixels, cut to the print window.
void DrawNegativeImage(bool& cancel, platform::DrawingSurface& surface, bool toScreen, const LineArray& lines,
                       const std::vector<int32_t>& traces, const std::vector<int32_t>& pads,
                       const ShapeTables& tables, const LineArrayStyle& style, float minX, float minY, float maxX,
                       float maxY, int32_t colour) {
  platform::DrawingSurface* target = &surface;
  double x0 = std::max(minX, style.minX), y0 = std::max(minY, style.minY);
  double x1 = std::min(maxX, style.maxX), y1 = std::min(maxY, style.maxY);
  if (!toScreen) {
    const RenderState& r = RenderingState();
    if (!r.printer) return;
    target = r.printer;
    x0 = std::max<double>(x0, r.printXMin);
    y0 = std::max<double>(y0, r.printYMin);
    x1 = std::min<double>(x1, r.printXMax);
    y1 = std::min<double>(y1, r.printYMax);
  }
  if (!(x1 > x0) || !(y1 > y0)) return;
  MaskSurface mask(*target, x0, y0, x1, y1);
  if (mask.Mask().Empty()) return;
  LineArrayStyle lit = style;
  lit.colorByNet = false;
  lit.lineColor = lit.fillColor = lit.flashColor = lit.flashFillColor = kWhite;
  // Drawn as on the screen: the mask is in the target's own pixels.
  if (HasEntries(traces)) gsDrawLineArray(cancel, mask, true, lines, traces, tables, lit);
  if (HasEntries(pads) && !cancel) gsDrawLineArray(cancel, mask, true, lines, pads, tables, lit);
  if (cancel) return;
  mask.Mask().Invert();
  mask.Mask().Paint(*target, colour);
}

}  // namespace

void Layer::psDrawLayer(bool& cancel, int32_t mode, platform::DrawingSurface& surface, bool toScreen,
                        const ViewWindow& window, const LayerShowFlags& show, int32_t backColor,
                        int32_t highlightColor) {
  try {
    if (indexListsStale_) {
      psRebuildIndexLists();
      psBuildPadSearchIndex();
    } else if (!PadSearchReady()) {
      psBuildPadSearchIndex();
    }
    static const ShapeTables kNoTables;
    const ShapeTables& tables = board_ ? board_->pfShapeTables() : kNoTables;
    const RenderState& rs = RenderingState();
    const int32_t fillStyle = rs.outlineOnlyFill ? 1 : 0;
    LineArrayStyle style;
    style.minX = std::min(window.minX, window.maxX);
    style.maxX = std::max(window.minX, window.maxX);
    style.minY = std::min(window.minY, window.maxY);
    style.maxY = std::max(window.minY, window.maxY);
    style.scaledWidths = allowDrawWidth_;
    style.gerberSource = isGerber_;
    const bool colourScreen = toScreen && !Monochrome();
    const bool whiteBack = backColor == kWhite;

    switch (mode) {
      case 0: {
        if (!traceList_.empty() && traceList_.size() < traceList_.capacity()) traceList_.shrink_to_fit();
        int32_t c = color_;
        if (!colourScreen) {
          switch (PaletteNow()) {
            case 2: c = color_; break;
            case 1: c = whiteBack ? 0 : kWhite; break;
            default: c = whiteBack ? Color(qviSetColor::qvSCPrinterGreyScale) : kLightGrey; break;
          }
        }
        gsSetDrawPen(surface, c, fillStyle, c, 13, 1, 0);
        if (!posPolarity_) {
          float minX = MinX(), minY = MinY(), maxX = MaxX(), maxY = MaxY();
          if (board_ && board_->MaxX() > board_->MinX() && board_->MaxY() > board_->MinY())
            minX = board_->MinX(), minY = board_->MinY(), maxX = board_->MaxX(), maxY = board_->MaxY();
          DrawNegativeImage(cancel, surface, toScreen, lines_, traceList_, padList_, tables, style, minX, minY, maxX,
                            maxY, c);
          return;
        }
        if (!HasEntries(traceList_)) return;
        style.lineColor = style.fillColor = style.flashColor = style.flashFillColor = c;
        style.colorByNet = NetColoured(*this);
        gsDrawLineArray(cancel, surface, toScreen, lines_, traceList_, tables, style);
        return;
      }
      case 1: {
        // A negative image's pads are clear areas of its picture, drawn with its artwork.
        if (!posPolarity_ || !HasEntries(padList_)) return;
        const int32_t outline = padsForeColor_;
        int32_t fill = padsFillColor_;
        if (!colourScreen) {
          switch (PaletteNow()) {
            case 0: fill = LayerViewColor(4, true); break;
            case 2: fill = LayerViewColor(4, false); break;
            default: fill = whiteBack ? 0 : kWhite; break;
          }
        }
        gsSetDrawPen(surface, outline, fillStyle, fill, 13, 1, 0);
        if (NetColoured(*this)) {
          style.lineColor = style.flashColor = outline;
          style.fillColor = style.flashFillColor = fill;
          style.colorByNet = true;
        } else {
          style.lineColor = style.fillColor = 0;
          style.flashColor = padsForeColor_;
          style.flashFillColor = fill;
        }
        gsDrawLineArray(cancel, surface, toScreen, lines_, padList_, tables, style);
        return;
      }
      case 2:
      case 3: {
        const int32_t k = mode - 1;
        NetHighlight& h = highlight_[k - 1];
        if (!rs.highlightRestore) {
          if (k == 2) h.Previous.assign(1, 0);
          const size_t entry = k == 1 ? 1 : 2;
          int32_t c = 0;
          if (Printing(toScreen)) {
            switch (PaletteNow()) {
              case 0: c = LayerViewColor(entry, true); break;
              case 2: c = LayerViewColor(entry, false); break;
              default: c = 0; break;
            }
          } else {
            c = highlightColor != 0 ? highlightColor : LayerViewColor(entry, false);
          }
          gsSetDrawPen(surface, c, fillStyle, c, 13, 1, 0);
          if (HasEntries(h.List)) {
            style.lineColor = style.fillColor = c;
            // Net 1's flashes are outlined a shade off the fill.
            style.flashColor = style.flashFillColor = k == 1 ? c - 20 : c;
            gsDrawLineArray(cancel, surface, toScreen, lines_, h.List, tables, style);
          }
          drawnCompositeNet_[k - 1] = board_ ? board_->Nets()->pfGetCurrentNetID(k) : h.NetID;
          if (board_ && drawnCompositeNet_[k - 1] > 0 && !cancel)
            board_->DrillCollection()->psDrawMainDrillNet(
                cancel, surface, toScreen, tables.Primitives1, tables.Primitives2, style.minX, style.minY,
                style.maxX, style.maxY, 0, drawnCompositeNet_[k - 1]);
          return;
        }
        // Restore: the previous highlight's records in the layer's own colours.
        if (!toScreen || !HasEntries(h.Previous)) return;
        style.lineColor = style.fillColor = color_;
        style.flashColor = padsForeColor_;
        style.flashFillColor = padsFillColor_;
        style.colorByNet = true;
        gsSetDrawPen(surface, color_, fillStyle, color_, 13, 1, 0);
        gsDrawLineArray(cancel, surface, toScreen, lines_, h.Previous, tables, style);
        if ((show.traces || show.pads || show.parts) && board_ && drawnCompositeNet_[k - 1] > 0 && !cancel)
          board_->DrillCollection()->psDrawMainDrillNet(cancel, surface, toScreen, tables.Primitives1,
                                                        tables.Primitives2, style.minX, style.minY,
                                                        style.maxX, style.maxY, 0, drawnCompositeNet_[k - 1]);
        h.Previous.assign(1, 0);
        return;
      }
      case 4:
        // The marked-records list is never filled: the pass only sets its red pen.
        gsSetDrawPen(surface, 255, fillStyle, 255, 13, 1, 0);
        return;
      case 5:
        if (editor_) editor_->psDrawLineSelection(cancel, surface, toScreen, lines_, tables, style);
        return;
      default: return;
    }
  } catch (...) {
    // A failing pass leaves the surface as far as it was drawn.
  }
}

void Layer::psDrawLayerRegions(bool& cancel, platform::DrawingSurface& surface, bool toScreen,
                               const ViewWindow& window, int32_t options) {
  if (!regions_) return;
  try {
    bool xFlipped = false, yDown = false;
    gsGetSurfaceFlip(surface, xFlipped, yDown);
    gsSetDrawPen(surface, color_, 1, color_, 13, 2, 0);
    for (const auto& region : *regions_) {
      if (cancel) return;
      psDrawPolyGon(*region, surface, toScreen, 0, 0, RenderingState().viewSide, xFlipped, yDown, window.minX,
                    window.minY, window.maxX, window.maxY, static_cast<float>(options), 16777215, false);
    }
  } catch (...) {
  }
}

}  // namespace qsb
