// A product on the panel: quarter turns about its datum with its boards, extents, the panel
// shape tables by shape code, and a mouse press on the product.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "boardlib/core/library_state.h"
#include "boardlib/drawings/drawings.h"
#include "boardlib/drawings/text_objects.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/fixtures/fixtures.h"
#include "boardlib/fixtures/plate.h"
#include "boardlib/geometry/line_array.h"
#include "boardlib/geometry/shape_tables.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/layers/line_search.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/net_highlight.h"
#include "boardlib/model/product.h"
#include "boardlib/model/product_shape_records.h"
#include "boardlib/model/products.h"
#include "boardlib/model/system.h"
#include "boardlib/nets/nets.h"
#include "boardlib/parts/parts.h"
#include "boardlib/rendering/draw_pass.h"
#include "boardlib/rendering/in_view.h"
#include "boardlib/shapes/drawing_objects.h"
#include "platform/ui/recording_surface.h"
#include "platform/core/text_file.h"
#include "tests/boardlib/library_fixture.h"
#include "tests/common/temp_folder.h"

namespace qsb {
namespace {

// Each test gets a new system and a new product inside it, so tables, boards or event handlers set
// by one test do not reach the next.
class ProductGeometryTest : public test::LibraryTest {
 protected:
  void SetUp() override {
    // This override replaces the base set-up, which therefore has to be called by hand, and before
    // anything of the library is created.
    LibraryTest::SetUp();
    system = System::Create();
    product = system->Products().Add("P");
  }
  std::shared_ptr<System> system;
  std::shared_ptr<Product> product;
};

// The false return is what tells "no extents" from a product that really lies at the origin,
// because the four values read zero either way.
TEST_F(ProductGeometryTest, AnEmptyProductHasNoExtents) {
  EXPECT_FALSE(product->pfUpdateProductExtents());
  EXPECT_EQ((std::vector<float>{product->MinX(), product->MinY(), product->MaxX(), product->MaxY()}),
            (std::vector<float>{0, 0, 0, 0}));
}

// A drawing beside the boards widens the product's extents, so that zoom to fit shows it.
TEST_F(ProductGeometryTest, TheExtentsTakeInTheProductsDrawings) {
  // The folder object must live until Load has read the file.
  quorvex::test::TempFolder folder{"qx_product_drawing"};
  const std::string path = (folder.Path() / "d.plt").string();
  // HPGL coordinates count 1016 units to the inch: 5080 / 1016 = 5, 4064 / 1016 = 4, 7112 / 1016 =
  // 7 and 6096 / 1016 = 6. The pen goes down only for the second point, so a single diagonal
  // stroke spans the whole range.
  platform::WriteWholeFile(path, "IN;SP1;PU5080,4064;PD7112,6096;PU;");  // (5, 4) to (7, 6) inches
  auto drawing = std::make_shared<Drawing>();
  drawing->Load(path, qviLoadLayerFormat::qvLLFHPGL);
  // The test stops here if the load failed, since the extents below would then say nothing about
  // drawings.
  ASSERT_TRUE(drawing->pfLoaded());
  product->Drawings()->AddExisting(drawing);
  // There is no board in this product, so the drawing alone is enough to turn the result to true.
  ASSERT_TRUE(product->pfUpdateProductExtents());
  EXPECT_NEAR(product->MinX(), 5, 0.01);
  EXPECT_NEAR(product->MinY(), 4, 0.01);
  EXPECT_NEAR(product->MaxX(), 7, 0.01);
  EXPECT_NEAR(product->MaxY(), 6, 0.01);
}

TEST_F(ProductGeometryTest, QuarterTurnsCarryTheBoardsAboutTheDatum) {
  auto board = product->CircuitBoards().Add("B");
  auto layer = board->Layers()->Add("Top", qviLayerTypes::qvLTTrace, "Top");
  layer->AddPad(qviShapesTypes::qvSTCircle, 2, 1, 0.05f, 0.05f, 0, 0, 1, qviAccessType::qvATAccessible);
  // The pad was added straight to the layer, so the board's extents are brought up to date before
  // the product's are read from them.
  board->psUpdateBoardExtents();
  product->SetXDatum(1);
  product->SetYDatum(1);
  // A lower bound is enough, because the pad has a size of its own around its centre at x = 2.
  EXPECT_GE(product->MaxX(), 2.0f);  // the board widens the product

  // The first argument picks the axis. Rotation() without an argument reads back the turn made
  // with axis 3, while axis 1 is asked for by number further down.
  product->SetRotation(3, 90);
  EXPECT_EQ(product->Rotation(), 90);
  // The datum is the fixed point of the turn, so it must come out unchanged.
  EXPECT_FLOAT_EQ(product->XDatum(), 1);
  EXPECT_FLOAT_EQ(product->YDatum(), 1);
  // (2, 1) turns a quarter counter-clockwise about (1, 1) to (1, 2).
  EXPECT_NEAR(layer->PadX(1), 1.0f, 1e-5f);
  // The pad's offset from the datum is (1, 0). A quarter turn makes it (0, 1), and adding the
  // datum (1, 1) gives (1, 2).
  EXPECT_NEAR(layer->PadY(1), 2.0f, 1e-5f);
  // The setter takes an absolute angle, so going from 90 to 0 must undo the turn. The offset runs
  // (0, 1), (-1, 0), (0, -1), (1, 0), which puts the pad back at (2, 1).
  product->SetRotation(3, 0);  // three more quarter turns
  EXPECT_NEAR(layer->PadX(1), 2.0f, 1e-5f);
  EXPECT_NEAR(layer->PadY(1), 1.0f, 1e-5f);

  product->SetRotation(1, 90);  // only 0 or 180 about X, and nothing turns
  // A refused angle leaves the earlier value in place, here still 0.
  EXPECT_EQ(product->Rotation(1), 0);
  product->SetRotation(1, 180);
  EXPECT_EQ(product->Rotation(1), 180);
  EXPECT_NEAR(layer->PadY(1), 1.0f, 1e-5f);
}

TEST_F(ProductGeometryTest, ShapeCodesReadThePanelTables) {
  // This is a reference to the product's own tables, so the entries written below are what the
  // lookup reads.
  ShapeTables& t = product->pfShapeTables();
  // An entry's index is the code less the start of its table's range: 8193 reads entry 1 here,
  // 50002 reads entry 2 of Primitives2 and 90001 entry 1 of Primitives3.
  t.Primitives1.resize(2);
  t.Primitives1[1].Kind = primkind::kHexagon;
  t.Primitives1[1].D1 = 2;
  t.Primitives1[1].D2 = 5;
  t.Primitives2.resize(3);
  t.Primitives2[2].Kind = primkind::kRoundedRectangle;
  t.Primitives2[2].D1 = 2;
  t.Primitives2[2].D2 = 1;
  t.Primitives2[2].D3 = 0.25f;  // the corner radius, no centre
  t.Primitives2[2].D4 = 0.5f;
  t.Primitives2[1].Kind = primkind::kCornerRectangle;
  // D1 to D4 hold two opposite corners, (1, 1) and (3, 1.5), so the expected size is 3 - 1 = 2 by
  // 1.5 - 1 = 0.5.
  t.Primitives2[1].D1 = 1;
  t.Primitives2[1].D2 = 1;
  t.Primitives2[1].D3 = 3;
  t.Primitives2[1].D4 = 1.5f;
  t.Primitives3.resize(2);
  t.Primitives3[1].Kind = primkind::kLineDefinition;
  // D1 is the line's width, and the other values are its ends, (2, 0) and (0, 0). The shape is
  // thus an oblong as long as the line, 2, and 0.01 high.
  t.Primitives3[1].D1 = 0.01f;
  t.Primitives3[1].D2 = 2;
  t.Primitives3[1].D3 = 0;
  t.Primitives3[1].D4 = 0;
  t.Primitives3[1].D5 = 0;

  struct Case {
    int32_t code;
    qviShapesTypes shape;
    float width, height;
  };
  // A code past the last entry does not end the same way for each table: the cases for
  // PRIMITIVES1, POLYDEFS and COMPLEXPRIMITIVES expect a tiny circle, the one for PRIMITIVES3
  // expects the parameters untouched.
  const Case cases[] = {
      {100, qviShapesTypes::qvSTNoShape, -1, -1},                 // below the tables: nothing set
      {131000, qviShapesTypes::qvSTNoShape, -1, -1},              // colours carry no shape
      {8192 + 5000, qviShapesTypes::qvSTCircle, 0.002f, 0.002f},  // past PRIMITIVES1
      {8193, qviShapesTypes::qvSTHexagon, 2, 5},                  // the entry's own height
      {50001, qviShapesTypes::qvSTRectangle, 2, 0.5f},            // corner rectangle
      {90001, qviShapesTypes::qvSTOblong, 2, 0.01f},              // line definition
      {90100, qviShapesTypes::qvSTNoShape, -1, -1},               // past PRIMITIVES3: nothing
      {150500, qviShapesTypes::qvSTCircle, 0.002f, 0.002f},       // past POLYDEFS
      {260000, qviShapesTypes::qvSTCircle, 0.002f, 0.002f},       // past COMPLEXPRIMITIVES
  };
  for (const Case& c : cases) {
    BoardShapeParams p;
    // No entry yields -1, so a size still at -1 afterwards shows that the lookup wrote nothing.
    p.Width = p.Height = -1;
    product->pfGetProductShapeParams(c.code, p);
    EXPECT_EQ(p.Shape, c.shape) << c.code;
    EXPECT_FLOAT_EQ(p.Width, c.width) << c.code;
    EXPECT_FLOAT_EQ(p.Height, c.height) << c.code;
  }
  BoardShapeParams rounded;
  // The offsets start at -1 to show that a rounded rectangle does not take D3 and D4 (0.25 and
  // 0.5) as a centre.
  rounded.XOffset = rounded.YOffset = -1;
  product->pfGetProductShapeParams(50002, rounded);
  EXPECT_FLOAT_EQ(rounded.Width, 2);
  EXPECT_FLOAT_EQ(rounded.XOffset, -1);
  EXPECT_FLOAT_EQ(rounded.YOffset, -1);
}

TEST_F(ProductGeometryTest, ARecordIsCopiedOnlyFromItsOwnTableWithinItsEntries) {
  ShapeTables& t = product->pfShapeTables();
  t.Primitives1.resize(3);
  t.Primitives1[2].Kind = primkind::kCircle;
  t.Primitives1[2].D1 = 0.25f;
  t.PolyDefs.resize(2);
  t.PolyDefs[1].Width = 1.5f;

  // The type of the record passed in decides which table is read, and the code must fall in that
  // same table's range.
  Primitive1Entry circle;
  EXPECT_TRUE(psCopyProductShapeRecord(*product, shapecode::kPrimitives1 + 2, circle));
  EXPECT_EQ(circle.Kind, primkind::kCircle);
  EXPECT_FLOAT_EQ(circle.D1, 0.25f);
  PolyDefEntry polygon;
  EXPECT_TRUE(psCopyProductShapeRecord(*product, shapecode::kPolyDefs + 1, polygon));
  EXPECT_FLOAT_EQ(polygon.Width, 1.5f);

  // Past the last entry, below the range or in another table's range: the record stays.
  Primitive1Entry kept;
  // The 9 is a marker: it must survive the three refused copies.
  kept.D1 = 9;
  // With three entries the last valid index is 2, so offset 3 is the first one refused.
  EXPECT_FALSE(psCopyProductShapeRecord(*product, shapecode::kPrimitives1 + 3, kept));
  EXPECT_FALSE(psCopyProductShapeRecord(*product, 100, kept));
  EXPECT_FALSE(psCopyProductShapeRecord(*product, shapecode::kPrimitives2 + 1, kept));
  EXPECT_FLOAT_EQ(kept.D1, 9);
  ComplexPrimitiveEntry complex;
  // The test never sizes this table, yet entry 0 can be copied and entry 1 cannot.
  EXPECT_TRUE(psCopyProductShapeRecord(*product, shapecode::kComplexPrimitives, complex));  // entry 0
  EXPECT_FALSE(psCopyProductShapeRecord(*product, shapecode::kComplexPrimitives + 1, complex));
}

// An element search of the product looks at its own drawing objects, then at its plates'.
TEST_F(ProductGeometryTest, AnElementOnAPlateIsFoundWhenTheProductHasNoneThere) {
  // The search takes x and y by reference and rewrites them on a hit, so they serve as both the
  // question and the answer.
  float x = 2, y = 1.5f;
  EXPECT_FALSE(product->pfFindProductElementAt(x, y, qviDrawingShapes::qvDSDrawNone));
  auto plate = std::make_shared<Plate>();
  plate->SetKey("PL");
  // The rectangle runs from (1, 1) to (3, 2), and the point searched, (2, 1.5), is its middle.
  plate->DrawingObjects().Add("EDGE")->ElementAdd(qviDrawingShapes::qvDSRectangle, 1, 1, 3, 2);
  product->Plates().Add(plate, plate->Key());
  EXPECT_FALSE(product->pfFindProductElementAt(x, y, qviDrawingShapes::qvDSCircle));  // not of that shape
  ASSERT_TRUE(product->pfFindProductElementAt(x, y, qviDrawingShapes::qvDSRectangle));
  EXPECT_FLOAT_EQ(x, 1);  // moved onto the element's start
  EXPECT_FLOAT_EQ(y, 1);
}

// A drawing of the product is searched whether it is shown or not.
TEST_F(ProductGeometryTest, AnElementOfAHiddenDrawingIsFound) {
  auto drawing = std::make_shared<Drawing>();
  DrawingGraphics& g = drawing->pfGraphics();
  g.lines.push_back(LineRecord{0, 0, pen::kMove, 0, 0});
  g.lines.push_back(LineRecord{1, 0, pen::kDraw, 0, 0});
  // The records were pushed straight into the array, so the next index is set by hand to their
  // number, 2.
  g.nextIndex = static_cast<int32_t>(g.lines.size());
  drawing->SetVisible(false);
  product->Drawings()->AddExisting(drawing);
  // The point lies 0.01 past the line's end at (1, 0), and the hit moves x onto that end.
  float x = 1.01f, y = 0;
  ASSERT_TRUE(product->pfFindProductElementAt(x, y, qviDrawingShapes::qvDSLine));
  EXPECT_FLOAT_EQ(x, 1);
}

TEST_F(ProductGeometryTest, ATraceSearchOnThePanelUsesThePanelTables) {
  ShapeTables& t = product->pfShapeTables();
  t.Primitives1.resize(3);
  t.Primitives1[2].Kind = 5;  // a round aperture 0.2 wide
  // A width of 0.2 gives a half width of 0.1, which covers the 0.08 searched below.
  t.Primitives1[2].D1 = 0.2f;
  t.Primitives1[2].D2 = 0.2f;
  // Index 0 stays blank and the records start at 1, as a search result of 0 means that no trace
  // was found.
  LineArray lines(4);
  // This record selects the aperture for the strokes after it: code 8192 + 2 is entry 2 of
  // Primitives1.
  lines[1] = LineRecord{0, 0, 8192 + 2, 0, 0};
  lines[2] = LineRecord{0, 0, pen::kMove, 0, 0};
  lines[3] = LineRecord{2, 0, pen::kDraw, 7, 0};
  // 0.08 beside the trace lies within its half width only with the panel's aperture.
  EXPECT_GT(gfFindTraceThroughPoint(lines, 1.0f, 0.08f, nullptr, product.get(), 0), 0);
  // The same search without a product has no panel table in which to look up the code, so the
  // trace is missed.
  EXPECT_EQ(gfFindTraceThroughPoint(lines, 1.0f, 0.08f, nullptr, nullptr, 0), 0);
}

TEST_F(ProductGeometryTest, APressOnAHiddenBoardStillFindsTestPoints) {
  auto board = product->CircuitBoards().Add("B");
  // The press at (1, 1) falls inside these extents, so being hidden is the only thing that keeps
  // the board's event from firing.
  board->psSetExtents(0, 0, 4, 4);
  board->SetVisible(false);
  auto set = product->Fixtures().Add("S");
  set->TPAdd(1, "TP1", 1, 1, qviSides::qvTop, 0.05f);
  int boards = 0, fixtures = 0, point = 0;
  // The handlers hold references to locals of this test while the product lives on until the
  // fixture is gone, so no press may be sent after the body ends.
  product->Events().MouseDownOnCircuitBoard = [&](CircuitBoard&) { ++boards; };
  product->Events().ClickedOnFixture = [&](Fixture&) { ++fixtures; };
  product->Events().ClickedOnTestPoint = [&](int32_t index) { point = index; };
  product->psMouseDownOnProduct(1, 1, qviSides::qvTop, "");
  EXPECT_EQ(boards, 0);
  // One press raises both events: the one for the set and the one for the test point within it.
  EXPECT_EQ(fixtures, 1);
  EXPECT_EQ(point, 1);
}

TEST_F(ProductGeometryTest, TheProductDrawsItsOwnTextsAndTestPoints) {
  auto label = product->TextObjects()->Add("L");
  label->SetFontHeight(0.5f);
  label->AddText("PANEL 7", 2, 2, 0);
  platform::RecordingSurface surface(1000, 1000, 100);
  surface.Scale(0, 10, 10, 0);
  DrawPass pass;
  pass.surface = &surface;
  pass.side = qviSides::qvTop;
  // The window spans the same 0 to 10 as the surface scale, so the text at (2, 2) and the test
  // point at (5, 5) are both in view.
  pass.window = {0, 0, 10, 10};
  int16_t cancel = 0;
  product->psDrawProduct(pass, cancel);
  ASSERT_EQ(surface.Count(platform::DrawKind::Text), 1u);
  EXPECT_EQ(surface.Last(platform::DrawKind::Text).text, "PANEL 7");
  // This count is the baseline for the next pass, which draws the text again and must need more
  // calls once a test point is there.
  const size_t textOnly = surface.Calls().size();
  // A test point of the product's own sets is drawn too.
  product->Fixtures().Add("S")->TPAdd(1, "TP1", 5, 5, qviSides::qvTop, 0.05f);
  surface.ClearCalls();
  product->psDrawProduct(pass, cancel);
  EXPECT_GT(surface.Calls().size(), textOnly);
  // A cancelled drawing draws neither.
  surface.ClearCalls();
  // The flag is set before the pass starts, and the calls were cleared first, so whatever is
  // recorded would come from the cancelled pass.
  cancel = 1;
  product->psDrawProduct(pass, cancel);
  EXPECT_TRUE(surface.Calls().empty());
}

// The panel outline is drawn in the view's outline colour, after the boards and plates and before
// the product's own texts.
TEST_F(ProductGeometryTest, ThePanelOutlineIsDrawnInTheOutlineColourBeforeTheTexts) {
  LineArray& outline = product->pfOutline();
  // The array restarts with one blank record at index 0, so the outline itself begins at index 1:
  // a move to (1, 1), then strokes to (6, 1) and (6, 4).
  outline = LineArray(1);
  outline.push_back({1, 1, pen::kMove, 0, 0});
  outline.push_back({6, 1, pen::kDraw, 0, 0});
  outline.push_back({6, 4, pen::kDraw, 0, 0});
  product->InView()->SetDefaultOutlineColor(0x00C000);  // a view without colours of its own
  const int32_t kGreen = product->InView()->OutlineColor("", qviSides::qvBoth);
  // The search below goes by colour, so the test ends here if the view does not give back the
  // colour just set.
  ASSERT_EQ(kGreen, 0x00C000);
  auto label = product->TextObjects()->Add("L");
  label->SetFontHeight(0.5f);
  label->AddText("PANEL 7", 2, 2, 0);
  platform::RecordingSurface surface(1000, 1000, 100);
  surface.Scale(0, 10, 10, 0);
  DrawPass pass;
  pass.surface = &surface;
  pass.side = qviSides::qvTop;
  pass.window = {0, 0, 10, 10};
  int16_t cancel = 0;
  product->psDrawProduct(pass, cancel);
  // Positions count from 1, which leaves 0 to mean "not seen yet" and lets the loop keep only the
  // first of each kind.
  size_t firstOutline = 0, text = 0, n = 0;
  for (const auto& call : surface.Calls()) {
    ++n;
    if (call.kind == platform::DrawKind::Text && text == 0) text = n;
    // Text calls are left out, so a label in the same green could not pass for the outline.
    if (call.kind != platform::DrawKind::Text && call.color == kGreen && firstOutline == 0) firstOutline = n;
  }
  // Without this check an outline that was never drawn would leave 0, and 0 < text would pass.
  ASSERT_GT(firstOutline, 0u);
  ASSERT_GT(text, 0u);
  EXPECT_LT(firstOutline, text);
}

TEST_F(ProductGeometryTest, ClearingHighlightsEmptiesBothSlotsOfEveryBoard) {
  auto board = product->CircuitBoards().Add("B");
  board->Layers()->Add("Top", qviLayerTypes::qvLTTrace, "Top");
  // Two different nets are used so that each highlight slot holds its own ID and has to be emptied
  // separately.
  auto n1 = board->Nets()->Add("N1"), n2 = board->Nets()->Add("N2");
  auto part = board->Parts()->Add("U1", qviSides::qvTop, 1, 1, 0.2f, 0.2f);
  board->Parts()->SetCurrent(part);
  EXPECT_TRUE(gfHighlightNet(*board, 1, false, n1->ID(), false, false));
  EXPECT_TRUE(gfHighlightNet(*board, 2, false, n2->ID(), false, false));
  product->psClearProductHighlights();
  // An ID of 0 stands for no net in the slot. The current part is dropped by the same call.
  EXPECT_EQ(board->Nets()->pfGetCurrentNetID(1), 0);
  EXPECT_EQ(board->Nets()->pfGetCurrentNetID(2), 0);
  EXPECT_EQ(board->Parts()->Current(), nullptr);
}

}  // namespace
}  // namespace qsb
