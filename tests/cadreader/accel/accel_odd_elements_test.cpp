// The ACCEL reader on sections and elements written in unusual ways: closed on their opening line,
// keys before the pad number, a net line without a name, width and net groups without a value, a
// polygon without points.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/nets/nets.h"
#include "boardlib/shapes/gcpolygon.h"
#include "boardlib/shapes/polygon_builders.h"
#include "boardlib/shapes/shape_builder.h"
#include "tests/cadreader/accel/accel_fixture.h"

namespace qdr::test {
namespace {

using OddAccelTest = AccelReaderTest;

const char* const kHeader = "(asciiHeader\n  (fileUnits Mil)\n)\n";

// An element closed on its own opening line ends there; the elements after it are its siblings.
TEST_F(OddAccelTest, AnElementClosedOnItsOpeningLineEndsThere) {
  ASSERT_TRUE(Read(std::string(kHeader) +
                   "(library \"L\"\n"
                   "  (padStyleDef \"A\" )\n"
                   "  (padStyleDef \"B\"\n"
                   "    (holeDiam 20)\n"
                   "    (padShape (layerNumRef 1) (padShapeType Rect) (shapeWidth 30) (shapeHeight 50) )\n"
                   "  )\n"
                   "  (patternDef \"E\" )\n"
                   "  (patternDef \"P\"\n"
                   "    (multiLayer )\n"
                   "    (multiLayer\n"
                   "      (pad (padNum 1) (padStyleRef \"B\") (pt 0 0) )\n"
                   "    )\n"
                   "  )\n"
                   ")\n"
                   "(netlist \"N\"\n"
                   "  (compInst \"R1\")\n"
                   "  (net \"N1\"\n"
                   "    (node \"R1\" \"1\")\n"
                   "  )\n"
                   ")\n"
                   "(pcbDesign \"D\"\n"
                   "  (layerDef \"Spare\" )\n"
                   "  (layerDef \"Top\"\n"
                   "    (layerNum 1)\n"
                   "    (layerType Signal)\n"
                   "  )\n"
                   "  (layerContents (layerNumRef 1)\n"
                   "    (pcbPoly )\n"
                   "    (line (pt 0 0) (pt 10 0) (width 5) (netNameRef \"N2\") )\n"
                   "  )\n"
                   ")\n"));
  EXPECT_EQ(Entries("A"), std::vector<std::string>{});
  EXPECT_EQ(Entries("B"), (std::vector<std::string>{"PAD Lyr1 RECT30x50", "HOLE HD20"}));
  EXPECT_EQ(Pins("P"), std::vector<std::string>{"1:B"});
  EXPECT_EQ(NetPins("N1"), std::vector<std::string>{"R1.1"});
  ASSERT_TRUE(board->Layers()->Item("Lyr1"));
  EXPECT_EQ(board->Layers()->Item("Lyr1")->Name(), "Top");
  EXPECT_TRUE(board->Nets()->LookUp("N2"));
}

// A section closed on its own opening line has no lines; the sections after it are read.
TEST_F(OddAccelTest, ASectionClosedOnItsOpeningLineEndsThere) {
  ASSERT_TRUE(Read("(asciiHeader (fileUnits Mil))\n"
                   "(library \"L\"\n"
                   "  (padStyleDef \"B\"\n"
                   "    (holeDiam 20)\n"
                   "  )\n"
                   ")\n"
                   "(netlist \"N\" )\n"
                   "(pcbDesign \"D\"\n"
                   "  (layerDef \"Top\"\n"
                   "    (layerNum 1)\n"
                   "  )\n"
                   ")\n"));
  EXPECT_EQ(Entries("B"), std::vector<std::string>{"HOLE HD20"});
  ASSERT_TRUE(board->Layers()->Item("Lyr1"));
  EXPECT_EQ(board->Layers()->Item("Lyr1")->Name(), "Top");
}

// Keys written before "padNum" belong to the pad of their own line.
TEST_F(OddAccelTest, KeysBeforeThePadNumberBelongToTheirOwnPad) {
  ASSERT_TRUE(Read(std::string(kHeader) +
                   "(library \"L\"\n"
                   "  (padStyleDef \"T\"\n"
                   "    (padShape (layerNumRef 1) (padShapeType Rect) (shapeWidth 30) (shapeHeight 50) )\n"
                   "  )\n"
                   "  (padStyleDef \"U\"\n"
                   "    (padShape (layerNumRef 2) (padShapeType Rect) (shapeWidth 30) (shapeHeight 50) )\n"
                   "  )\n"
                   "  (patternDef \"P\"\n"
                   "    (multiLayer\n"
                   "      (pad (padNum 1) (padStyleRef \"T\") (pt 0 0) )\n"
                   "      (pad (padStyleRef \"U\") (rotation 90) (pt 5 5) (padNum 2) )\n"
                   "    )\n"
                   "  )\n"
                   ")\n"));
  // The bottom style mirrors pad 2 only.
  EXPECT_EQ(Pins("P"), (std::vector<std::string>{"1:T", "2:U R90 M"}));
}

// A net line without a name leaves no net current: its nodes are passed over with an entry.
TEST_F(OddAccelTest, ANetWithoutANameTakesNoNodesFromTheNetBefore) {
  ASSERT_TRUE(Read(std::string(kHeader) +
                   "(library \"L\"\n)\n"
                   "(netlist \"N\"\n"
                   "  (net \"A\"\n"
                   "    (node \"R1\" \"1\")\n"
                   "  )\n"
                   "  (net \"\"\n"
                   "    (node \"R2\" \"1\")\n"
                   "  )\n"
                   "  (net \"B\"\n"
                   "    (node \"R3\" \"1\")\n"
                   "  )\n"
                   ")\n"));
  EXPECT_EQ(NetPins("A"), std::vector<std::string>{"R1.1"});
  EXPECT_EQ(NetPins("B"), std::vector<std::string>{"R3.1"});
  EXPECT_EQ(Errors(), std::vector<std::string>{"Syntax Error: Net Without Name|(net \"\""});
}

// A width group without a number still names its line description; a net group without a name
// fails its element and abandons the rest of the layer's block.
TEST_F(OddAccelTest, WidthAndNetGroupsWithoutAValue) {
  ASSERT_TRUE(Read(std::string(kHeader) +
                   "(library \"L\"\n"
                   "  (patternDef \"P\"\n"
                   "    (layerContents (layerNumRef 6)\n"
                   "      (line (pt 0 0) (pt 10 0) (width) )\n"
                   "    )\n"
                   "  )\n"
                   ")\n"
                   "(pcbDesign \"D\"\n"
                   "  (layerContents (layerNumRef 1)\n"
                   "    (arc (pt 0 0) (radius 5) (startAngle 0) (sweepAngle 90) (width abc) (netNameRef \"ARC\") )\n"
                   "    (line (pt 0 0) (pt 10 0) (width 5) (netNameRef) )\n"
                   "    (line (pt 0 0) (pt 10 0) (width 5) (netNameRef \"AFTER\") )\n"
                   "  )\n"
                   "  (layerContents (layerNumRef 2)\n"
                   "    (line (pt 0 0) (pt 10 0) (width 5) (netNameRef \"NEXT\") )\n"
                   "  )\n"
                   ")\n"));
  EXPECT_TRUE(product->Primitives().Item("LineWidth"));
  auto nets = board->Nets();
  EXPECT_TRUE(nets->LookUp("ARC"));     // the arc without a width number is drawn on its net
  EXPECT_FALSE(nets->LookUp("AFTER"));  // abandoned with the rest of its block
  EXPECT_TRUE(nets->LookUp("NEXT"));    // the next block is read
}

// A copper polygon without point lines is still made, ended and given its net; it draws nothing.
TEST_F(OddAccelTest, APolygonWithoutPointsKeepsItsNet) {
  ASSERT_TRUE(Read(std::string(kHeader) +
                   "(pcbDesign \"D\"\n"
                   "  (layerContents (layerNumRef 1)\n"
                   "    (pcbPoly\n"
                   "      (netNameRef \"GND\")\n"
                   "    )\n"
                   "  )\n"
                   ")\n"));
  auto builder = board->Layers()->Item("Lyr1")->ShapeBuilder();
  ASSERT_EQ(builder->pfBuilderPolyGonBuilders().Count(), 1);
  auto polygons = builder->pfBuilderPolyGonBuilders().Item(1);
  ASSERT_EQ(polygons->Items().Count(), 1);
  EXPECT_EQ(polygons->Items().Item(1)->NetID(), board->Nets()->LookUp("GND")->ID());
}

}  // namespace
}  // namespace qdr::test
