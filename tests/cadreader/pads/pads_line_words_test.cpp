// How the PADS section readers read the words of their lines: numbers read by their leading
// number where the format gives one, fields read as written, and what a line that does not read
// leaves behind for the lines after it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "boardlib/devices/device.h"
#include "boardlib/devices/devices.h"
#include "boardlib/core/library_state.h"
#include "boardlib/enums/layers.h"
#include "boardlib/enums/model.h"
#include "boardlib/enums/sides_units.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/fixtures/fixtures.h"
#include "boardlib/gencam/primitives.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "boardlib/shapes/gcpolygon.h"
#include "boardlib/shapes/polygon_builders.h"
#include "boardlib/shapes/shape_builder.h"
#include "cadreader/core/layer_sets.h"
#include "platform/core/conversions.h"
#include "tests/cadreader/pad_stack_text.h"
#include "tests/cadreader/pads/pads_fixture.h"

namespace qdr::test {
namespace {

constexpr const char* kHead = "!PADS-POWERPCB-V9.0-MILS!\n*PCB*\nMAXIMUMLAYER 4\n";

// A polyline's vertices, "(x,y)" each, in inches.
std::string Points(const qsb::GCPolyGon& polyline) {
  std::string p;
  for (int32_t v = 1; v <= polyline.VertexCount(); ++v)
    p += "(" + platform::FormatSingle(polyline.VertexLoc(qsb::qviAxes::qvXAxis, v)) + "," +
         platform::FormatSingle(polyline.VertexLoc(qsb::qviAxes::qvYAxis, v)) + ")";
  return p;
}

// The vertices of each polyline drawn on a layer.
std::vector<std::string> PolylinePoints(qsb::Layer& layer) {
  std::vector<std::string> out;
  for (const auto& builder : layer.ShapeBuilder()->pfBuilderPolyLineBuilders())
    for (const auto& polyline : builder->Items()) out.push_back(Points(*polyline));
  return out;
}

// The number of vertices of each polyline drawn on a layer.
std::vector<int32_t> PolylineSizes(qsb::Layer& layer) {
  std::vector<int32_t> out;
  for (const auto& builder : layer.ShapeBuilder()->pfBuilderPolyLineBuilders())
    for (const auto& polyline : builder->Items()) out.push_back(polyline->VertexCount());
  return out;
}

TEST_F(PadsReaderTest, RoutingLayerCountIsTheLeadingNumberOfItsWord) {
  struct Row {
    const char* word;
    std::vector<std::string> all;
  };
  const Row rows[] = {
      {"4x", {"TOP", "BOTTOM", "L2", "L3"}},
      {"3.6", {"TOP", "BOTTOM", "L2", "L3"}},
      {"abc", {"TOP"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.word);
    TearDown();
    SetUp();
    ASSERT_EQ(Read(std::string("!PADS-POWERPCB-V9.0-MILS!\n*PCB*\nMAXIMUMLAYER ") + row.word + "\n*END*\n"), 0);
    EXPECT_EQ(LineErrors(), std::vector<std::string>{});
    auto set = gfFindLayerSet(board->Layers(), "ALL");
    ASSERT_TRUE(set);
    EXPECT_EQ(set->pfLayerRefs(), row.all);
  }
}

// A stack line's level, layer and size are read before its shape; field 4 of an annular or
// square pad is read as written, only field 5 loses its "=".
TEST_F(PadsReaderTest, DecalStackLinesReadTheirLevelFirstAndTheirDrillAsWritten) {
  struct Row {
    const char* line;
    std::vector<std::string> entries;  // of the pin's pad stack
    std::vector<std::string> errors;
    bool l25 = false;  // the layer L25 made
  };
  const Row rows[] = {
      {"-2 60 S 35", {"HOLE HDD35", "PAD TOP SD60"}, {}},
      {"-2 60 S =35", {"PAD TOP SD60"}, {}},
      {"-2 60 S 40 =35", {"HOLE HDD35", "PAD TOP SD60"}, {}},
      {"-2 60 A =30", {}, {}},
      // A line of another shape still makes its level's layer (L25 here, beyond the routing
      // layers); one whose level does not read fails.
      {"25 60 RT", {}, {}, true},
      {"X 60 RT", {}, {"Syntax Error|PartDecal|X 60 RT"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.line);
    TearDown();
    SetUp();
    const std::string text = std::string(kHead) + "*PARTDECAL*\nD I 0 0 0 1 1 0 0\nT0 0 0 0 1\nPAD 1 1\n" +
                             row.line + "\n*END*\n";
    ASSERT_EQ(Read(text), 0);
    EXPECT_EQ(LineErrors(), row.errors);
    EXPECT_EQ(PadStackEntries(*product, "D1"), row.entries);
    auto l25 = board->Layers()->Item("L25");
    EXPECT_EQ(l25 != nullptr, row.l25);
    if (l25) {
      EXPECT_EQ(l25->LayerType(), qsb::qviLayerTypes::qvLTGRAPHIC);
    }
  }
}

// A corner line of pin copper needs both its numbers: one of a single word is a failing line
// and the corner is read from the next line.
TEST_F(PadsReaderTest, CopperCornerWithoutItsYFailsItsLineOnly) {
  const std::string text = std::string(kHead) +
                           "*PARTDECAL*\nD I 0 0 1 1 0 0 0\nCOPCLS 4 10 0 0\n0 0\n-50\n100 0\n100 100\n0 100\n"
                           "T50 50 50 50 1\n*END*\n";
  ASSERT_EQ(Read(text), 0);
  EXPECT_EQ(LineErrors(), std::vector<std::string>{"Syntax Error|PartDecal|-50"});
  EXPECT_EQ(PadStackEntries(*product, "D1"), std::vector<std::string>{"PAD BOTTOM D1"});
  EXPECT_NEAR(PrimitiveWidth(*product, "D1"), 0.1f, 1e-6f);
}

// A copper ended before its last corner keeps the corners it read and no others: none at the
// decal's origin.
TEST_F(PadsReaderTest, CopperEndedEarlyKeepsOnlyTheCornersItRead) {
  const std::string text = std::string(kHead) +
                           "*PARTDECAL*\nD I 0 0 1 1 0 0 0\nCOPCLS 4 10 0 0\n50 50\n100 50\n100 100\n"
                           "CLOSED 2 10 0 1\n0 0\n10 0\nT75 75 75 75 1\n*END*\n";
  ASSERT_EQ(Read(text), 0);
  EXPECT_EQ(LineErrors(), std::vector<std::string>{});
  EXPECT_EQ(PadStackEntries(*product, "D1"), std::vector<std::string>{"PAD BOTTOM D1"});
  EXPECT_NEAR(PrimitiveWidth(*product, "D1"), 0.05f, 1e-6f);
}

TEST_F(PadsReaderTest, ViaHeadersReadWhatTheirViaNeedsAndAFailingOneLeavesNoVia) {
  struct Row {
    const char* vias;
    std::vector<std::string> errors;
    std::vector<std::string> va;  // entries of the pad stack VA
    std::vector<std::string> v0;  // entries of the pad stack V0
  };
  const Row rows[] = {
      // Without a hole the drill range is not read.
      {"V0 0 1 1\n-2 40 R\n", {}, {"missing VA"}, {"PAD TOP CD40"}},
      {"V0 0 1 1 X\n-2 40 R\n", {}, {"missing VA"}, {"PAD TOP CD40"}},
      // A header that does not read: its stack lines go to no via, not to the one before.
      {"VA 35 3\n-2 60 R\nVB 20 2 1\n-1 40 R\n0 40 R\n",
       {"Syntax Error|Vias|VB 20 2 1"},
       {"HOLE HDVA35", "PAD TOP CD60"},
       {"missing V0"}},
      // A via after it reads as always.
      {"VA 35 3\n-2 60 R\nVB 20 X\n-1 40 R\nV0 0 1\n0 40 R\n",
       {"Syntax Error|Vias|VB 20 X"},
       {"HOLE HDVA35", "PAD TOP CD60"},
       {"PAD BOTTOM CD40"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.vias);
    TearDown();
    SetUp();
    ASSERT_EQ(Read(std::string(kHead) + "*VIA*\n" + row.vias + "*END*\n"), 0);
    EXPECT_EQ(LineErrors(), row.errors);
    EXPECT_EQ(PadStackEntries(*product, "VA"), row.va);
    EXPECT_EQ(PadStackEntries(*product, "V0"), row.v0);
    EXPECT_EQ(PadStackEntries(*product, "VB"), std::vector<std::string>{"missing VB"});
  }
}

// A route point whose number does not read fails its line and leaves the point before it: a
// width change after it starts the new polyline there.
TEST_F(PadsReaderTest, RoutePointThatDoesNotReadLeavesThePointBeforeIt) {
  const std::string text = std::string(kHead) +
                           "*SIGNAL* N1\nU1.1 U2.1\n0 0 1 8 0\n100 0 1 8 0\n1e42 0 1 8 0\n200 0 1 10 0\n*END*\n";
  ASSERT_EQ(Read(text), 0);
  EXPECT_EQ(LineErrors(), std::vector<std::string>{"Syntax Error|Signals|1e42 0 1 8 0"});
  auto net = board->Nets()->Item("N1");
  ASSERT_TRUE(net);
  const auto& builders = qsb::State().gcPolyLineBuilders;
  const auto index = static_cast<size_t>(net->pfOwnPath().BuilderIndex);
  ASSERT_LT(index, builders.size());
  std::vector<std::string> points;
  for (const auto& polyline : builders[index]->Items()) points.push_back(Points(*polyline));
  EXPECT_EQ(points, (std::vector<std::string>{"(0,0)(0.1,0)", "(0.1,0)(0.2,0)(0.2,0)"}));
}

// A piece whose corner count does not read still counts: the item ends after its last piece.
TEST_F(PadsReaderTest, LinePieceWithoutCornerCountStillCounts) {
  const std::string text = std::string(kHead) +
                           "*LINES*\nL LINES 0 0 2\nOPEN X 10 0 1\n0 0\n10 0\nOPEN 2 10 0 2\n0 0\n10 0\n"
                           "OPEN 2 10 0 3\n0 0\n10 0\n*END*\n";
  ASSERT_EQ(Read(text), 0);
  EXPECT_EQ(LineErrors(), std::vector<std::string>{});
  auto layers = board->Layers();
  EXPECT_EQ(PolylineSizes(*layers->Item("TOP")), std::vector<int32_t>{0});
  EXPECT_EQ(PolylineSizes(*layers->Item("L2")), std::vector<int32_t>{2});
  EXPECT_EQ(PolylineSizes(*layers->Item("L3")), std::vector<int32_t>{});
}

// A number beyond the single range leaves the value it would set, and the rest of its line is
// read: the corner still counts, the item header still opens its item.
TEST_F(PadsReaderTest, LineNumberBeyondTheSingleRangeLeavesItsValueAndTheLineGoesOn) {
  struct Row {
    const char* name;
    const char* item;
    std::vector<std::string> top;
    int32_t topCircles = 0;
  };
  const Row rows[] = {
      {"corner X", "L LINES 0 0 2\nOPEN 2 10 1\n1E39 100\n100 0\n", {"(0,0.1)(0.1,0)"}},
      {"item origin X", "L LINES 1E39 0 2\nOPEN 2 10 1\n0 100\n100 0\n", {"(0,0.1)(0.1,0)"}},
      // The arc's box does not read as singles: the way to the next corner is straight.
      {"arc box", "L LINES 0 0 2\nOPEN 2 10 1\n0 100 0 900 0 0 1E39 200\n100 0\n", {"(0,0.1)(0.1,0)"}},
      {"circle", "L LINES 0 0 2\nCIRCLE 2 10 1\n100 0\n300 0\n", {}, 1},
      // Its diameter does not fit a single: no circle.
      {"circle's diameter", "L LINES 0 0 2\nCIRCLE 2 10 1\n3E38 0\n-3E38 0\n", {}, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TearDown();
    SetUp();
    ASSERT_EQ(Read(std::string(kHead) + "*LINES*\n" + row.item + "OPEN 2 10 2\n0 0\n200 0\n*END*\n"), 0);
    EXPECT_EQ(LineErrors(), std::vector<std::string>{});
    auto layers = board->Layers();
    EXPECT_EQ(PolylinePoints(*layers->Item("TOP")), row.top);
    EXPECT_EQ(layers->Item("TOP")->ShapeBuilder()->pfBuilderClosedShapes().Count(), row.topCircles);
    EXPECT_EQ(PolylinePoints(*layers->Item("L2")), std::vector<std::string>{"(0,0)(0.2,0)"});
  }
}

// A PIN test point without its name word takes the name of the PIN point before it, whatever VIA
// points came between; a point whose X or Y does not fit a single is not placed.
TEST_F(PadsReaderTest, TestPointWordsThatDoNotReadLeaveThePinNameAndPlaceNoPoint) {
  ASSERT_EQ(Read(std::string(kHead) +
                 "*TESTPOINT*\nPIN 1000 2000 1 x U1.1\nVIA 1000 3000 1 x\nPIN 1500 2000 1\n"
                 "VIA 1E42 2000 1 x\nPIN 1600 1E42 1 x U2.1\nVIA 1700 2000\n*END*\n"),
            0);
  EXPECT_EQ(LineErrors(), std::vector<std::string>{});
  EXPECT_EQ(Warnings(), (std::vector<std::string>{"Test Point Without Position|TestPoint|VIA 1E42 2000 1 x",
                                                  "Test Point Without Position|TestPoint|PIN 1600 1E42 1 x U2.1"}));
  auto set = board->Fixtures()->Item("MFK|");
  ASSERT_TRUE(set);
  ASSERT_EQ(set->TPCount(), 4);
  std::vector<std::string> points;
  for (int32_t i = 1; i <= set->TPCount(); ++i)
    points.push_back(set->TPName(i) + " " + platform::FormatSingle(set->TPX(i)));
  EXPECT_EQ(points, (std::vector<std::string>{"U1.1 1", " 1", "U1.1 1.5", " 1.7"}));
}

// A type header whose type column lies past its end is still a type with its decals and pins.
TEST_F(PadsReaderTest, TypeHeaderShorterThanItsTypeColumnIsReadWithoutAType) {
  ASSERT_EQ(Read(std::string(kHead) +
                 "*PARTTYPE*\n*REMARK* NAME DECALNM UNITS ATTRS GATES SIGPINS PINNMS FLAGS ECO TYPE\n"
                 "T D I 0 0 0 0 0 0\nA1 A2\n*END*\n"),
            0);
  EXPECT_EQ(LineErrors(), std::vector<std::string>{});
  auto t = product->Devices().Item("T");
  ASSERT_TRUE(t);
  EXPECT_EQ(t->Tag(), "D");
  EXPECT_EQ(t->PinCount(), 2);
}

TEST_F(PadsReaderTest, GateSkippingEndsAtAHeaderAndAtTheNextSection) {
  const std::string types =
      "*PARTTYPE*\n*REMARK* NAME DECALNM UNITS TYPE ATTRS GATES SIGPINS PINNMS FLAGS ECO\n";
  // A remark line that reads as a type header ends the skipping: the pin names after it count.
  ASSERT_EQ(Read(std::string(kHead) + types + "T D I RES 0 1 0 0 0\nG 0 20\n*R x I y z w v\nA1 A2\n*END*\n"), 0);
  auto t = product->Devices().Item("T");
  ASSERT_TRUE(t);
  EXPECT_EQ(t->PinCount(), 2);
  // A gate that announces more pin words than follow does not swallow the next section.
  TearDown();
  SetUp();
  ASSERT_EQ(Read(std::string(kHead) + types + "T D I RES 0 1 0 0 0\nG 0 9\n1 2\n*PART*\n" +
                 "R1 T 1000 2000 0 U N 0 -1 0 -1 0\n*END*\n"),
            0);
  auto r1 = board->Parts()->Item("R1");
  ASSERT_TRUE(r1);
  EXPECT_EQ(r1->Device(), product->Devices().Item("T"));
}

// While gate pins are skipped, a line of blanks counts its 13 empty fields.
TEST_F(PadsReaderTest, GateSkippingCountsALineOfBlanksAsThirteenWords) {
  ASSERT_EQ(Read(std::string(kHead) +
                 "*PARTTYPE*\n*REMARK* NAME DECALNM UNITS TYPE ATTRS GATES SIGPINS PINNMS FLAGS ECO\n"
                 "T D I RES 0 1 0 0 0\nG 0 4\n     \nA1 A2 A3 A4\n*END*\n"),
            0);
  auto t = product->Devices().Item("T");
  ASSERT_TRUE(t);
  ASSERT_EQ(t->PinCount(), 4);
  for (int32_t i = 1; i <= 4; ++i) {
    EXPECT_EQ(t->PinName(i), platform::FormatInt(i));
    EXPECT_EQ(t->RenamePartPin(i), "A" + platform::FormatInt(i));
  }
}

}  // namespace
}  // namespace qdr::test
