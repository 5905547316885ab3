// The model-building helpers the format readers share.
#include "cadreader/core/model_helpers.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "boardlib/core/library_state.h"
#include "boardlib/devices/net_test.h"
#include "boardlib/enums/gencam.h"
#include "boardlib/enums/layers.h"
#include "boardlib/fixtures/plate.h"
#include "boardlib/gencam/primitives.h"
#include "boardlib/geometry/shape_tables.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "boardlib/shapes/gcpolygon.h"
#include "cadreader/core/cad_words.h"
#include "cadreader/core/layer_sets.h"
#include "cadreader/cv3070/cv3070_reader.h"
#include "tests/cadreader/gencad_elements.h"
#include "tests/cadreader/reader_fixture.h"

namespace qdr::test {
namespace {

using LT = qsb::qviLayerTypes;

// Each test starts with a new product that holds one empty board, "B". The tests fill the board by
// hand and call the helpers on it directly, without running a reader.
class ModelHelpersTest : public ReaderTest {
 protected:
  void SetUp() override {
    ReaderTest::SetUp();
    product = std::make_shared<qsb::Product>();
    board = product->CircuitBoards().Add("B");
    // The primitive helpers take no product argument and add to the table this points at. It is a
    // plain pointer into `product`, so it is good only as long as that product lives.
    ImportContext().gPrimitives = &product->Primitives();
  }
  std::shared_ptr<qsb::Layer> AddLayer(const std::string& name, LT type, const std::string& stack) {
    // `Add` takes a pointer to the key, and `name` is const, hence the copy. Name and key are the
    // same for every layer made here.
    std::string key = name;
    return board->Layers()->Add(name, type, stack, &key);
  }
  std::shared_ptr<qsb::Product> product;
  std::shared_ptr<qsb::CircuitBoard> board;
};

TEST_F(ModelHelpersTest, LayerLookUpsSwapsAndSets) {
  auto layers = board->Layers();
  auto top = AddLayer("T1", LT::qvLTTrace, "Top");
  auto maskTop = AddLayer("MT", LT::qvLTSolderMask, "Top");
  auto bottom = AddLayer("B1", LT::qvLTTrace, "Bottom");
  auto inner = AddLayer("IN", LT::qvLTTrace, "Mid1");
  // Set before the swaps are added, to show that only empty swaps are filled.
  top->SetLayerSwap("KEEP");
  EXPECT_EQ(gfDRGetLayerNameFromSurfaceAndType(*layers, 2, 0), "B1");
  EXPECT_EQ(gfDRGetLayerNameFromSurfaceAndType(*layers, 2, 5), "");
  // The type comes first and the surface second here, the reverse of the look-up by name above.
  EXPECT_EQ(gfGetLayer(*board, 0, 1), top);
  EXPECT_EQ(gfDRLayerExists(*layers, "MT"), maskTop);
  EXPECT_FALSE(gfDRLayerExists(*layers, "nope"));

  gsDRAddLayerSwaps(*layers);
  EXPECT_EQ(top->LayerSwap(), "KEEP");  // an existing swap stays
  // A layer's partner is the one of the same type on the opposite side. The bottom gets "T1" even
  // though the top does not point back to it, so each direction is filled on its own.
  EXPECT_EQ(bottom->LayerSwap(), "T1");
  EXPECT_EQ(maskTop->LayerSwap(), "");  // no bottom solder mask
  EXPECT_EQ(inner->LayerSwap(), "");

  // The member list is split at "|"; the empty entry and the second "TOP" are dropped, which
  // leaves two of the four pieces. The set is then found without regard to case.
  EXPECT_EQ(gfDRAddLayerSet("SET1", "TOP||BOTTOM|TOP", layers), "");
  auto set = gfFindLayerSet(layers, "set1");
  ASSERT_TRUE(set);
  EXPECT_EQ(set->pfLayerRefs(), (std::vector<std::string>{"TOP", "BOTTOM"}));
  gfDRAddLayerSet("SET1", "INNER1", layers);  // an existing set keeps its members
  EXPECT_EQ(set->Count(), 2);
}

TEST_F(ModelHelpersTest, PolygonElementsStartOnlyWhereTheRunBreaks) {
  auto polygon = std::make_shared<qsb::GCPolyGon>();
  // The first pair is where the previous element ended, the second where this one starts, the last
  // where it ends. An empty previous end differs from (0,0), so a start element is written first.
  gsDRAddPDLineTo(*polygon, "", "", "0", "0", "1", "0");
  gsDRAddPDLineTo(*polygon, "1", "0", "1", "0", "1", "1");
  // From (1,1) about the centre (0,1) to (0,2), a quarter circle of radius 1. An empty direction
  // counts as counterclockwise.
  gsDRAddPDCircArcTo(*polygon, "1", "1", "1", "1", "0", "1", "0", "2", "");
  gsDRAddPDLineTo(*polygon, "0", "2", "5", "5", "6", "5");  // a break: a new start
  EXPECT_EQ(ElementsOf(*polygon),
            (std::vector<std::string>{"S(0,0)", "L(1,0)", "L(1,1)", "A(0,2)@(0,1)ccw", "S(5,5)", "L(6,5)"}));
  auto rect = std::make_shared<qsb::GCPolyGon>();
  gsDRAddPDRectangle(*rect, "0", "0", "2", "1");
  // The rectangle is closed by an explicit line back to its first corner.
  EXPECT_EQ(ElementsOf(*rect), (std::vector<std::string>{"S(0,0)", "L(2,0)", "L(2,1)", "L(0,1)", "L(0,0)"}));
}

// Lines and arcs from words take their numbers straight from plain words and go through the
// position text for any other: either way the polygon and the point table are those that the
// text forms build, in and out of a unit factor.
TEST_F(ModelHelpersTest, PolygonElementsFromWordsMatchTheTextForms) {
  // Besides plain numbers the list has a decimal comma, an exponent, an empty word, letters, a
  // leading blank, stray brackets and 1e40, which is beyond the range of a float.
  const std::vector<std::string> words = {"1.25", "-0.5", "0",  "3,75", "1e2",  "",         "abc",
                                          " 2",   "(4",   "5)", "0.0",  "1e40", "12345.67", "0.001"};
  const size_t n = words.size();
  auto& points = qsb::State().gencam.points;
  if (points.empty())
    points.emplace_back();  // the table's placeholder, so that each call adds only its points
  // The unit factor is library-wide state, so it is kept here and put back at the end for the
  // tests that follow.
  const float oldFactor = qsb::State().gencamUnitFactor;
  for (float factor : {0.0f, 1.0f, 25.4f}) {
    qsb::State().gencamUnitFactor = factor;
    auto fromWords = std::make_shared<qsb::GCPolyGon>();
    auto fromText = std::make_shared<qsb::GCPolyGon>();
    std::string lastX, lastY;
    // There are 14 words, and neither 3 nor 5 shares a factor with 14, so the indexes `i * 3 + 5`
    // and `i * 5 + 1` also run through every word, each time next to different neighbours. Three
    // rounds give 42 elements.
    for (size_t i = 0; i < 3 * n; ++i) {
      const std::string& sx = words[i % n];
      const std::string& sy = words[(i + 1) % n];
      const std::string& ex = words[(i + 2) % n];
      const std::string& ey = words[(i * 3 + 5) % n];
      const std::string& cx = words[(i * 5 + 1) % n];
      const std::string& cy = words[(i + 7) % n];
      // Every fourth element goes on from where the last ended: no new start.
      const std::string& startX = i % 4 == 3 ? lastX : sx;
      const std::string& startY = i % 4 == 3 ? lastY : sy;
      SCOPED_TRACE("element " + std::to_string(i) + ": " + startX + "|" + startY + "|" + ex + "|" + ey + "|" +
                   cx + "|" + cy);
      const size_t before = points.size();
      const bool arc = i % 3 == 1;
      if (arc)
        gsDRAddPDCircArcTo(*fromWords, lastX, lastY, startX, startY, cx, cy, ex, ey, i % 2 ? "CLKW" : "");
      else
        gsDRAddPDLineTo(*fromWords, lastX, lastY, startX, startY, ex, ey);
      // The points of the word form lie from `before` on, those of the text form directly behind
      // them. With `added` points each, the table grows by twice that number, and point p is
      // compared with point `added` + p.
      const size_t added = points.size() - before;
      // The text form has no notion of a previous end, so the test makes the start itself under
      // the rule the word form has to follow.
      if (lastX != startX || lastY != startY) fromText->StartAt(gfDRBuildXYString(startX, startY));
      if (arc)
        fromText->CircArcTo(gfDRBuildXYString(ex, ey), gfDRBuildXYString(cx, cy), i % 2 ? "CLKW" : "CCLKW");
      else
        fromText->LineTo(gfDRBuildXYString(ex, ey));
      EXPECT_EQ(points.size() - before, 2 * added);
      for (size_t p = 0; p < added; ++p) {
        // Compared exactly, not within a tolerance: the shortcut for plain words has to give the
        // very same float as the text.
        EXPECT_EQ(points[before + p].X, points[before + added + p].X);
        EXPECT_EQ(points[before + p].Y, points[before + added + p].Y);
      }
      lastX = ex;
      lastY = ey;
    }
    const auto& a = fromWords->Vertices();
    const auto& b = fromText->Vertices();
    ASSERT_EQ(a.size(), b.size());
    for (size_t v = 0; v < a.size(); ++v) {
      SCOPED_TRACE("vertex " + std::to_string(v));
      EXPECT_EQ(a[v].VertexType, b[v].VertexType);
      EXPECT_EQ(a[v].Dir, b[v].Dir);
      for (auto field : {&qsb::PolyGonVertex::EndX, &qsb::PolyGonVertex::EndY, &qsb::PolyGonVertex::CenterX,
                         &qsb::PolyGonVertex::CenterY})
        EXPECT_EQ(a[v].*field, b[v].*field);
    }
  }
  qsb::State().gencamUnitFactor = oldFactor;
}

TEST_F(ModelHelpersTest, RectangleTestOnVertices) {
  using VT = qsb::qviPolyGonElementType;
  // Builds a polygon from vertices counted from 1: a start, then lines. `close` adds a final
  // vertex of the closing type at the first point.
  auto shape = [](std::vector<std::pair<float, float>> pts, bool close) {
    auto p = std::make_shared<qsb::GCPolyGon>();
    int32_t i = 1;
    for (const auto& [x, y] : pts) {
      p->VertexAdd(i, i == 1 ? VT::qvPGDStartAt : VT::qvPGDLINETO, x, y);
      ++i;
    }
    if (close) p->VertexAdd(i, VT::qvPGDENDLINE, pts[0].first, pts[0].second);
    return p;
  };
  EXPECT_TRUE(gfDRPolyGonIsRectangle(*shape({{0, 0}, {2, 0}, {2, 1}, {0, 1}}, true)));
  EXPECT_TRUE(gfDRPolyGonIsRectangle(*shape({{1, 0}, {2, 1}, {1, 2}, {0, 1}}, true)));  // a turned square
  // All four sides are 2 long, but the corners are 60 and 120 degrees: equal sides alone do not
  // make a rectangle.
  EXPECT_FALSE(gfDRPolyGonIsRectangle(*shape({{0, 0}, {2, 0}, {3, 1.7320508f}, {1, 1.7320508f}}, true)));
  // The outline is a rectangle, yet the extra vertex at (1,0) on its lower edge makes five
  // corners, which is refused.
  EXPECT_FALSE(gfDRPolyGonIsRectangle(*shape({{0, 0}, {1, 0}, {2, 0}, {2, 1}, {0, 1}}, true)));
  // The same four corners as in the first check, but without the closing vertex.
  EXPECT_FALSE(gfDRPolyGonIsRectangle(*shape({{0, 0}, {2, 0}, {2, 1}, {0, 1}}, false)));
}

TEST_F(ModelHelpersTest, PrimitiveKeys) {
  struct Case {
    const char* word;
    const char* s1;
    const char* s2;
    const char* key;
  };
  // A key is the word in capitals followed by the sizes as they were written, joined by "x": ".05"
  // is not turned into "0.05". Size 0 is accepted for a circle but not for a square; a size that
  // is no number or an unknown word gives an empty key.
  const Case cases[] = {{"CIRCLE", "0", "", "CIRCLE0"},
                        {"SQUARE", "0", "", ""},
                        {"rectangle", ".05", ".08", "RECTANGLE.05x.08"},
                        {"Oblong_X", "0.06", "0.03", "OBLONG_X0.06x0.03"},
                        {"OCTAGON", "0.1", "", "OCTAGON0.1"},
                        {"HEXAGON", "x", "", ""},
                        {"LINEDESC", "0.01", "", "LINEDESC0.01"},
                        {"STAR", "1", "1", ""}};
  for (const Case& c : cases) {
    EXPECT_EQ(gfDRAddPrimitive(c.word, c.s1, c.s2), c.key) << c.word;
    if (*c.key) {
      EXPECT_TRUE(product->Primitives().Item(c.key)) << c.key;
    }
  }
  const int32_t count = product->Primitives().Count();
  EXPECT_EQ(gfDRAddPrimitive("CIRCLE", "0", ""), "CIRCLE0");  // defined once
  EXPECT_EQ(product->Primitives().Count(), count);
  // Empty offsets stay out of the key while "0" goes in, so a diamond without offsets and one with
  // zero offsets have different keys.
  EXPECT_EQ(gfDRAddDiamond("0.1", "0.2", "", ""), "DMND0.1x0.2");
  EXPECT_EQ(gfDRAddDiamond("0.1", "0.2", "0", "0"), "DMND0.1x0.2x0x0");
  EXPECT_EQ(gfDRAddOffsetRect("1", "2", "3", "4"), "RCD1x2x3x4");
}

// The primitives behind the keys: kind and size (inches; the product is in inches).
TEST_F(ModelHelpersTest, PrimitiveDefinitions) {
  struct Case {
    std::string key;
    int32_t kind;
    float width, height;
  };
  // The helpers run while this table is built, so all primitives exist before the loop looks up
  // the first. A circle of size 0 gets a diameter of 0.02.
  const Case cases[] = {
      {gfDRAddPrimitive("CIRCLE", "0", ""), qsb::primkind::kCircle, 0.02f, 0.02f},
      {gfDRAddPrimitive("CIRCLE", ".05", ""), qsb::primkind::kCircle, 0.05f, 0.05f},
      {gfDRAddPrimitive("rectangle", ".05", ".08"), qsb::primkind::kCentredRectangle, 0.05f, 0.08f},
      {gfDRAddPrimitive("SQUARE", ".03", ""), qsb::primkind::kCentredRectangle, 0.03f, 0.03f},
      {gfDRAddPrimitive("Oblong_X", "0.06", "0.03"), qsb::primkind::kOval, 0.06f, 0.03f},
      {gfDRAddPrimitive("OCTAGON", "0.1", ""), qsb::primkind::kOctagon, 0.1f, 0.1f},
      {gfDRAddPrimitive("HEXAGON", "0.1", ""), qsb::primkind::kHexagon, 0, 0},
      {gfDRAddPrimitive("LINEDESC", "0.01", ""), qsb::primkind::kLineDescription, 0, 0},
      {gfDRAddDiamond("0.1", "0.2", "0", "0"), qsb::primkind::kDiamond, 0.1f, 0.2f},
      // Offsets 3 and 4: corners (3.5, 5) and (4.5, 7), half a size beyond the offset.
      {gfDRAddOffsetRect("1", "2", "3", "4"), qsb::primkind::kCornerRectangle, 1, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    auto p = product->Primitives().Item(c.key);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->pfGetKind(), c.kind);
    // Width 0 in the table means that only the kind is checked.
    if (c.width == 0) continue;
    // The bounds start inside out, so that any real extent replaces them.
    float x0 = 1e6f, y0 = 1e6f, x1 = -1e6f, y1 = -1e6f;
    p->psGetPrimitiveBounds(x0, y0, x1, y1);
    EXPECT_NEAR(x1 - x0, c.width, 1e-5f);
    EXPECT_NEAR(y1 - y0, c.height, 1e-5f);
    if (c.kind == qsb::primkind::kCornerRectangle) {
      EXPECT_NEAR(x0, 3.5f, 1e-5f);
      EXPECT_NEAR(y0, 5.0f, 1e-5f);
    }
  }
}

TEST_F(ModelHelpersTest, NetsNetTestsAndPinsWithoutNets) {
  DRImportContext& c = ImportContext();
  auto nets = board->Nets();
  auto gnd = gfDRGetOrAddNet("GND", *nets);
  ASSERT_TRUE(gnd);
  EXPECT_EQ(gnd->Class(), qsb::qviGCNetClass::qvNCSignal);
  EXPECT_EQ(gfDRGetOrAddNet("gnd", *nets), gnd);  // found by name without regard to case
  EXPECT_EQ(nets->Count(), 1);

  c.gsvTesterKey = "3070";
  // Looking up a net test does not create one, and without a net there is nothing to add one to.
  EXPECT_FALSE(gfDRGetNetTest(gnd.get(), "3070"));
  EXPECT_FALSE(gfDRGetOrAddNetTest(nullptr));
  struct Case {
    int32_t kind;
    bool plain;
    const char* word;
  };
  // For kinds 1 to 5, `plain` false gives the restricting word and true its opposite. Kinds
  // outside that range, here 0 and 6, give an empty word.
  const Case cases[] = {
      {1, false, "No Probe"},   {1, true, "Probe"},        {2, false, "No Access"}, {2, true, "Accessible"},
      {3, false, "No Manual"},  {3, true, "Manual"},       {4, false, "Critical"},  {4, true, "Non-Critical"},
      {5, false, "Dual Stage"}, {5, true, "Single Stage"}, {6, false, ""},          {0, true, ""}};
  for (const Case& k : cases) EXPECT_EQ(gfDRSetNetTestProbe(gnd.get(), k.kind, k.plain), k.word) << k.kind;
  EXPECT_EQ(gfDRSetNetTestProbe(nullptr, 1, false), "");
  // The table's last call for kind 1 left the net at "Probe", so the restriction is set once more
  // before it is read back.
  gfDRSetNetTestProbe(gnd.get(), 1, false);
  auto test = gfDRGetNetTest(gnd.get(), "3070");
  ASSERT_TRUE(test);
  EXPECT_TRUE(test->NoProbe());
  EXPECT_EQ(gfDRGetOrAddNetTest(gnd.get()), test);

  // Unconnected pins get a no-connect net each; a name that exists already is left alone.
  auto u1 = board->Parts()->Add("U1", qsb::qviSides::qvTop);
  u1->pfAddPin("1", 0, 0, 1, false, 0, 0, 0, false, 0);
  u1->pfAddPin("2", 1, 0, 1, false, 0, 0, 0, false, 0);
  u1->pfAddPin("3", 2, 0, 1, false, 0, 0, 0, false, 0);
  u1->SetPinNetID(3, gnd->ID());
  // Pin 3 has a net, pins 1 and 2 have none, and still nothing is added until `gbvCreateNoConnect`
  // is set.
  gsDRSetPinsWithoutNets(*board);  // no-connect nets off: nothing
  EXPECT_EQ(nets->Count(), 1);
  c.gbvCreateNoConnect = true;
  // Takes the name that pin 2 would get. The helper then neither makes a second net nor joins the
  // pin to this one, so pin 2 keeps the ID it had before.
  nets->Add("NC_U1_2");
  const int32_t before = u1->PinNetID(2);
  gsDRSetPinsWithoutNets(*board);
  auto nc1 = nets->LookUp("NC_U1_1");
  ASSERT_TRUE(nc1);
  EXPECT_TRUE(nc1->NoConnect());
  EXPECT_TRUE(nc1->Visible());
  EXPECT_EQ(u1->PinNetID(1), nc1->ID());
  EXPECT_EQ(u1->PinNetID(2), before);
  EXPECT_EQ(u1->PinNetID(3), gnd->ID());
}

// The outline's corners as the board sees them: from the plate's offset to offset plus size.
void ExpectOutlineAt(qsb::Plate& plate, float x, float y, float w, float h) {
  qsb::GCPolyGon& outline = plate.Outline();
  // The polygon holds the closed rectangle as its four corners.
  ASSERT_EQ(outline.VertexCount(), 4);
  // The corners run from the offset up the left side, across the top and down the right side. For
  // offset (1, 2) and size 10 by 8 they are (1,2), (1,10), (11,10) and (11,2).
  const float xs[] = {x, x, x + w, x + w};
  const float ys[] = {y, y + h, y + h, y};
  for (int32_t i = 1; i <= 4; ++i) {
    SCOPED_TRACE("vertex " + std::to_string(i));
    EXPECT_FLOAT_EQ(outline.VertexLoc(qsb::qviAxes::qvXAxis, i), xs[i - 1]);
    EXPECT_FLOAT_EQ(outline.VertexLoc(qsb::qviAxes::qvYAxis, i), ys[i - 1]);
  }
}

TEST_F(ModelHelpersTest, PlateSizedAgainKeepsItsOutlineAtItsOffset) {
  using AddPlate = std::shared_ptr<qsb::Plate> (*)(qsb::Product&, float, float, float, float);
  // Both helpers have the same signature, so one list of function pointers puts them through the
  // same steps.
  const struct {
    const char* name;
    AddPlate add;
  } plates[] = {{"probe", &gfDRAddProbePlate}, {"hold-down", &gfDRAddHoldDownPlate}};
  for (const auto& p : plates) {
    SCOPED_TRACE(p.name);
    auto plate = p.add(*product, 10, 8, 1, 2);
    ASSERT_TRUE(plate);
    ExpectOutlineAt(*plate, 1, 2, 10, 8);
    // The second call has to return the same plate and draw its outline from (3,4), not from the
    // sum of the old and new offsets, (4,6).
    EXPECT_EQ(p.add(*product, 6, 5, 3, 4), plate);
    ExpectOutlineAt(*plate, 3, 4, 6, 5);
    // Offset 0 is a real position and not a request to leave the plate where it is.
    p.add(*product, 6, 5, 0, 0);
    ExpectOutlineAt(*plate, 0, 0, 6, 5);
  }
}

// Two 3070 fixture loads into one product: each sizing draws the plates where the fixture is.
TEST_F(ModelHelpersTest, SecondFixtureLoadDrawsThePlatesWhereTheyAre) {
  // `Add3070Fixture` is given no product; it works on the one in the import context.
  ImportContext().gProduct = product;
  const struct {
    const char* size;
    // BANK1 is the right half of the full 30.1 width: it starts at 15.05 and is 15.05 wide.
    // Loading it twice shows that the offset is not added again, which would put it at 30.1; FULL
    // in between has to bring the plate back to 0.
    float x, w;
  } loads[] = {{"BANK1", 15.05f, 15.05f}, {"BANK1", 15.05f, 15.05f}, {"FULL", 0, 30.1f}, {"BANK1", 15.05f, 15.05f}};
  for (const auto& load : loads) {
    SCOPED_TRACE(load.size);
    cv3070::Add3070Fixture("EXPRESS", load.size);
    for (const char* key : {"ProbePlate", "PEPK|"}) {
      SCOPED_TRACE(key);
      auto plate = product->Plates().Item(key);
      ASSERT_TRUE(plate);
      ExpectOutlineAt(*plate, load.x, 0, load.w, 18.0f);
    }
  }
}

TEST_F(ModelHelpersTest, PlatesPartsNamesAndTips) {
  auto plate = gfDRAddProbePlate(*product, 10, 8, 1, 2);
  ASSERT_TRUE(plate);
  EXPECT_EQ(plate->Name(), "Probe");
  EXPECT_FLOAT_EQ(plate->Offset(qsb::qviAxes::qvXAxis), 1.0f);
  // Set between the two calls to show that finding the plate again changes its offset but leaves
  // its thickness alone.
  plate->SetThickness(0.5f);
  EXPECT_EQ(gfDRAddProbePlate(*product, 10, 8, 3, 4), plate);
  EXPECT_FLOAT_EQ(plate->Thickness(), 0.5f);
  EXPECT_FLOAT_EQ(plate->Offset(qsb::qviAxes::qvYAxis), 4.0f);
  auto press = gfDRAddHoldDownPlate(*product, 10, 8, 0, 0);
  EXPECT_EQ(press->Key(), "PEPK|");
  EXPECT_EQ(press->PlateType(), static_cast<qsb::qviPlateType>(2));
  // The call passes only X and Y offsets; the height of 4 comes from the helper.
  EXPECT_FLOAT_EQ(press->Offset(qsb::qviAxes::qvZAxis), 4.0f);

  auto parts = board->Parts();
  auto r1 = gfDRGetOrAddPart("R1", *parts);
  // Parts, like nets, are found without regard to case, so no second part is made.
  EXPECT_EQ(gfDRGetOrAddPart("r1", *parts), r1);
  EXPECT_EQ(parts->Count(), 1);

  DRImportContext& c = ImportContext();
  EXPECT_EQ(gfDRGetNoConnectNetName("U1_5"), "");
  c.gbvCreateNoConnect = true;
  // With the switch on, a name gets the prefix "NC_" and an empty one the next number. "nc_gnd"
  // and "PNC5", which already contain the letters in either case, come back unchanged.
  EXPECT_EQ(gfDRGetNoConnectNetName("U1_5"), "NC_U1_5");
  EXPECT_EQ(gfDRGetNoConnectNetName(""), "NC1");
  EXPECT_EQ(gfDRGetNoConnectNetName(""), "NC2");
  EXPECT_EQ(gfDRGetNoConnectNetName("nc_gnd"), "nc_gnd");
  EXPECT_EQ(gfDRGetNoConnectNetName("PNC5"), "PNC5");
  // Without separate nets an empty name gives the shared "NC" and no number.
  c.gbvSeparateNoConnect = false;
  EXPECT_EQ(gfDRGetNoConnectNetName(""), "NC");

  // Indexes 0 and 1 share a diameter, and 6 gives 0.
  const float tips[] = {0.062f, 0.062f, 0.047f, 0.035f, 0.029f, 0.09f, 0.0f};
  for (int32_t i = 0; i <= 6; ++i) EXPECT_FLOAT_EQ(gfDRGetDefaultTipDiam(i), tips[i]) << i;
}

// An edge connector: 40 surface-mount pins, 20 on each side at the same points.
TEST_F(ModelHelpersTest, EdgeConnectorsAreFoundByTheirTwinPins) {
  auto top = AddLayer("TOP", LT::qvLTTrace, "Top");
  auto bottom = AddLayer("BOTTOM", LT::qvLTTrace, "Bottom");
  auto parts = board->Parts();
  // Each part gets 40 pins; `pinAt` fills in the place, side and name of pin `i` through its
  // reference arguments.
  auto addPart = [&](const std::string& name, auto pinAt) {
    auto part = parts->Add(name, qsb::qviSides::qvTop);
    part->SetTechnology("SM");
    for (int32_t i = 0; i < 40; ++i) {
      float x, y;
      int32_t side;
      std::string pin;
      pinAt(i, x, y, side, pin);
      part->pfAddPin(pin, x, y, side, false, 0, 0, 0, false, 0);
    }
    return part;
  };
  // Pins on opposite sides at the same points: the pads under them lose their pad type and get
  // the label of a connector's finger.
  auto j1 = addPart("J1", [](int32_t i, float& x, float& y, int32_t& side, std::string& pin) {
    // `i % 20` puts pins 1 and 21 on one point, 2 and 22 on the next, and so on; the side is what
    // tells the twins apart.
    x = 0.1f * static_cast<float>(i % 20);
    y = 0;
    side = i < 20 ? 1 : 2;
    pin = std::to_string(i + 1);
  });
  for (int32_t i = 0; i < 20; ++i) {
    for (auto* layer : {top.get(), bottom.get()}) {
      // The pads use the same 0.1 spacing as the pins of J1, so one pad lies under each pin on
      // both layers.
      const int32_t pad = layer->AddPad1(qsb::qviShapesTypes::qvSTRectangle, 0.1f * static_cast<float>(i), 0,
                                         0.05f, 0.2f, 0, 0, 0, qsb::qviAccessType::qvATAccessible, "");
      layer->psSetPadLabel(pad, "Finger");
    }
  }
  // Twins on the same side named A and B: the B pins go to the bottom.
  auto j2 = addPart("J2", [](int32_t i, float& x, float& y, int32_t& side, std::string& pin) {
    x = 5 + 0.1f * static_cast<float>(i % 20);
    y = 5;
    // All pins start on the top, so only the letter in the name can decide the side. A1 and B1
    // both lie at (5, 5).
    side = 1;
    pin = (i < 20 ? "A" : "B") + std::to_string(i % 20 + 1);
  });
  // Forty distinct points on the top: no connector.
  auto u1 = addPart("U1", [](int32_t i, float& x, float& y, int32_t& side, std::string& pin) {
    x = 10 + 0.1f * static_cast<float>(i);
    y = 10;
    side = 1;
    pin = std::to_string(i + 1);
  });
  // One call judges all the parts on the board, so the layers, pads and pins have to be complete
  // before it.
  gsDRCheckForEdgeConnector(*board);

  EXPECT_EQ(j1->Side(), qsb::qviSides::qvBoth);
  for (auto* layer : {top.get(), bottom.get()})
    for (int32_t p = 1; p <= layer->PadsCount(); ++p)
      EXPECT_EQ(layer->pfGetPadLabel(p).rfind("Finger: J1-", 0), 0u) << layer->pfGetPadLabel(p);
  EXPECT_EQ(j2->Side(), qsb::qviSides::qvBoth);
  // The A pins stay on the top, and with the B pins on the bottom the part as a whole counts as
  // being on both sides.
  EXPECT_EQ(j2->PinSide(j2->LookUpPin("A3")), qsb::qviSides::qvTop);
  EXPECT_EQ(j2->PinSide(j2->LookUpPin("B3")), qsb::qviSides::qvBottom);
  // U1 has as many pins as the other two, so the number of pins alone does not make a connector.
  EXPECT_EQ(u1->Side(), qsb::qviSides::qvTop);
}

}  // namespace
}  // namespace qdr::test
