// The overview control: drawing a picture, its products, boards and drawing objects.
#include <algorithm>
#include <cmath>

#include "boardlib/fixtures/plate.h"
#include "boardlib/geometry/line_array.h"
#include "boardlib/geometry/shape_tables.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/model_state.h"
#include "boardlib/model/product.h"
#include "boardlib/model/products.h"
#include "boardlib/model/system.h"
#include "boardlib/parts/parts.h"
#include "boardlib/rendering/draw_primitives.h"
#include "boardlib/rendering/element_outline.h"
#include "boardlib/rendering/in_view.h"
#include "boardlib/rendering/line_array_renderer.h"
#include "boardlib/rendering/pens.h"
#include "boardlib/rendering/vertex_paths.h"
#include "boardlib/shapes/drawing_objects.h"
#include "boardlib/shapes/gcpolygon.h"
#include "boardlib/shapes/gcpolygon_draw.h"
#include "boardlib/views/thumbnail.h"
#include "platform/ui/surface.h"

namespace qsb {

namespace {

// Paints the board model into one or two pictures and lays the view-port outline and the arrows
// over it. Redraw and PicturePaint both lead to psDrawPicture, which sets the scale, stores a
// padded view in bounds_, clears the surface and walks products, boards and drawing objects; the
// helpers below it read bounds_, so they rely on that step. The outline uses an inverting pen, so
// drawing the same box a second time removes it, and outline_ remembers which box that is. While
// painting_ is set, a request for a new outline is parked in pending_, and PicturePaint carries it
// out after the pass.
constexpr int32_t kBoardPen = 0xAFAFAF;
// Both greys have three equal bytes, so they look the same whether a colour is read as RGB or BGR.
// Part outlines are the lighter of the two.
constexpr int32_t kPartOutline = 0xDFDFDF;

// Runs a step of a drawing; a failing step is skipped and the drawing goes on.
template <class F>
void ThumbnailStep(F&& f) {
  // Whatever the step drew before it failed stays on the picture, and so do its pen settings. A
  // new step should therefore set the pen, width and mode it needs instead of counting on the step
  // before it.
  try {
    f();
  } catch (...) {
  }
}

}  // namespace

void ThumbNail::ClearPicture(int32_t index) { Surface(index).Cls(); }

void ThumbNail::Redraw() {
  // Connects to the model before drawing, so the stale mark cleared at the end belongs to the
  // System whose contents were just drawn.
  if (qsb::System* system = System()) psFollowModel(*system);
  psDrawPicture(1, pfSideOfPicture(1));
  // Picture 2 has a fixed side, the bottom; picture 1 takes its side from pfSideOfPicture, and in
  // single view it is the one picture drawn.
  if (!SingleView()) psDrawPicture(2, qviSides::qvBottom);
  model_.ClearStale();
}

void ThumbNail::psFollowModel(qsb::System& system) {
  // The handlers draw nothing, they just mark the overview stale, so a burst of model changes
  // costs no repaint. They capture this, so the connections must not outlive the control. Clearing
  // the model and adding or removing a board count in any case; other changes count if
  // ChangesPicture says they show in the overview.
  model_.Follow(system, [this](qsb::System& followed, platform::ConnectionList& links) {
    SystemSignals& sig = followed.Signals();
    auto stale = [this] { model_.MarkStale(); };
    links.Add(sig.Cleared.Connect(stale));
    links.Add(sig.BoardAdded.Connect([stale](CircuitBoard&) { stale(); }));
    links.Add(sig.BoardRemoved.Connect([stale](CircuitBoard&) { stale(); }));
    links.Add(sig.Changed.Connect([this](CircuitBoard*, ModelChange what) {
      if (ModelLinks::ChangesPicture(what)) model_.MarkStale();
    }));
  });
}

void ThumbNail::psDrawPicture(int32_t index, qviSides side) {
  // While this is off PicturePaint returns at once, so a paint request raised by the drawing
  // itself cannot start a second pass inside this one. The end of the pass puts AutoRedraw's
  // setting back.
  redrawOn_ = false;
  ThumbPicture& pic = picThumb(index);
  if (hideView_ || !pic.Visible) return;
  platform::DrawingSurface& s = *pic.surface;
  qsb::System* system = System();
  if (!system) {
    s.Cls();
    outline_.drawn = false;
    return;
  }
  try {
    painting_ = true;
    psApplyScale(index, side);
    // Raised after the scale is set, so the handler receives the new scale. painting_ is already
    // on: an outline requested from the handler is parked, and an arrow changed there is picked up
    // by the arrow loop below.
    if (events_.Paint)
      events_.Paint(static_cast<float>(s.ScaleLeft()), static_cast<float>(s.ScaleTop()),
                    static_cast<float>(s.ScaleWidth()), static_cast<float>(s.ScaleHeight()), side);
    float minX, minY, maxX, maxY;
    gsGetViewBounds(s, minX, minY, maxX, maxY);
    // Widens the view so that items just outside the edge are still drawn. The upper edge is moved
    // with the lower one already shifted, so the margins differ a little: 0 to 100 becomes -10 to
    // 111, since 110 / 10 is added at the top.
    minX -= (maxX - minX) / 10;
    minY -= (maxY - minY) / 10;
    maxX += (maxX - minX) / 10;
    maxY += (maxY - minY) / 10;
    bounds_ = {minX, maxX, minY, maxY};
    s.Cls();
    arrowDrawnThisPass_ = {false, false};
    const bool currentSide = side == EffectiveCurrentSide();
    // Cls has wiped the outline's pixels, so the flag must follow. Left set, the next
    // DrawViewPortOutline would try to erase a box that is gone and would paint it instead.
    if (currentSide) outline_.drawn = false;
    for (const auto& product : system->Products()) psDrawProduct(s, *product, side);
    if (system->pfHasDrawingObjects())
      for (const auto& object : system->DrawingObjects())
        ThumbnailStep([&] { psDrawDrawingObject(s, *object); });
    // Puts the outline back from its stored place, on top of the model. The check on drawn matters
    // because a second drawing of the same box would take it away again. With no stored size
    // psDrawPortOutline draws nothing.
    if (currentSide && !outline_.drawn)
      ThumbnailStep([&] { psDrawPortOutline(outline_.left, outline_.top, outline_.width, outline_.height, side); });
    for (int32_t i = 1; i <= 2; ++i) {
      ArrowEntry& a = arrows_[i - 1];
      if (!a.shown || arrowDrawnThisPass_[i - 1]) continue;
      if (a.side != side && a.side != qviSides::qvBoth && a.side != qviSides::qvAny) continue;
      gsDrawArrow(a, s, static_cast<int32_t>(backColor_));
      arrowDrawnThisPass_[i - 1] = true;
    }
    // Switched off before PaintDone, so an outline set by that handler is drawn directly and not
    // parked.
    painting_ = false;
    if (events_.PaintDone) events_.PaintDone();
  } catch (...) {
    painting_ = false;
  }
  redrawOn_ = autoRedraw_;
}

void ThumbNail::psDrawProduct(platform::DrawingSurface& s, Product& product, qviSides side) {
  if (product.Visible()) {
    ThumbnailStep([&] {
      // The boards do not depend on the product's own InView entry; psDrawBoard checks the entry
      // of the board instead.
      for (const auto& board : product.CircuitBoards()) ThumbnailStep([&] { psDrawBoard(s, *board, side); });
    });
    ThumbnailStep([&] {
      // A product without an InView entry loses its outline, drawing objects and plates here,
      // whereas a board without one is drawn in full.
      if (!product.InView() || !product.InView()->Visible(key_)) return;
      ThumbnailStep([&] {
        std::vector<float> X, Y;
        std::vector<int32_t> Pen;
        product.GetOutline(X, Y, Pen);
        psDrawLineRecords(s, X, Y, Pen, nullptr, kBoardPen, 1);
      });
      ThumbnailStep([&] {
        if (!product.pfHasDrawingObjects()) return;
        for (const auto& object : product.DrawingObjects())
          if (object->Visible()) ThumbnailStep([&] { psDrawDrawingObject(s, *object); });
      });
      ThumbnailStep([&] {
        for (const auto& plate : product.Plates()) {
          if (!plate->Visible() || !plate->pfHasOutline()) continue;
          ThumbnailStep([&] {
            s.SetDrawMode(platform::DrawMode::CopyPen);
            gsDrawPolyGonVertices(s, true, plate->Outline().Vertices(), 0, 0, s.ScaleWidth() < 0,
                                  s.ScaleHeight() > 0, false);
          });
        }
      });
    });
  }
  // Stands outside the Visible test: child products are drawn even when their parent is hidden,
  // and each decides for itself.
  if (product.pfHasProducts())
    for (const auto& child : product.Products()) ThumbnailStep([&] { psDrawProduct(s, *child, side); });
}

void ThumbNail::psDrawBoard(platform::DrawingSurface& s, CircuitBoard& board, qviSides side) {
  const auto view = board.InView();
  if (view && !view->Visible(key_)) return;
  // Skips a board that lies wholly outside the padded view. One that merely touches the edge is
  // skipped too, because the comparisons include equality.
  if (board.MinX() >= bounds_.maxX || board.MaxX() <= bounds_.minX || board.MinY() >= bounds_.maxY ||
      board.MaxY() <= bounds_.minY)
    return;
  s.SetDrawWidth(1);
  s.SetForeColor(kBoardPen);
  s.SetDrawMode(platform::DrawMode::CopyPen);
  // Parts come first so that the board's outline is drawn over them.
  if (partsFlag_ && (!view || view->ShowParts(key_))) {
    ThumbnailStep([&] {
      std::vector<float> X, Y;
      std::vector<int32_t> Pen, NetID;
      board.Parts()->GetOutlines(side, X, Y, Pen, NetID);
      psDrawLineRecords(s, X, Y, Pen, &NetID, kPartOutline, 1);
    });
  }
  // The outline comes from the first source that has one: a visible polygon with vertices, then
  // the line records of the outline layer, then a plain box around the board's extents.
  const auto polygon = board.pfOutlinePolygon();
  if (polygon && polygon->Visible() && polygon->VertexCount() >= 1) {
    psDrawPolyGon(*polygon, s, true, 0, 0, side, s.ScaleWidth() < 0, s.ScaleHeight() > 0, bounds_.minX,
                  bounds_.minY, bounds_.maxX, bounds_.maxY, 1, static_cast<int32_t>(backColor_), false);
    return;
  }
  const int32_t color = view ? view->OutlineColor(key_, side) : 0;
  std::vector<float> X, Y;
  std::vector<int32_t> Pen, NetID;
  if (auto outline = board.Layers()->Outline()) outline->GetArray(X, Y, Pen, NetID);
  // The size is made signed before 1 is taken off, so an empty list gives -1 and not a huge
  // unsigned number. No record or a single one makes no line, so the box is drawn; two records are
  // enough for the layer outline.
  if (static_cast<int32_t>(X.size()) - 1 < 1) {
    s.SetDrawWidth(1);
    s.SetFillStyle(platform::FillStyle::Transparent);
    s.Box(board.MinX(), board.MinY(), board.MaxX(), board.MaxY(), false, color);
    return;
  }
  psDrawLineRecords(s, X, Y, Pen, &NetID, color, 2);
}

void ThumbNail::psDrawLineRecords(platform::DrawingSurface& s, const std::vector<float>& X,
                                  const std::vector<float>& Y, const std::vector<int32_t>& Pen,
                                  const std::vector<int32_t>* NetID, int32_t color, int32_t width) {
  s.SetDrawMode(platform::DrawMode::CopyPen);
  s.SetForeColor(color);
  s.SetDrawWidth(std::max(1, width));
  // The shortest list sets the count, so lists of unequal length are not read past their end.
  // NetID may be absent or shorter, and its gaps become 0.
  const size_t n = std::min({X.size(), Y.size(), Pen.size()});
  if (static_cast<int64_t>(n) - 1 < 1) return;
  LineArray records(n);
  for (size_t i = 0; i < n; ++i) {
    records[i].X = X[i];
    records[i].Y = Y[i];
    records[i].Pen = Pen[i];
    records[i].NetID = NetID && i < NetID->size() ? (*NetID)[i] : 0;
  }
  static const ShapeTables kNoTables;
  LineArrayStyle style;
  style.minX = bounds_.minX, style.minY = bounds_.minY, style.maxX = bounds_.maxX, style.maxY = bounds_.maxY;
  style.lineColor = style.fillColor = style.flashColor = style.flashFillColor = color;
  // The overview's line records are drawn without pumping messages; pumping is on again after.
  struct PumpOff {
    // Being a destructor, the reset also runs when gsDrawLineArray throws. It sets the flag to
    // true whatever it was before, so a caller that had turned it off finds it on afterwards.
    PumpOff() { ModelRootState().yieldWhileDrawing = false; }
    ~PumpOff() { ModelRootState().yieldWhileDrawing = true; }
  } pumpOff;
  bool cancel = false;
  gsDrawLineArray(cancel, s, true, records, {}, kNoTables, style);
}

void ThumbNail::psDrawDrawingObject(platform::DrawingSurface& s, DrawingObject& object) {
  s.SetDrawWidth(1);
  s.SetFillStyle(platform::FillStyle::Transparent);
  s.SetDrawMode(platform::DrawMode::CopyPen);
  bool xMirrored = false, yDown = false;
  gsGetSurfaceFlip(s, xMirrored, yDown);
  // Elements are numbered from 1. Those that are not outlines or are hidden are passed over.
  for (int32_t i = 1; i <= object.ElementCount(); ++i) {
    if (!object.ElementIsOutline(i) || !object.ElementVisible(i)) continue;
    if (object.ElementColor(i) != s.ForeColor()) s.SetForeColor(object.ElementColor(i));
    gsDrawElementOutline(s, xMirrored, yDown, object.ElementShape(i), object.XStart(i), object.YStart(i),
                         object.XEnd(i), object.YEnd(i), object.Radius(i), 1, bounds_.minX, bounds_.minY,
                         bounds_.maxX, bounds_.maxY);
  }
}

// ---------------------------------------------------------------- view-port outline

void ThumbNail::psDrawPortOutline(float Left, float Top, float Width, float Height, qviSides Side) {
  if (!System()) return;
  // An empty size draws nothing and keeps the stored place. DrawViewPortOutline erases the old box
  // first, so a call with width 0 amounts to removing the outline.
  if (Width == 0 || Height == 0) {
    outline_.drawn = false;
    return;
  }
  int32_t index = 1;
  if (!SingleView()) {
    if (Side != qviSides::qvTop && Side != qviSides::qvBottom) return;  // leaves the outline as it was
    index = Side == qviSides::qvBottom ? 2 : 1;
  }
  platform::DrawingSurface& s = Surface(index);
  s.SetDrawWidth(std::max(1, outlineWidth_));
  s.SetFillStyle(platform::FillStyle::Transparent);
  s.SetForeColor(outlineColor_);
  // Both modes undo themselves when repeated, and the choice lets the outline show in its own
  // colour on the background. On white with colour 0x0000FF, XOR gives 0xFFFF00 and its inverse is
  // 0x0000FF again; on black, plain XOR already gives the colour.
  s.SetDrawMode(backColor_ == qviBackColor::qvBCBlack ? platform::DrawMode::XorPen
                                                      : platform::DrawMode::NotXorPen);
  if (!hideView_) s.Box(Left, Top, Left + Width, Top + Height, false);
  outline_.left = Left, outline_.top = Top, outline_.width = Width, outline_.height = Height;
  // Width and Height may be negative on a mirrored or upward scale, so the edges are sorted for
  // the pointer test. Top 8 with height -6 gives hoverBottom 2 and hoverTop 8.
  outline_.hoverLeft = std::min(Left, Left + Width);
  outline_.hoverRight = std::max(Left, Left + Width);
  outline_.hoverBottom = std::min(Top, Top + Height);
  outline_.hoverTop = std::max(Top, Top + Height);
  outline_.drawn = true;
}

void ThumbNail::DrawViewPortOutline(float Left, float Top, float Width, float Height, qviSides Side) {
  if (painting_) {
    pending_ = {Left, Top, Width, Height, Side, true};
    return;
  }
  pending_.pending = false;
  SetPointer(1, 0);
  SetPointer(2, 0);
  if (!System()) {
    ClearPicture(1);
    ClearPicture(2);
    outline_.drawn = false;
    return;
  }
  try {
    if (!SingleView() || Side == EffectiveCurrentSide()) {
      // Erases the old box, which needs its stored place and the old current side, so this must
      // come before currentSide_ changes.
      if (outline_.drawn)
        psDrawPortOutline(outline_.left, outline_.top, outline_.width, outline_.height,
                          EffectiveCurrentSide());
      psDrawPortOutline(Left, Top, Width, Height, Side);
      currentSide_ = Side;
    } else {
      // The single picture has to switch sides, so the whole picture is painted again. Side and
      // outline are stored first because psDrawPicture reads them to draw the new box.
      currentSide_ = Side;
      outline_.left = Left, outline_.top = Top, outline_.width = Width, outline_.height = Height;
      outline_.drawn = false;
      if (!hideView_) psDrawPicture(1, EffectiveCurrentSide());
    }
  } catch (...) {
  }
}

void ThumbNail::ClearViewPortOutline() {
  if (outline_.drawn)
    psDrawPortOutline(outline_.left, outline_.top, outline_.width, outline_.height, EffectiveCurrentSide());
  // Must follow the erasing call, which marks the outline as drawn again. The zeroed size also
  // keeps the next paint from bringing it back.
  outline_ = Outline{};
}

void ThumbNail::PicturePaint(int32_t index) {
  if (!redrawOn_) return;
  try {
    painting_ = true;
    psDrawPicture(index, pfSideOfPicture(index));
    // Has to be off before the parked outline is replayed, or DrawViewPortOutline would just park
    // it again.
    painting_ = false;
    if (pending_.pending) {
      const PendingOutline p = pending_;
      DrawViewPortOutline(p.left, p.top, p.width, p.height, p.side);
    }
  } catch (...) {
    painting_ = false;
  }
}

}  // namespace qsb
