// Placing patterns on boards and artworks into packages.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "boardlib/core/library_state.h"
#include "boardlib/fileformat/load_errors.h"
#include "boardlib/gencam/artwork.h"
#include "boardlib/gencam/gencam_points.h"
#include "boardlib/gencam/gencam_workspace.h"
#include "boardlib/gencam/pad_stack_placement.h"
#include "boardlib/gencam/pad_stacks.h"
#include "boardlib/gencam/pattern.h"
#include "boardlib/gencam/pattern_tables.h"
#include "boardlib/gencam/primitives.h"
#include "boardlib/layers/drill.h"
#include "boardlib/layers/drill_collection.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/packages/gc_package.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "boardlib/shapes/outline.h"
#include "boardlib/shapes/shape_builder.h"
#include "tests/boardlib/library_fixture.h"

namespace qsb {
namespace {

class PlacementTest : public test::LibraryTest {
 protected:
  void SetUp() override {
    LibraryTest::SetUp();
    gsInitGCWorkspace();
    primitives.CircleDef("C30", "0.03");
    primitives.CircleDef("C12", "0.012");
    stacks.HoleDef("H12", "MECHANICAL", "C12", "", "", "ALL");
    stacks.PadStack("P1")->Pad("TOP", "C30", "", "", "", "", "");
    std::string key = "TOP";
    board.Layers()->Add("TOP", qviLayerTypes::qvLTTrace, "Top", &key);
    psBeginPadStackPlacement(board, primitives, stacks);
    part = board.Parts()->Add("U1", qviSides::qvTop);
  }
  void Place(Pattern& p, float x, float y, float rotation, int32_t mirror) {
    p.PlaceOnBoard(0, board, &stacks, &primitives, artWorks, *board.Layers(), *board.DrillCollection(), *part,
                   x, y, rotation, mirror, 1);
  }
  static std::vector<std::string> Errors() {
    std::vector<std::string> out;
    const LoadErrorList& list = State().loadErrors;
    for (int32_t i = 1; i <= list.count; ++i) {
      const LoadErrorRecord& r = list.slots[static_cast<size_t>(i)];
      out.push_back(r.section + " " + r.name + " " + std::to_string(r.number));
    }
    return out;
  }
  // An artwork definition holding one arc that starts at the origin.
  std::shared_ptr<ArtWork> ArcArtWork(const std::string& name) {
    auto art = artWorks.ArtWorkDef(name);
    auto builder = art->ShapeBuilder();
    State().gencam.shapeArcs.push_back(GCShapeArc{0, gfStoreGCPoint(0.5f, 0), gfStoreGCPoint(0.25f, 0), 1});
    builder->pfElements().push_back(
        GCShapeElement{1, static_cast<int32_t>(State().gencam.shapeArcs.size()) - 1});
    return art;
  }

