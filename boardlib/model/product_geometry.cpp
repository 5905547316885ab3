// A product's place on the panel and what it measures: moving and turning everything it owns,
// its extents and drag box, its panel outline and shape tables by shape code, and the mouse
// press on a product.
#include <algorithm>
#include <cmath>

#include "boardlib/core/library_state.h"
#include "boardlib/drawings/drawings.h"
#include "boardlib/drawings/text_objects.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/fixtures/fixture_draw.h"
#include "boardlib/fixtures/fixtures.h"
#include "boardlib/fixtures/plate.h"
#include "boardlib/gencam/gencam_polygon_tables.h"
#include "boardlib/gencam/gencam_shape_tables.h"
#include "boardlib/layers/line_transforms.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/gathered_extents.h"
#include "boardlib/model/model_state.h"
#include "boardlib/model/net_highlight.h"
#include "boardlib/model/product.h"
#include "boardlib/model/products.h"
#include "boardlib/model/system.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "boardlib/rendering/draw_pass.h"
#include "boardlib/rendering/in_view.h"
#include "boardlib/rendering/line_array_renderer.h"
#include "boardlib/shapes/drawing_objects.h"
#include "platform/ui/surface.h"

namespace qsb {

namespace {

void UpdateProductSystemExtents() {
  if (System* system = System::Current()) system->pfUpdateExtents();
}

// Only these four exact values count. 360 and -90 are not treated as quarter turns, although they
// describe the same directions.
bool IsQuarterTurn(int32_t angle) { return angle == 0 || angle == 90 || angle == 180 || angle == 270; }

}  // namespace

// ---------------------------------------------------------------- Extents

bool Product::pfUpdateProductExtents() {
  // The box starts inside out, so the first real coordinate replaces both limits. If nothing
  // contributes, it reaches gfKeepGatheredExtents with its minimum still above its maximum.
  float minX = 1000000, minY = 1000000, maxX = -1000000, maxY = -1000000;
  if (boards_) boards_->psWidenExtents(minX, minY, maxX, maxY);
  if (drawingObjects_) {
    // The objects' own extents are recalculated first, because the next call adds them to the box.
    drawingObjects_->psRecalcDrawingObjectsExtents();
    drawingObjects_->psGrowDrawingObjectsExtents(minX, minY, maxX, maxY);
  }
  if (plates_) {
    bool found = false;
    for (const auto& plate : *plates_) plate->psAddPlateExtents(minX, minY, maxX, maxY, found);
  }
  if (drawings_) drawings_->psExtendExtents(minX, minY, maxX, maxY);
  float largestPad = 0;
  // This call takes each maximum before its minimum, unlike the calls above. Swapped arguments
  // would still compile, since all four are floats.
  gsGetLineArrayExtents(nullptr, outline_, maxX, minX, maxY, minY, largestPad, false);
  extentsStale_ = false;
  return gfKeepGatheredExtents(minX, minY, maxX, maxY, minX_, minY_, maxX_, maxY_);
}

bool Product::pfProductExtentsStale() const {
  // The flag alone does not decide: changed drawing objects or nested products also make the
  // stored box stale, without anyone calling psSetProductExtentsStale.
  return extentsStale_ || (drawingObjects_ && drawingObjects_->pfDrawingObjectsExtentsChanged()) ||
         (products_ && products_->pfProductsChanged());
}

void Product::psSetProductExtentsStale(bool flag) {
  extentsStale_ = flag;
  if (System* system = System::Current()) system->psSetExtentsChanged(true);
}

float Product::MinX() {
  // Reading one side can rebuild all four. The other three getters work the same way, so a caller
  // need not refresh the box first.
  if (pfProductExtentsStale()) pfUpdateProductExtents();
  return minX_;
}
float Product::MaxX() {
  if (pfProductExtentsStale()) pfUpdateProductExtents();
  return maxX_;
}
float Product::MinY() {
  if (pfProductExtentsStale()) pfUpdateProductExtents();
  return minY_;
}
float Product::MaxY() {
  if (pfProductExtentsStale()) pfUpdateProductExtents();
  return maxY_;
}

bool Product::pfPointInProduct(float x, float y) const {
  // Edges count as inside. The test uses the stored box as it is, without the refresh that the
  // getters make.
  return x >= minX_ && x <= maxX_ && y >= minY_ && y <= maxY_;
}

bool Product::pfFindProductElementAt(float& X, float& Y, qviDrawingShapes shape) {
  // Searches the product's own drawing objects, then the drawings, then the plates. The first hit
  // ends the search, so this order decides between overlapping elements.
  if (drawingObjects_ && drawingObjects_->pfFindElementAt(X, Y, shape)) return true;
  // Every drawing's records, shown or not, whatever the shape asked for (an arc shows in the hit
  // record).
  if (drawings_)
    for (const auto& drawing : *drawings_)
      if (drawing && drawing->pfFindDrawingSnapPoint(X, Y)) return true;
  if (plates_)
    for (const auto& plate : Plates())
      if (plate->pfHasDrawingObjects() && plate->DrawingObjects().pfFindElementAt(X, Y, shape)) return true;
  return false;
}

void Product::SetDrag(bool value) {
  DragState& drag = ModelRootState().drag;
  // Read through the getters, so a stale box is rebuilt before it is measured. A box from (1, 2)
  // to (5, 4) gives width 4, height 2 and centre (3, 3).
  const float minX = MinX(), maxX = MaxX(), minY = MinY(), maxY = MaxY();
  drag.width = std::fabs(maxX - minX);
  drag.height = std::fabs(maxY - minY);
  drag.centreX = (minX + maxX) / 2;
  drag.centreY = (minY + maxY) / 2;
  drag.offsetX = 0;
  drag.offsetY = 0;
  // True arms the views' object drag: the next press drags a box of this size.
  if (value) drag.inProgress = drag.objectDrag = true;
}

void Product::GetOutline(std::vector<float>& X, std::vector<float>& Y, std::vector<int32_t>& Pen) const {
  // With fewer than two records the caller's vectors are left untouched, not emptied.
  if (outline_.size() < 2) return;
  X.clear();
  Y.clear();
  Pen.clear();
  for (const auto& r : outline_) {
    // Only draw and move records are passed on; other pen values would mean nothing as plain
    // points.
    if (r.Pen != pen::kDraw && r.Pen != pen::kMove) continue;
    X.push_back(r.X);
    Y.push_back(r.Y);
    Pen.push_back(r.Pen);
  }
  // If the filter removed every record, one zero point is returned, so the three vectors are
  // equally long and never empty from here.
  if (X.empty()) {
    X.assign(1, 0.0f);
    Y.assign(1, 0.0f);
    Pen.assign(1, 0);
  }
}

// ---------------------------------------------------------------- Placement

int32_t Product::Rotation(int32_t Axis) const {
  // Axis 0 is another way to ask for axis 3, the turn in the plane. An axis outside 1 to 3 gives
  // 0.
  int32_t axis = Axis == 0 ? 3 : Axis;
  return axis >= 1 && axis <= 3 ? rotation_[axis - 1] : 0;
}

void Product::SetRotation(int32_t Axis, int32_t value) {
  const int32_t axis = Axis == 0 ? 3 : Axis;
  if (axis == 1 || axis == 2) {
    // Stored only; the contents are not turned over.
    if ((value == 0 || value == 180) && value != rotation_[axis - 1]) rotation_[axis - 1] = value;
  } else if (axis == 3) {
    // Only this axis changes the geometry. The current angle is passed along because the turn is
    // worked out from the difference.
    psRotateProductTo(rotation_[2], value);
  }
  // The extents are gathered even when the value was refused or unchanged.
  pfUpdateProductExtents();
  UpdateProductSystemExtents();
}

void Product::psRotateProductTo(int32_t fromAngle, int32_t toAngle) {
  // The quarter turns below go about the origin and carry the datum with them, so its position is
  // saved to bring the product back.
  const float keptX = xDatum_, keptY = yDatum_;
  int32_t turns = 0;
  // The double remainder keeps the count between 0 and 3 for negative differences: 270 to 0 gives
  // -3, then 1. If either angle is not a quarter turn the count is 0, and only the stored angle
  // changes.
  if (IsQuarterTurn(fromAngle) && IsQuarterTurn(toAngle)) turns = (((toAngle - fromAngle) / 90) % 4 + 4) % 4;
  // A swap followed by a mirror makes one quarter turn anticlockwise with Y upwards: (3, 1)
  // becomes (1, 3) and then (-1, 3). In the other order it would turn clockwise.
  for (int32_t i = 0; i < turns; ++i) {
    psSwapProductXY();
    psMirrorProductLeftToRight();
  }
  // Puts the datum back where it was, so the product turns about its datum. In the example above
  // it went from (3, 1) to (-1, 3), and the move is (4, -2).
  Move(keptX - xDatum_, keptY - yDatum_);
  rotation_[2] = toAngle;
}

void Product::Move(float DeltaX, float DeltaY) {
  // Offset and datum take the same step. The offset adds up the moves, while the datum is also
  // changed by swaps and mirrors.
  offset_[0] += DeltaX;
  xDatum_ += DeltaX;
  offset_[1] += DeltaY;
  yDatum_ += DeltaY;
  if (boards_) boards_->Move(DeltaX, DeltaY);
  psMoveDrawingObjects(DrawingObjects(), DeltaX, DeltaY);
  if (drawings_)
    for (const auto& drawing : *drawings_) drawing->Move(DeltaX, DeltaY);
  if (fixtures_) fixtures_->psMoveFixtures(DeltaX, DeltaY);
  if (plates_)
    for (const auto& plate : *plates_) {
      // Plates move one axis at a time, 1 for X and 2 for Y, and an axis without movement is
      // skipped.
      if (DeltaX != 0.0f) plate->psMovePlateAxis(DeltaX, 1, false);
      if (DeltaY != 0.0f) plate->psMovePlateAxis(DeltaY, 2, false);
    }
  // The product's box is renewed before the system's update is asked for.
  pfUpdateProductExtents();
  UpdateProductSystemExtents();
}

void Product::psSwapProductXY() {
  // Exchanging the coordinates of a box is exact, so the stored extents are swapped directly
  // instead of being gathered again.
  std::swap(minX_, minY_);
  std::swap(maxX_, maxY_);
  std::swap(xDatum_, yDatum_);
  if (boards_)
    for (const auto& board : *boards_) board->psSwapBoardXY();
  float minX = 0, minY = 0, maxX = 0, maxY = 0;
  // The limits this call returns are dropped, since the product's extents have already been
  // swapped above.
  gsSwapLineArrayXY(outline_, minX, minY, maxX, maxY);
  // The three table loops start at 1 and leave slot 0 alone.
  for (size_t i = 1; i < tables_.Primitives1.size(); ++i) gsSwapPrimitives1XY(tables_.Primitives1[i]);
  for (size_t i = 1; i < tables_.Primitives2.size(); ++i) gsSwapPrimitives2XY(tables_.Primitives2[i]);
  for (size_t i = 1; i < tables_.PolyDefs.size(); ++i) gsSwapPolyDefXY(tables_.PolyDefs[i]);
  if (textObjects_) psSwapTextObjectsXY(*textObjects_, 0.0f, 0.0f);
  if (fixtures_) fixtures_->psSwapFixturesXY(0.0f, 0.0f);
  if (drawingObjects_) psSwapDrawingObjectsXY(*drawingObjects_, 0.0f, 0.0f);
  if (drawings_)
    for (const auto& drawing : *drawings_) drawing->psSwapDrawingXY();
  if (plates_)
    for (const auto& plate : *plates_) plate->psSwapPlateXY();
}

void Product::psMirrorProductLeftToRight() {
  // Negation reverses the order of the limits: 2 to 5 becomes -2 and -5. Taking min and max again
  // gives -5 to -2.
  const float a = -minX_, b = -maxX_;
  minX_ = std::min(a, b);
  maxX_ = std::max(a, b);
  xDatum_ = -xDatum_;
  if (boards_)
    for (const auto& board : *boards_) board->psMirrorBoardLeftToRight(false);
  float minX = 0, maxX = 0;
  gsMirrorLineArrayLeftToRight(outline_, minX, maxX, false);
  // The mirror line is x = 0 here and in the calls below, matching the negated datum. Another line
  // would pull the contents apart from it.
  if (textObjects_) psMirrorTextObjectsLeftToRight(*textObjects_, 0.0f);
  if (fixtures_) fixtures_->psMirrorFixturesX(0.0f);
  if (drawingObjects_) psMirrorDrawingObjectsLeftToRight(*drawingObjects_, 0.0f);
  if (drawings_)
    for (const auto& drawing : *drawings_) drawing->psMirrorDrawingLeftToRight();
  if (plates_)
    for (const auto& plate : *plates_) plate->psMirrorPlateLeftToRight();
}

// ---------------------------------------------------------------- Panel shape tables

void Product::pfGetProductShapeParams(int32_t code, BoardShapeParams& params) const {
  // The board's lookup, except that a panel shape gives the entry's own height (a hexagon or an
  // octagon too) and only a line definition gives a centre.
  const float xOffset = params.XOffset, yOffset = params.YOffset;
  // The lookup may overwrite the centre, so the caller's offsets were saved before it.
  if (gfGetTableShapeParams(tables_, code, params)) {
    const ShapeCodeEntry at = tables_.Describe(code);
    if (!at.Held) return;
    if (at.Table == ShapeTable::Primitives1) {
      params.Height = tables_.Primitives1[static_cast<size_t>(at.Index)].D2;
    } else if (at.Table == ShapeTable::Primitives2 || at.Table == ShapeTable::PolyDefs) {
      // These tables must not supply a centre for a panel shape, so the caller's values are put
      // back.
      params.XOffset = xOffset;
      params.YOffset = yOffset;
    }
    return;
  }
  // Complex primitives carry no size of their own here; a code past their table is the small
  // circle every other range gives.
  const int64_t index = int64_t(code) - shapecode::kComplexPrimitives;
  // The difference is taken in 64 bits, so a very low code cannot overflow. A code inside the
  // table leaves the parameters as they are.
  if (index < 0 || index >= static_cast<int64_t>(tables_.ComplexPrimitives.size())) {
    params.Shape = qviShapesTypes::qvSTCircle;
    params.Width = params.Height = 0.002f;
  }
}

int32_t Product::pfGetOrAddProductShape(int32_t definition, int32_t tableKind, float rotation,
                                        int32_t mirror) {
  // The table kind picks the copy routine. Kinds 3 and 5 are copied without rotation or mirror, so
  // those arguments have no effect on them. An unknown kind gives 0.
  switch (tableKind) {
    case 1: return gfCopyPrimitives1(tables_.Primitives1, definition, rotation, mirror);
    case 2: return gfCopyPrimitives2(tables_.Primitives2, definition, rotation, mirror);
    case 3: return gfCopyPrimitives3(tables_.Primitives3, definition);
    case 4: return gfCopyPolyDef(tables_.PolyDefs, definition, rotation, mirror);
    case 5: return gfCopyBarrel(tables_.Barrels, definition);
    default: return 0;
  }
}

// ---------------------------------------------------------------- Drawing and the mouse

void Product::psDrawProduct(const DrawPass& pass, int16_t& cancel) {
  // The drawing order is the stacking order: what comes later covers what came before. A non-zero
  // cancel ends the pass, so it is tested between the steps.
  if (!visible_ || !inView_->Visible(pass.viewKey) || cancel) return;
  // 1. Plates draw their underlay (cutouts, keepouts) below everything.
  if (plates_)
    for (const auto& plate : Plates()) {
      plate->psDrawPlate(pass, true, cancel);
      if (cancel) return;
    }
  // 2. The visible boards that overlap the window.
  if (boards_) {
    // The window's corners can come in either order, so they are sorted before the overlap test.
    const float left = std::min(pass.window.minX, pass.window.maxX);
    const float right = std::max(pass.window.minX, pass.window.maxX);
    const float bottom = std::min(pass.window.minY, pass.window.maxY);
    const float top = std::max(pass.window.minY, pass.window.maxY);
    for (const auto& board : *boards_) {
      if (!board->Visible() || !board->pfReady()) continue;
      // The comparisons are strict: a board that only touches the window's edge is not drawn.
      if (!(board->MinX() < right && board->MaxX() > left && board->MinY() < top && board->MaxY() > bottom))
        continue;
      board->psDrawBoard(pass.reset, cancel, pass, pass.passFlag, false);
      if (cancel) return;
    }
    // 3. The drawing objects of the boards collection (an empty collection writes nothing).
    if (boards_->pfHasDrawingObjects() && boards_->DrawingObjects().Count() > 0) {
      boards_->DrawingObjects().psDrawDrawingObjects(pass, cancel);
      if (cancel) return;
    }
  }
  // 4. The rest of the plates.
  if (plates_)
    for (const auto& plate : Plates()) {
      plate->psDrawPlate(pass, false, cancel);
      if (cancel) return;
    }
  // 5. The panel outline in the view's outline colour, with the product's shape tables.
  if (outline_.size() > 1 && pass.surface) {
    bool stop = false;
    pass.surface->SetFillStyle(platform::FillStyle::Transparent);
    LineArrayStyle style;
    style.minX = std::min(pass.window.minX, pass.window.maxX);
    style.maxX = std::max(pass.window.minX, pass.window.maxX);
    style.minY = std::min(pass.window.minY, pass.window.maxY);
    style.maxY = std::max(pass.window.minY, pass.window.maxY);
    style.lineColor = style.flashColor = inView_->OutlineColor(pass.viewKey, qviSides::qvBoth);
    gsDrawLineArray(stop, *pass.surface, pass.toScreen, outline_, {}, tables_, style);
    // The line renderer reports a stop through a bool, which is translated here into the cancel
    // value the rest of the pass tests.
    if (stop) cancel = -1;
    if (cancel) return;
  }
  // 6. to 9. The product's drawing objects, texts, test points and drawings.
  if (drawingObjects_) drawingObjects_->psDrawDrawingObjects(pass, cancel);
  if (textObjects_ && !cancel && pass.surface)
    textObjects_->psDrawTextObjects(cancel, *pass.surface, pass.toScreen, pass.window.minX, pass.window.minY,
                                    pass.window.maxX, pass.window.maxY, pass.side);
  if (fixtures_ && !cancel && pass.surface)
    psDrawFixtures(*fixtures_, cancel, *pass.surface, pass.toScreen, pass.side, pass.window);
  if (drawings_ && !cancel && pass.surface)
    drawings_->psDrawDrawings(cancel, *pass.surface, static_cast<int32_t>(pass.side), pass.toScreen,
                              pass.window.minX, pass.window.minY, pass.window.maxX, pass.window.maxY);
  // 10. The nested products.
  if (cancel || !products_) return;
  // Each nested product runs the same steps on top of its parent, including its own visibility
  // test.
  for (const auto& nested : *products_) {
    nested->psDrawProduct(pass, cancel);
    if (cancel) return;
  }
}

void Product::psMouseDownOnProduct(float X, float Y, qviSides side, const std::string& viewKey) {
  if (boards_) {
    // A hit on a board does not end the method. One press can raise the board event and then the
    // fixture events.
    auto board = boards_->pfFindBoardAt(side, X, Y, viewKey, false);
    if (board && board->Visible() && events_.MouseDownOnCircuitBoard) events_.MouseDownOnCircuitBoard(*board);
  }
  if (!fixtures_) return;
  for (const auto& set : *fixtures_) {
    if (set->View() == qviTestPointsView::qvTPDrawAllBothSides) continue;
    const int32_t index = set->FindTestPoint(X, Y, side);
    // Test points count from 1 here; zero or less means that this set was not hit.
    if (index > 0) {
      // The fixture is announced before the test point, because the second event passes only an
      // index and does not say which set it belongs to.
      if (events_.ClickedOnFixture) events_.ClickedOnFixture(*set);
      if (events_.ClickedOnTestPoint) events_.ClickedOnTestPoint(index);
      return;
    }
  }
}

void Product::psClearProductHighlights() {
  if (boards_)
    for (const auto& board : *boards_) {
      // Both highlights, 1 and 2, are cleared on each board before its parts are reset.
      gsClearNetHighlight(*board, 1);
      gsClearNetHighlight(*board, 2);
      auto parts = board->Parts();
      // The current part is dropped first, and then every part gets its colours reset, whether it
      // was selected or not.
      parts->SetCurrent(nullptr);
      for (const auto& part : *parts) part->ResetColors();
    }
  // Nested products are cleared by the same method, so the reset reaches every level below this
  // product.
  if (products_)
    for (const auto& nested : *products_) nested->psClearProductHighlights();
}

}  // namespace qsb
