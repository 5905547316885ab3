// Drawing drawings and their layers on a surface, and the text search under a point.
#include "boardlib/drawings/drawings.h"
#include "boardlib/rendering/pens.h"
#include "boardlib/rendering/tip_symbols.h"
#include "platform/ui/surface.h"

namespace qsb {

namespace {

constexpr int32_t kPrintGrey = 9408399;
constexpr int16_t kCopyPen = 13;

// The colour goes in as both palette arguments and the print grey always goes along; onScreen is
// what tells the two outputs apart.
int32_t OutputColor(int32_t color, bool onScreen) {
  return gfGetPaletteColor(color, color, kPrintGrey, onScreen);
}

}  // namespace

// Called by psDrawDrawing for each visible layer; visibility is the caller's test, the side is
// tested here. The test comes before the pen is set, so a layer of another side leaves the surface
// untouched.
void DrawingLayer::psDrawLayer(int16_t& cancel, platform::DrawingSurface& surface, int32_t viewSide,
                               bool onScreen, float minX, float minY, float maxX, float maxY,
                               qviFillStyle drawingFillStyle) {
  if (!gfDrawingSideShows(static_cast<int32_t>(side_), viewSide)) return;
  // A solid drawing makes its layers solid too, whatever their own style. With any other drawing
  // style the layer keeps its own fillStyle_.
  const qviFillStyle fill =
      drawingFillStyle != qviFillStyle::qvFillSolid ? fillStyle_ : qviFillStyle::qvFillSolid;
  const int32_t color = OutputColor(color_, onScreen);
  gsSetDrawPen(surface, color, static_cast<int32_t>(fill), color, kCopyPen, 1, 0);
  // DrawLines reports through a bool while the callers share an int16_t, so the flag goes in as a
  // copy. It comes back as 1 only if cancel was still 0; a value such as 5 set earlier is kept.
  bool stop = cancel != 0;
  g_.DrawLines(stop, surface, onScreen, color, minX, minY, maxX, maxY);
  if (stop && cancel == 0) cancel = 1;
  // The texts get the drawing's own flag, so a cancel raised while they draw stops the drawing.
  if (cancel == 0 && g_.texts)
    g_.texts->psDrawTextObjects(cancel, surface, onScreen, minX, minY, maxX, maxY, qviSides::qvAny);
}

// The side test covers the whole drawing: when it fails, the layers are not drawn either, even
// those whose own side would show.
void Drawing::psDrawDrawing(int16_t& cancel, platform::DrawingSurface& surface, int32_t viewSide,
                            bool onScreen, float minX, float minY, float maxX, float maxY) {
  if (!gfDrawingSideShows(static_cast<int32_t>(side_), viewSide)) return;
  const int32_t color = OutputColor(color_, onScreen);
  // Read before gsSetDrawPen changes it, so that the last call here can give the surface its
  // former fill style back.
  const platform::FillStyle savedFill = surface.FillStyle();
  gsSetDrawPen(surface, color, static_cast<int32_t>(fillStyle_), color, kCopyPen, 1, 0);
  bool stop = cancel != 0;
  g_.DrawLines(stop, surface, onScreen, color, minX, minY, maxX, maxY);
  if (stop && cancel == 0) cancel = 1;
  if (cancel != 0) return;
  if (g_.texts)
    g_.texts->psDrawTextObjects(cancel, surface, onScreen, minX, minY, maxX, maxY, qviSides::qvAny);
  if (cancel > 0) return;
  if (layers_) {
    for (const auto& layer : *layers_) {
      if (!layer->Visible()) continue;
      gsSetDrawPen(surface, color, static_cast<int32_t>(fillStyle_), color, kCopyPen, 1, 0);
      layer->psDrawLayer(cancel, surface, viewSide, onScreen, minX, minY, maxX, maxY, fillStyle_);
      if (cancel > 0) return;
    }
  }
  gsSetDrawPen(surface, color, static_cast<int32_t>(savedFill), color, kCopyPen, 1, 0);
}

// psDrawDrawing returns nothing, so the shared cancel flag is how a stop gets here; the drawings
// after that one are left out.
void Drawings::psDrawDrawings(int16_t& cancel, platform::DrawingSurface& surface, int32_t viewSide,
                              bool onScreen, float minX, float minY, float maxX, float maxY) {
  for (const auto& drawing : items_) {
    if (!drawing->Visible()) continue;
    drawing->psDrawDrawing(cancel, surface, viewSide, onScreen, minX, minY, maxX, maxY);
    if (cancel != 0) return;
  }
}

// Returns the index of the first matching text, or 0 for none. The drawing's own texts are
// searched before those of the layers, so they win where both lie under the point. hit is set only
// together with a positive result.
int32_t Drawing::pfFindDrawingTextAt(const platform::DrawingSurface& surface, float x, float y, float minX,
                                     float minY, float maxX, float maxY,
                                     std::shared_ptr<TextObject>& hit) const {
  auto search = [&](const qsb::TextObjects& texts) -> int32_t {
    for (const auto& t : texts) {
      if (!t->Visible()) continue;
      if (const int32_t index = t->pfFindTextIndexAt(surface, x, y, minX, minY, maxX, maxY); index > 0) {
        hit = t;
        return index;
      }
    }
    return 0;
  };
  if (g_.texts)
    if (const int32_t index = search(*g_.texts)) return index;
  if (layers_)
    for (const auto& layer : *layers_)
      if (layer->pfHasTextObjects())
        if (const int32_t index = search(*layer->pfGraphics().texts)) return index;
  return 0;
}

}  // namespace qsb