  CircuitBoard board;
  Primitives primitives;
  PadStacks stacks;
  std::shared_ptr<Part> part;
  ArtWorks artWorks;
  Patterns patterns;
};

TEST_F(PlacementTest, PadsAndHolesTurnWithThePart) {
  auto p = patterns.PatternDef("TWO");
  p->PadStackRef("P1", "1", "(1, 0, 10)");
  p->HoleRef("H12", "(1, 0)");
  p->PadStackRef("P9", "2", "(2, 0)");
  p->PadStackRef("P9", "3", "(3, 0)");
  Place(*p, 10, 20, 90, 0);
  // The pin and its pad at (1, 0) turned by 90 degrees and moved to the part.
  bool pinFound = false;
  for (int32_t i = 1; i <= part->PinCount(); ++i) {
    std::string name;
    int32_t side = 0;
    float x = 0, y = 0;
    part->psGetPinLocation(i, name, side, x, y);
    if (name == "1" && std::abs(x - 10.0f) < 1e-5f && std::abs(y - 21.0f) < 1e-5f) pinFound = true;
  }
  EXPECT_TRUE(pinFound);
  Layer& top = *board.Layers()->Item("TOP");
  ASSERT_EQ(top.PadsCount(), 1);
  EXPECT_NEAR(top.PadX(1), 10.0f, 1e-5);
  EXPECT_TRUE(part->pfPadStackPinRegistered("1", 10, 21));
  EXPECT_EQ(part->pfGetPadStackRefCount(), 4);
  // The hole turns with the part too, into the mechanical drill table.
  auto mechanical = board.DrillCollection()->Item("Mechanical");
  ASSERT_TRUE(mechanical);
  ASSERT_EQ(mechanical->DrillCount(), 1);
  EXPECT_NEAR(mechanical->DrillX(1), 10.0f, 1e-5);
  EXPECT_NEAR(mechanical->DrillY(1), 21.0f, 1e-5);
  // Each reference to the missing stack is reported.
  EXPECT_EQ(Errors(), (std::vector<std::string>{"Pattern P9 1014", "Pattern P9 1014"}));
  // Placing the same pin at the same point again adds nothing.
  Place(*p, 10, 20, 90, 0);
  EXPECT_EQ(top.PadsCount(), 1);
}

// A pin's stack whose hole reference gave it no drill takes the hole definition's type with it,
// even over a type of its own.
TEST_F(PlacementTest, APinStackWithoutADrillTakesItsHolesType) {
  primitives.CircleDef("C0", "0");
  stacks.HoleDef("H0", "ELECTRICAL", "C0", "", "", "ALL");
  auto stack = stacks.PadStack("PH");
  stack->HoleRef("H0", "(0, 0)");
  stack->Pad("TOP", "C30", "", "", "", "", "");
  stack->psSetHoleType(qviGCHoleType::qvHTMechanical);
  auto p = patterns.PatternDef("ONE");
  p->PadStackRef("PH", "1", "(0, 0)");
  Place(*p, 1, 1, 0, 0);
  ASSERT_EQ(board.Layers()->Item("TOP")->PadsCount(), 1);
  EXPECT_FLOAT_EQ(stack->pfGetDrillSize(), 0.0f);
  EXPECT_EQ(stack->HoleType(), qviGCHoleType::qvHTElectrical);
}

// Whether the layer holds a line record at (x, y).
bool HasRecordAt(const Layer& layer, float x, float y) {
  for (const auto& record : layer.Lines())
    if (std::abs(record.X - x) < 1e-5f && std::abs(record.Y - y) < 1e-5f) return true;
  return false;
}

TEST_F(PlacementTest, NestedArtWorksAreOffsetByTheSumAndCyclesEnd) {
  auto a = artWorks.ArtWorkDef("A");
  auto b = artWorks.ArtWorkDef("B");
  ArcArtWork("C");
  a->psSetKind(ArtWork::kArtWorkDef);
  b->psSetKind(ArtWork::kArtWorkDef);
  ArtWorkElement& toB = a->AddArtWorkElement(4);
  toB.Name = "B";
  toB.Point = gfStoreGCPoint(1, 0);
  ArtWorkElement& toC = b->AddArtWorkElement(4);
  toC.Name = "C";
  toC.Point = gfStoreGCPoint(0, 2);
  GCPackage package;
  a->AddToPackage(nullptr, package, nullptr, artWorks, 5, 5, 0, 0, 1, 0);
  EXPECT_GT(package.BodyOutline()->FindVertex(6, 7), 0);
  EXPECT_FALSE(State().gencam.extentsFrozen);

  // C refers back to A: reported once, and the placement ends.
  auto c = artWorks.Item("C");
  ArtWorkElement& back = c->AddArtWorkElement(4);
  back.Name = "A";
  a->PlaceOnLayers(*board.Layers(), "TOP", nullptr, artWorks, 0, 0, 0, 0, 1);
  EXPECT_EQ(Errors(), std::vector<std::string>{"ArtWork A 1014"});
}

TEST_F(PlacementTest, ArtWorkReferencePointsFollowTheirOwnMirrorAndThePart) {
  ArcArtWork("MARK");
  auto top = std::make_shared<Layer>();
  top->SetLayerType(qviLayerTypes::qvLTSilkScreen);
  top->SetSurface(qviSides::qvTop);
  ASSERT_TRUE(board.Layers()->pfAddLayer(top, "SST"));
  auto p = patterns.PatternDef("M");
  // A reference mirrored in Y at (0, 3), without rotation: its point is not mirrored.
  const std::string point = std::to_string(gfStoreGCPoint(0, 3));
  ASSERT_TRUE(p->ReadArtWorkRef(gfSplitGCParams("MARK|SST|C|" + point + "|0|MIRRORX"), false));
  ASSERT_TRUE(p->ReadArtWorkRef(gfSplitGCParams("NOWHERE|SST|C"), false));
  Place(*p, 1, 1, 0, 0);
  EXPECT_TRUE(HasRecordAt(*top, 1, 4));
  EXPECT_FALSE(HasRecordAt(*top, 1, -2));
  EXPECT_EQ(Errors(), std::vector<std::string>{"Pattern NOWHERE 1014"});
  // On a part turned by 90 degrees the reference point turns with the part, as its pads do:
  // (0, 3) goes to (-3, 0).
  Place(*p, 1, 1, 90, 0);
  EXPECT_TRUE(HasRecordAt(*top, -2, 1));
  EXPECT_FALSE(HasRecordAt(*top, 1, 4 + 0.5f));
  // Once the read's tables are gone, nothing of the pattern is placed or answered.
  gsErasePatternTables();
  EXPECT_EQ(p->pfArtWorkRef(1), nullptr);
}

// A reference inside a referenced artwork turns and mirrors with the part too: the mark at (2, 3)
// inside OUTER lands where the part's turn or mirror takes that point.
TEST_F(PlacementTest, NestedArtWorkReferencesTurnWithThePart) {
  ArcArtWork("MARK");
  auto outer = artWorks.ArtWorkDef("OUTER");
  outer->psSetKind(ArtWork::kArtWorkDef);
  ArtWorkElement& toMark = outer->AddArtWorkElement(4);
  toMark.Name = "MARK";
  toMark.Point = gfStoreGCPoint(2, 3);
  auto silk = std::make_shared<Layer>();
  silk->SetLayerType(qviLayerTypes::qvLTSilkScreen);
  silk->SetSurface(qviSides::qvTop);
  ASSERT_TRUE(board.Layers()->pfAddLayer(silk, "SST"));
  auto p = patterns.PatternDef("N");
  ASSERT_TRUE(p->ReadArtWorkRef(gfSplitGCParams("OUTER|SST|C"), false));
  struct Case {
    float rotation;
    int32_t mirror;
    float x, y;  // where the mark's arc starts
  };
  const Case cases[] = {{0, 0, 3, 4}, {90, 0, -2, 3}, {0, 1, -1, 4}};
  for (const Case& c : cases) {
    Place(*p, 1, 1, c.rotation, c.mirror);
    EXPECT_TRUE(HasRecordAt(*silk, c.x, c.y)) << c.rotation << " " << c.mirror;
  }
  EXPECT_TRUE(Errors().empty());
}

// A pattern's own drawing is kept with the part as placed: a rectangle as one rectangle by its
// corners, an elliptic arc (which no output draws) as lines along it.
TEST_F(PlacementTest, ShapeRectanglesAndEllipticArcsAreKeptWithThePart) {
  auto p = patterns.PatternDef("EDGE");
  auto builder = p->ArtWork();
  ASSERT_TRUE(builder);
  // The upper half of the ellipse about the foci (-0.6, 0) and (0.6, 0) through (1, 0).
  builder->EllipArc("(1,0)", "(-1,0)", "(-0.6,0)", "(0.6,0)", "CCLKW", "", "");
  builder->RectCorner("(0,0)", "(0.2,0.1)", "", "", "", "");
  Place(*p, 2, 3, 90, 0);
  const std::vector<PartShapeGraphic>& drawn = part->pfShapeGraphics();
  ASSERT_EQ(drawn.size(), 33u);
  // Turned a quarter about (2, 3): the foci at (2, 2.4) and (2, 3.6), the arc from (2, 4) to (2, 2)
  // through (1.2, 3).
  auto sum = [](float x, float y) { return std::hypot(x - 2.0, y - 2.4) + std::hypot(x - 2.0, y - 3.6); };
  EXPECT_NEAR(drawn[0].X1, 2.0f, 1e-5f);
  EXPECT_NEAR(drawn[0].Y1, 4.0f, 1e-5f);
  EXPECT_NEAR(drawn[31].X2, 2.0f, 1e-5f);
  EXPECT_NEAR(drawn[31].Y2, 2.0f, 1e-5f);
  EXPECT_NEAR(drawn[15].X2, 1.2f, 1e-5f);
  EXPECT_NEAR(drawn[15].Y2, 3.0f, 1e-5f);
  for (size_t i = 0; i < 32; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(drawn[i].kind, PartShapeGraphic::Kind::Line);
    EXPECT_NEAR(sum(drawn[i].X2, drawn[i].Y2), 2.0, 1e-5);
    if (i > 0) {
      EXPECT_EQ(drawn[i].X1, drawn[i - 1].X2);
      EXPECT_EQ(drawn[i].Y1, drawn[i - 1].Y2);
    }
  }
  const PartShapeGraphic& box = drawn[32];
  EXPECT_EQ(box.kind, PartShapeGraphic::Kind::Rectangle);
  const float values[] = {box.X1, box.Y1, box.X3, box.Y3, box.X2, box.Y2};
  const float wanted[] = {2.0f, 3.0f, 2.0f, 3.2f, 1.9f, 3.2f};
  for (size_t k = 0; k < 6; ++k) EXPECT_NEAR(values[k], wanted[k], 1e-5f) << k;
}

}  // namespace
}  // namespace qsb
