// The stack's drawing: the order of the layers for a side, the passes each gets, the outline
// and highlight colours; and the stack's part of composite-net highlighting.
#include <cstdint>
#include <string>

#include "boardlib/core/library_state.h"
#include "boardlib/drawings/text_objects.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/nets/nets.h"
#include "boardlib/rendering/draw_pass.h"
#include "boardlib/rendering/in_view.h"
#include "boardlib/rendering/render_state.h"
#include "boardlib/shapes/drawing_objects.h"

namespace qsb {
namespace {

bool IsOuter(const Layer& layer) {
  return layer.Surface() == qviSides::qvTop || layer.Surface() == qviSides::qvBottom;
}
bool IsTrace(const Layer& layer) { return layer.LayerType() == qviLayerTypes::qvLTTrace; }
// Layers that carry a composite net's highlight.
bool CarriesHighlight(const Layer& layer) {
  // Trace layers qualify whatever their polarity, power and ground planes only when positive, so a
  // negative plane is never marked. psDrawLayers, psHighlightNetOnLayers and
  // psClearNetHighlightOnLayers all ask this one test; if they differed, a layer could be marked
  // and then neither drawn nor cleared.
  const auto type = layer.LayerType();
  if (type == qviLayerTypes::qvLTTrace) return true;
  return (type == qviLayerTypes::qvLTPower || type == qviLayerTypes::qvLTGround) && layer.PosPolarity();
}
int32_t LayersViewColor(size_t entry) {
  // An entry past the end of the table gives colour 0 instead of reading outside it: with ten
  // colours loaded, entry 9 is the last real one and entry 10 gives 0.
  const auto& table = RenderingState().highlightColors;
  return entry < table.size() ? table[entry].Screen : 0;
}

// Draws the layer's drawing objects (of every side) with the request's window and option.
void DrawLayerObjects(Layer& layer, const LayersDrawRequest& r, bool& cancel) {
  if (!layer.pfHasDrawingObjects()) return;
  DrawPass pass;
  pass.viewKey = r.ViewKey;
  pass.surface = r.Surface;
  pass.toScreen = r.ToScreen;
  pass.side = qviSides::qvAny;
  pass.window = r.Window;
  pass.settings.options = r.ViewOption;
  pass.settings.backColor = r.BackColor;
  // The callee reports an abort through an int16_t, so cancel is copied in and carried back out.
  // The way back can only raise cancel, never lower it.
  int16_t abort = cancel ? 1 : 0;
  layer.DrawingObjects()->psDrawDrawingObjects(pass, abort);
  if (abort) cancel = true;
}

// Pass 0 of the outline layer in the view's outline colour; the stored colour is put back.
void DrawOutlinePass(Layer& layer, CircuitBoard* board, bool& cancel, const std::string& viewKey,
                     platform::DrawingSurface& surface, bool toScreen, qviSides side,
                     const ViewWindow& window, const LayerShowFlags& show, int32_t backColor) {
  if (!layer.Visible(side)) return;
  // The outline colour belongs to the view and side, not to the layer, so the layer carries it
  // just for this pass. With no board the pass runs in the stored colour and the last step writes
  // the same value back.
  const int32_t kept = layer.pfGetLayerColor();
  if (board) layer.psSetLayerColor(board->InView()->OutlineColor(viewKey, side));
  layer.psDrawLayer(cancel, 0, surface, toScreen, window, show, backColor, 0);
  layer.psSetLayerColor(kept);
}

// Runs one step of a layer's drawing; a failing step is passed over and the drawing goes on
// with the next one.
template <class Step>
void Guarded(Step&& step) {
  // Steps capture cancel by reference, so a cancel raised before the exception still counts. That
  // is why psDrawLayers tests cancel after its guarded steps and not inside them.
  try {
    step();
  } catch (...) {
  }
}

}  // namespace

// The request also carries results back: ViewSideHasTrace, OuterTraceVisible and
// PadsDrawnOnViewSide are only ever raised here, so a flag already set on entry stays set. Each
// layer goes through artwork, pads, objects, texts and regions, then highlights and shorts, then
// the editor pass, and later steps are drawn over earlier ones.
void Layers::psDrawLayers(LayersDrawRequest& r, bool& cancel) {
  if (cancel || r.Surface == nullptr) return;
  platform::DrawingSurface& surface = *r.Surface;
  // The walks below go by position, so the stack must be in order first; pfAddLayerSingle clears
  // sorted_ when it inserts a layer.
  if (!sorted_) psSortLayersByStack();
  const int32_t count = Count();
  CircuitBoard* board = owner_;
  const bool objectsOnly = RenderingState().drawingObjectsChanged;
  const bool redraw = RenderingState().highlightRedraw;
  // Without a board the view counts as 0, which passes both artwork limits below (under 3 for silk
  // screen, under 2 for fabrication).
  const auto boardView = board ? static_cast<int32_t>(board->View()) : 0;

  // Stays true when there is no board or the nets cannot be read; highlights then show on hidden
  // layers as well.
  bool allLayers = true;
  if (board) {
    try {
      auto nets = board->Nets();
      nets->psCopyNetColorTable(RenderingState().netDrawColors);
      nets->psCopyNetVisibleTable(RenderingState().netDrawVisible);
      allLayers = nets->View() == qviNetsView::qvNetsHighlightNetAllLayers;
    } catch (...) {
      allLayers = true;
    }
  }
  // An empty table gets one entry, colour 0 and visible, so that index 0 exists in both tables
  // while layers are drawn.
  if (RenderingState().netDrawColors.empty()) RenderingState().netDrawColors.assign(1, 0);
  if (RenderingState().netDrawVisible.empty()) RenderingState().netDrawVisible.assign(1, true);

  // The first walk takes the graphic layers and the second all the others, so graphics are drawn
  // before any other layer, wherever they stand in the stack.
  for (int walk = 0; walk < 2; ++walk) {
    for (int32_t i = 0; i < count; ++i) {
      if (cancel) return;
      // Positions count from 1. With four layers the top side draws 4, 3, 2, 1, so position 1
      // comes last and ends uppermost; any other side draws 1, 2, 3, 4.
      const int32_t position = r.Side == qviSides::qvTop ? count - i : i + 1;
      const auto layer = Item(position);
      if (!layer) continue;
      const bool graphic = layer->LayerType() == qviLayerTypes::qvLTGRAPHIC;
      if ((walk == 0) != graphic) continue;
      try {
        const bool hasEditor = layer->pfHasEditor();
        const bool visible = layer->Visible(r.Side);
        const bool outerTrace = IsTrace(*layer) && IsOuter(*layer);
        bool toHighlights = false;
        // In this mode a layer gets its drawing objects without the visibility test, and
        // toHighlights stays false, so highlights and shorts are skipped. The editor pass at the
        // end can still run.
        if (objectsOnly) {
          Guarded([&] { DrawLayerObjects(*layer, r, cancel); });
        } else {
          // Raised for a hidden trace layer too, and only for the viewed side; OuterTraceVisible
          // below needs a visible layer but takes either outer side.
          if (outerTrace && layer->Surface() == r.Side) r.ViewSideHasTrace = true;
          const auto type = layer->LayerType();
          if (type != qviLayerTypes::qvLTOutline) {
            // Set before the visibility test, because a hidden layer may still have to show its
            // highlight when allLayers is true.
            toHighlights = true;
            if (visible) {
              if (outerTrace) r.OuterTraceVisible = true;
              // NoTraces opens this branch even without DrawAll: the trace artwork is then left
              // out, but the pads pass still runs.
              if ((r.DrawAll || r.NoTraces) && !r.HighlightOnly) {
                bool artwork = true;
                if (type == qviLayerTypes::qvLTSilkScreen)
                  artwork = boardView < 3;
                else if (type == qviLayerTypes::qvLTFabrication)
                  artwork = boardView < 2;
                else if (type == qviLayerTypes::qvLTTrace)
                  artwork = r.Show.traces && !r.NoTraces;
                if (artwork)
                  Guarded([&] {
                    layer->psDrawLayer(cancel, 0, surface, r.ToScreen, r.Window, r.Show, r.BackColor, 0);
                  });
                if (cancel) return;
                // Pads do not depend on artwork, so a layer whose artwork is held back by the
                // board view still shows its pads.
                if (r.Show.pads) {
                  Guarded([&] {
                    layer->psDrawLayer(cancel, 1, surface, r.ToScreen, r.Window, r.Show, r.BackColor, 0);
                  });
                  if (type == qviLayerTypes::qvLTTrace && layer->Surface() == r.Side)
                    r.PadsDrawnOnViewSide = true;
                  if (cancel) return;
                }
              }
              Guarded([&] { DrawLayerObjects(*layer, r, cancel); });
              if (r.DrawAll)
                Guarded([&] {
                  int16_t abort = cancel ? 1 : 0;
                  layer->TextObjects()->psDrawTextObjects(abort, surface, r.ToScreen, r.Window.minX,
                                                          r.Window.minY, r.Window.maxX, r.Window.maxY,
                                                          r.Side);
                  if (abort) cancel = true;
                });
              Guarded(
                  [&] { layer->psDrawLayerRegions(cancel, surface, r.ToScreen, r.Window, r.ViewOption); });
            }
          } else if (!r.NoOutlineLayer) {
            Guarded([&] {
              DrawOutlinePass(*layer, board, cancel, r.ViewKey, surface, r.ToScreen, r.Side, r.Window, r.Show,
                              r.BackColor);
            });
            if (cancel) return;
          }
        }
        if (toHighlights && CarriesHighlight(*layer)) {
          const bool shown = visible;
          // A layer shows the highlight when it was built or a redraw is asked for, and when it is
          // visible or allLayers holds. A visible layer takes colour entry 1, a hidden one entry
          // 10; the second highlight below uses 2 and 14 in the same way.
          if ((layer->pfNet1HighlightBuilt() || redraw) && (shown || allLayers)) {
            Guarded([&] {
              layer->psDrawLayer(cancel, 2, surface, r.ToScreen, r.Window, r.Show, r.BackColor,
                                 LayersViewColor(shown ? 1 : 10));
            });
            if (cancel) return;
          }
          if ((layer->pfNet2HighlightBuilt() || redraw) && (shown || allLayers)) {
            Guarded([&] {
              layer->psDrawLayer(cancel, 3, surface, r.ToScreen, r.Window, r.Show, r.BackColor,
                                 LayersViewColor(shown ? 2 : 14));
            });
            if (cancel) return;
          }
          if (outerTrace && visible && layer->pfGetShortsFound() > 0) {
            if (cancel) return;
            Guarded([&] {
              layer->psDrawShorts(surface, r.Window.minX, r.Window.minY, r.Window.maxX, r.Window.maxY);
            });
          }
        }
        if (cancel) return;
        if (visible && hasEditor)
          Guarded([&] {
            layer->psDrawLayer(cancel, 5, surface, r.ToScreen, r.Window, r.Show, r.BackColor,
                               LayersViewColor(2));
          });
      } catch (...) {
        // A layer whose own state cannot be read is passed over.
      }
    }
  }
}

void Layers::psDrawOutlineLayer(bool& cancel, const std::string& viewKey, platform::DrawingSurface& surface,
                                bool toScreen, qviSides side, const ViewWindow& window, int32_t backColor) {
  // Only position 1 is looked at and the stack is not sorted here; if another type of layer stands
  // there, nothing is drawn.
  if (cancel || Count() == 0) return;
  const auto first = Item(1);
  if (!first || first->LayerType() != qviLayerTypes::qvLTOutline) return;
  try {
    DrawOutlinePass(*first, owner_, cancel, viewKey, surface, toScreen, side, window,
                    LayerShowFlags{true, true, false}, backColor);
  } catch (...) {
  }
}

void Layers::psHighlightNetOnLayers(int32_t k, const std::vector<int32_t>& netIDs, bool padsOnly,
                                    bool sumLength) {
  if (k != 1 && k != 2) return;
  // The total is reset even when sumLength is false, so it then reads 0 and not the length of an
  // earlier net.
  netTraceLength_[k - 1] = 0;
  for (const auto& layer : *this) {
    if (!layer->Loaded() || !CarriesHighlight(*layer)) continue;
    // The layer must be marked before its length is read below. With k = 2 and layers giving 12.5
    // and 7.5, netTraceLength_[1] ends at 20.
    layer->psHighlightNetOnLayer(k, netIDs, padsOnly);
    if (sumLength)
      netTraceLength_[k - 1] += k == 1 ? layer->pfGetHighlightLength1() : layer->pfGetHighlightLength2();
  }
}

void Layers::psClearNetHighlightOnLayers(int32_t k) {
  if (k != 1 && k != 2) return;
  // Every layer the highlight marks is cleared, the positive power and ground planes too.
  for (const auto& layer : *this)
    if (layer->Loaded() && CarriesHighlight(*layer)) layer->psClearNetHighlight(k);
}

}  // namespace qsb
