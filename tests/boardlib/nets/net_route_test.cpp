// GenCAM routes: the ROUTES section read into a board's nets, the builder members of the readers
// and the two compile passes that place the routes.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "boardlib/core/library_state.h"
#include "boardlib/fileformat/load_errors.h"
#include "boardlib/gencam/gencam_points.h"
#include "boardlib/gencam/gencam_sections.h"
#include "boardlib/gencam/gencam_shape_tables.h"
#include "boardlib/gencam/gencam_workspace.h"
#include "boardlib/gencam/pad_stack_placement.h"
#include "boardlib/gencam/pad_stacks.h"
#include "boardlib/gencam/primitives.h"
#include "boardlib/layers/drill_collection.h"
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
#include "platform/core/error.h"
#include "platform/core/text_file.h"
#include "tests/boardlib/library_fixture.h"

namespace qsb {
namespace {

// Fixture for tests that work on the board's nets and the GenCAM tables together. Records of vias,
// pads, pins and paths land in the tables of State().gencam, while a net keeps route elements that
// refer to them by index; the helpers below read either side.
class NetRouteTest : public test::LibraryTest {
 protected:
  void SetUp() override {
    LibraryTest::SetUp();
    // The tables belong to the library state and not to the board, so they are reset for every
    // test; expectations such as vias.At(1) rely on counting from a fresh table.
    gsInitGCWorkspace();
  }
  static std::vector<GCStatement> Statements(const std::string& body) {
    platform::MemoryTextReader reader(body + "$ENDROUTES\n");
    GCInputFile file(reader);
    std::vector<GCStatement> statements;
    gfReadGCSection(file, statements, "$ENDROUTES");
    return statements;
  }
  void Read(const std::string& group, const std::string& body) {
    board.Nets()->psReadGCRoutes(group, Statements(body));
  }
  std::shared_ptr<Net> N(const char* name) { return board.Nets()->LookUp(name); }
  static std::vector<std::string> Errors() {
    std::vector<std::string> out;
    const LoadErrorList& list = State().loadErrors;
    // Entries run from 1 to count, so slot 0 is passed over. An entry becomes section, keyword and
    // number, as in "Routes CLAMP 1013", with the name standing in where the keyword is empty.
    for (int32_t i = 1; i <= list.count; ++i) {
      const LoadErrorRecord& r = list.slots[static_cast<size_t>(i)];
      out.push_back(r.section + " " + (r.keyword.empty() ? r.name : r.keyword) + " " +
                    std::to_string(r.number));
    }
    return out;
  }
  static std::vector<int32_t> Kinds(const Net& net) {
    // The kinds come out in the order the elements were added. By the tests below 0 is a via, 1 a
    // test pad, 2 a component pin, 3 a connector pin, 4 a path and 5 a plane.
    std::vector<int32_t> out;
    for (int32_t i = 1; i <= net.pfRouteElementCount(); ++i)
      out.push_back(net.pfRouteElements()[size_t(i)].Kind);
    return out;
  }
  static GenCamTables& WS() { return State().gencam; }

  CircuitBoard board;
};

TEST_F(NetRouteTest, RouteStatementsBecomeRouteElements) {
  Read("G1",
       "GROUP: G1;\n"
       "ROUTE: GND, GROUND;\n"
       "  VIA: V1 , VIA20, , PREFERRED, (1, 2), 45.5deg;\n"
       "  TESTPAD: T1, TP30, (3, 3), NOPROBE Bottom, (4, 4);\n"
       "  COMPPIN: G1.SUB.U1, 7;\n"
       "  CONNPIN: J1, 2;\n"
       "  REFERENCE: R1;\n"
       "  CAPACITANCE: 1, 2, 3;\n"
       "  PATH: TOP, LD1;\n"
       "ROUTE: \"N.1\", SIGNAL;\n"
       "  VIAX: V2, VIA20, , , (5, 5);\n"
       "  TPAD: T2, TP30, , , (6, 6);\n"
       "  CLAMP: X;\n");
  auto gnd = N("GND");
  ASSERT_TRUE(gnd);
  EXPECT_EQ(gnd->Class(), qviGCNetClass::qvNCGround);
  EXPECT_EQ(gnd->pfRouteGroup(), "G1");
  // Seven statements follow the route header but five elements result: REFERENCE and CAPACITANCE
  // are accepted without an error and leave no element.
  EXPECT_EQ(Kinds(*gnd), (std::vector<int32_t>{0, 1, 2, 3, 4}));
  const GCViaRecord& via = *WS().vias.At(1);
  EXPECT_EQ(via.ViaName, "V1");
  // PREFERRED names no side and is stored as 3 for both sides, while the test pad's NOPROBE Bottom
  // is stored as access 2 on side 2.
  EXPECT_EQ(via.TopAccess, 3);
  EXPECT_EQ(via.BottomAccess, 3);
  EXPECT_EQ(WS().Point(via.PositionPoint).X, 1.0f);
  EXPECT_EQ(via.Rotation, 45.5f);
  const GCTestPadRecord& pad = *WS().testPads.At(1);
  EXPECT_EQ(pad.Access, 2);
  EXPECT_EQ(pad.PadSide, 2);
  EXPECT_EQ(WS().Point(pad.TestPoint).X, 3.0f);
  const GCCompPinRecord& pin = *WS().compPins.At(1);
  // The reference is split at its last dot: G1.SUB.U1 gives the group G1.SUB and the component U1.
  EXPECT_EQ(pin.GroupRef, "G1.SUB");
  EXPECT_EQ(pin.ComponentName, "U1");
  EXPECT_EQ(pin.PinName, "7");
  EXPECT_EQ(WS().connPins.At(1)->ComponentName, "J1");
  EXPECT_EQ(WS().paths[size_t(gnd->pfRouteElements()[5].TableIndex)][0], "TOP");

  // Keywords starting with V and T are vias and test pads; another C keyword ends the route and
  // is then judged by the section.
  auto n1 = N("N.1");
  ASSERT_TRUE(n1);
  EXPECT_EQ(Kinds(*n1), (std::vector<int32_t>{0, 1}));
  EXPECT_EQ(Errors(), std::vector<std::string>{"Routes CLAMP 1013"});
}

TEST_F(NetRouteTest, BadStatementsAreReportedAndTheRouteGoesOn) {
  Read("G1",
       "GROUP: G1;\n"
       "ROUTE: N1, SIGNAL;\n"
       "  VIA: V1, VIA20, , NOACCESS;\n"  // no position
       "  VIA: V2, VIA20, 7, , 999, 90;\n"  // point numbers the table does not hold
       "  REFERENCE: R1;\n"
       "  IMPEDANCE: BALANCED, 1, 2;\n"
       "  COMPPIN: U1, 1;\n");
  // Errors within a route carry the source Route, those found by the section carry Routes. The via
  // without a position is reported and still recorded, so both vias appear among the kinds below.
  EXPECT_EQ(Errors(), (std::vector<std::string>{"Route VIA 1011", "Route IMPEDANCE 1011"}));
  auto n1 = N("N1");
  EXPECT_EQ(Kinds(*n1), (std::vector<int32_t>{0, 0, 2}));
  EXPECT_EQ(WS().vias.At(1)->ViaName, "V1");
  EXPECT_EQ(WS().vias.At(1)->TopAccess, 1);
  // Any whole number is a point number; the compile places one the table lacks at the origin.
  EXPECT_EQ(WS().vias.At(2)->TestPoint, 7);
  EXPECT_EQ(WS().vias.At(2)->PositionPoint, 999);
  EXPECT_FLOAT_EQ(WS().vias.At(2)->Rotation, 90);
}

// A PATH whose record number is no number (a host's own list) ends its route where it failed:
// the section goes on after it and does not judge the statements the route already took.
TEST_F(NetRouteTest, AFailedRouteLeavesTheSectionAtTheStatementThatFailed) {
  std::vector<GCStatement> statements = Statements(
      "GROUP: G1;\n"
      "ROUTE: N1, SIGNAL;\n"
      "  COMPPIN: U1, 1;\n"
      "  PATH: TOP, LD1;\n"
      "  COMPPIN: U1, 2;\n"
      "ROUTE: N2, SIGNAL;\n");
  ASSERT_EQ(statements[3].Keyword, "PATH");
  statements[3].Params = "none";
  board.Nets()->psReadGCRoutes("G1", statements);
  // N1 keeps the pin taken before the PATH. The pin after it belongs to no route any more and
  // gives the single 1013, and reading resumes at ROUTE N2.
  EXPECT_EQ(Kinds(*N("N1")), std::vector<int32_t>{2});
  EXPECT_TRUE(N("N2"));
  EXPECT_EQ(Errors(), std::vector<std::string>{"Routes COMPPIN 1013"});
}

TEST_F(NetRouteTest, GroupsAreReadOnceAndRoutesRefillTheirNet) {
  board.Nets()->Add("N1");
  const std::string body =
      "ROUTE: EARLY, SIGNAL;\n"
      "GROUP: G1;\n"
      "ROUTE: N1, SIGNAL;\n"
      "  COMPPIN: U1, 1;\n"
      "  COMPPIN: U1, 2;\n"
      "ROUTE: N1, CLK;\n"
      "  COMPPIN: U1, 3;\n"
      "GROUP: G2;\n"
      "ROUTE: OTHER, SIGNAL;\n";
  // Just the statements under the asked group count: EARLY stands before a GROUP and OTHER under
  // G2, so neither becomes a net. The second ROUTE for N1 replaces the first one's two pins with
  // its own and sets the class to CLK.
  Read("G1", body);
  Read("g1", body);
  EXPECT_EQ(board.Nets()->Count(), 1);
  EXPECT_EQ(N("N1")->Class(), qviGCNetClass::qvNCClk);
  EXPECT_EQ(Kinds(*N("N1")), std::vector<int32_t>{2});
  EXPECT_TRUE(Errors().empty());

  const int32_t last = board.Nets()->pfGetMaxNetID();
  auto added = board.Nets()->Route("NEW", "FIXED");
  ASSERT_TRUE(added);
  EXPECT_EQ(added->ID(), last + 1);
  EXPECT_EQ(added->Class(), qviGCNetClass::qvNCFixed);
  EXPECT_THROW(N("N1")->psSetRouteHeader("", "N1"), platform::Error);
}

TEST_F(NetRouteTest, BuilderMembers) {
  auto net = board.Nets()->Add("N1");
  // Repeats are whole texts: a via of V1 is no repeat of one of V10 at the same place.
  net->Via("", "V10", "", "", "(1, 1)");
  net->Via("", "v10", "", "", "(1, 1)");
  net->Via("", "V1", "", "", "(1, 1)");
  net->Via("A", "V10", "(2, 2)", "NOPROBE Top", "(1, 2, 90, MIRROR)");
  net->Via("B", "V10", "", "ACCESSIBLE", "(3, 3)");
  // Five calls give four records. The second call repeats the first, since pad stack names are
  // compared without case, so the vias A and B stand at 3 and 4 and not at 4 and 5.
  EXPECT_EQ(WS().vias.count, 4);
  const GCViaRecord& a = *WS().vias.At(3);
  // Naming a side, as in NOPROBE Top, sets the access for that side and the via side, leaving the
  // other at 0. ACCESSIBLE without a side leaves all three at 0, as record 4 shows.
  EXPECT_EQ(a.TopAccess, 2);
  EXPECT_EQ(a.BottomAccess, 0);
  EXPECT_EQ(a.ViaSide, 1);
  // The third and fourth values of the position text supply these: (1, 2, 90, MIRROR) is placed at
  // 1, 2, turned by 90 and mirrored.
  EXPECT_EQ(a.Rotation, 90.0f);
  EXPECT_EQ(a.Mirror, 1);
  EXPECT_EQ(WS().Point(a.TestPoint).Y, 2.0f);
  const GCViaRecord& b = *WS().vias.At(4);
  EXPECT_EQ(b.TopAccess + b.BottomAccess + b.ViaSide, 0);

  net->CompPin("G.\"U.1\"", "3", "", "MANDATORY Bottom");
  const GCCompPinRecord& pin = *WS().compPins.At(1);
  // Dots inside quotes do not split the reference: G."U.1" gives the group G and the component
  // U.1, without the quotes.
  EXPECT_EQ(pin.GroupRef, "G");
  EXPECT_EQ(pin.ComponentName, "U.1");
  EXPECT_EQ(pin.BottomAccess, 4);
  EXPECT_EQ(pin.TopAccess, 0);

  net->TestPad("T1", "TP", "", "", "(5, 6, 30)");
  const GCTestPadRecord& pad = *WS().testPads.At(1);
  EXPECT_EQ(pad.Access + pad.PadSide, 0);
  EXPECT_EQ(WS().Point(pad.PositionPoint).Y, 6.0f);
  EXPECT_EQ(pad.Rotation, 30.0f);

  auto plane = net->Plane("BOTTOM", "FILL");
  ASSERT_TRUE(plane);
  EXPECT_EQ(Kinds(*net), (std::vector<int32_t>{0, 0, 0, 0, 2, 1, 5}));
}

TEST_F(NetRouteTest, AViaAtAReadPointIsTheViaOfItsPositionText) {
  // Cases: a via given by its text, then the same via given by its point; the record of each
  // and whether it was added (the text tells repeats apart, as Via does).
  struct Case {
    bool atPoint;
    const char* stack;
    const char* position;
    float x, y;
    bool added;
  };
  const Case cases[] = {{false, "V10", "(1.5,-2)", 1.5f, -2, true},
                        {true, "V10", "(1.5,-2)", 1.5f, -2, false},  // a repeat of the first
                        {true, "v10", "(1.5,-2)", 1.5f, -2, false},  // pad stacks without case
                        {true, "V10", "(1.50,-2)", 1.5f, -2, true},  // another text, another via
                        {true, "V20", "(3,4)", 3, 4, true},
                        {false, "V20", "(3,4)", 3, 4, false},
                        {false, "V20", " (3,4) ", 3, 4, false}};  // blanks around it are no part
  auto net = board.Nets()->Add("N1");
  // count is the total the table should reach. A repeat must leave it as it is, so the loop then
  // goes on without looking for a new record; three of the seven cases add one.
  int32_t count = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.position);
    if (c.atPoint)
      net->ViaAt("", c.stack, c.position, c.x, c.y);
    else
      net->Via("", c.stack, "", "", c.position);
    if (c.added) ++count;
    ASSERT_EQ(WS().vias.count, count);
    if (!c.added) continue;
    const GCViaRecord& r = *WS().vias.At(count);
    EXPECT_EQ(r.PadStackRef, c.stack);
    EXPECT_EQ(WS().Point(r.PositionPoint).X, c.x);
    EXPECT_EQ(WS().Point(r.PositionPoint).Y, c.y);
    EXPECT_EQ(r.Rotation, 0.0f);
    EXPECT_EQ(r.Mirror, 0);
    EXPECT_EQ(r.TestPoint, 0);
    EXPECT_EQ(r.TopAccess + r.BottomAccess + r.ViaSide, 0);
  }
  EXPECT_EQ(Kinds(*net), (std::vector<int32_t>{0, 0, 0}));
}

TEST_F(NetRouteTest, ViaTableGrowsInSteps) {
  auto net = board.Nets()->Add("N1");
  net->psIncViaArray();
  EXPECT_EQ(WS().vias.UpperBound(), 500);
  // The first call made one record and the table reached 500. These 500 calls bring the count to
  // 501, which no longer fits, and the table grows to 1001.
  for (int i = 0; i < 500; ++i) net->psIncViaArray();
  EXPECT_EQ(WS().vias.count, 501);
  EXPECT_EQ(WS().vias.UpperBound(), 1001);
}

TEST_F(NetRouteTest, PathTwicePlacesTheFirstAndNeedsABoard) {
  auto net = board.Nets()->Add("N1");
  auto first = net->Path("L2", "LD");
  ASSERT_TRUE(first);
  const int32_t index = net->pfOwnPath().BuilderIndex;
  // Starting a second path places the one before it, which is why layer L2 exists on the board
  // afterwards. The second path takes over the same builder index, and neither becomes a route
  // element.
  auto second = net->Path("TOP", "LD");
  EXPECT_NE(first, second);
  EXPECT_EQ(net->pfOwnPath().BuilderIndex, index);
  auto made = board.Layers()->Item(std::string_view("L2"));
  ASSERT_TRUE(made);
  EXPECT_EQ(made->LayerType(), qviLayerTypes::qvLTConductor);
  EXPECT_EQ(made->StackOrder(), "Not Applicable") << "made as a layer definition makes it";
  EXPECT_EQ(net->pfRouteElementCount(), 0);

  Net loose;
  loose.Path("TOP");
  // A first path is merely begun and works without a board. The second call would have to place
  // the first and throws because this net has none.
  EXPECT_THROW(loose.Path("TOP"), platform::Error);
}

// ---------------------------------------------------------------- placing routes

class NetCompileTest : public NetRouteTest {
 protected:
  void SetUp() override {
    NetRouteTest::SetUp();
    // A compile needs a product as well as a board, since the primitives and pad stacks come from
    // it. These tests use pboard and not the base fixture's board, which stays empty.
    product = std::make_shared<Product>();
    pboard = product->CircuitBoards().Add("B1");
    for (const char* name : {"TOP", "BOTTOM"}) {
      std::string key = name;
      pboard->Layers()->Add(name, qviLayerTypes::qvLTTrace, name[0] == 'T' ? "Top" : "Bottom", &key);
    }
    product->Primitives().CircleDef("C30", "0.03");
    product->PadStacks().PadStack("VIA20")->Pad("TOP", "C30", "", "", "", "", "");
    psBeginPadStackPlacement(*pboard, product->Primitives(), product->PadStacks());
    auto u1 = pboard->Parts()->Component("U1", "TOP", "");
    // The pin starts with net 0, so a net ID found on it later was set by the compile.
    u1->PinAdd1("1", 1, 1, qviSides::qvTop, 0, qviAccessType::qvATAccessible, qviPinConnect::qviPMNone);
  }
  void Pass(Net& net, bool second) {
    // second chooses the pass: the tests call it with false before true. lastPadStack goes in and
    // is updated, and being a fixture member it carries over from one pass to the next.
    net.psCompileNet(product.get(), *pboard, *pboard->Layers(), *pboard->Parts(), product->PadStacks(),
                     product->Primitives(), pboard->DrillCollection().get(), lastPadStack, second);
  }
  Layer& L(const char* name) { return *pboard->Layers()->Item(std::string_view(name)); }

  std::shared_ptr<Product> product;
  std::shared_ptr<CircuitBoard> pboard;
  std::shared_ptr<PadStack> lastPadStack;
};

TEST_F(NetCompileTest, TwoPassesPlacePinsViasAndThenPathsAndPlanes) {
  auto net = pboard->Nets()->Add("N1");
  net->CompPin("U1", "1");
  net->CompPin("U1", "9");
  net->CompPin("NOPART", "2", "", "");  // reported too
  net->Via("", "VIA20", "", "", "(2, 2)");
  net->Via("", "NOSTACK", "", "", "(3, 3)");
  net->TestPad("T1", "VIA20", "", "", "(4, 4)");
  // The path is not ended by another Path call, so it waits as the net's last path until the
  // second pass.
  auto poly = net->Path("TOP", "LD")->PolyLine("", "");
  poly->StartAt("(1, 1)");
  poly->LineTo("(9, 1)");
  net->Plane("", "FILL");  // no layer: passed over

  Pass(*net, false);
  psEndPadStackPlacement(*pboard, product->PadStacks());
  EXPECT_EQ(net->PinCount(), 3);
  EXPECT_EQ(pboard->Parts()->Item(std::string_view("U1"))->PinNetID(1), net->ID());
  EXPECT_EQ(Errors(), (std::vector<std::string>{"Net N1: Component Pin U1.9 1014",
                                                "Net N1: Component Pin NOPART.2 1014"}));
  EXPECT_EQ(L("TOP").PadsCount(), 2);  // the via and the test pad; the missing stack places nothing
  EXPECT_EQ(lastPadStack, product->PadStacks().Item(std::string_view("VIA20")));
  EXPECT_FALSE(net->pfCompiled());

  // The last path is placed by the second pass, and the GenCAM extents do not grow meanwhile.
  EXPECT_EQ(L("TOP").PolyLineCount(), 0);
  // The maximum is lowered far below the drawing, so a single point counted into the extents would
  // raise it. Finding it unchanged afterwards shows they were frozen during the pass, and
  // extentsFrozen being false shows the pass released them.
  WS().extMaxX = -1000000.0f;
  Pass(*net, true);
  EXPECT_TRUE(net->pfCompiled());
  EXPECT_EQ(net->pfRouteElementCount(), 0);
  EXPECT_FALSE(WS().extentsFrozen);
  EXPECT_EQ(WS().extMaxX, -1000000.0f);
  EXPECT_GT(L("TOP").PolyLineCount() + L("TOP").TracesCount(), 0);

  // Further calls place nothing; builder calls after the second pass are never placed.
  net->CompPin("U1", "1");
  Pass(*net, false);
  Pass(*net, true);
  EXPECT_EQ(net->PinCount(), 3);
  // The second pass reported the path's line description, which the primitives lack.
  EXPECT_EQ(Errors(), (std::vector<std::string>{"Net N1: Component Pin U1.9 1014",
                                                "Net N1: Component Pin NOPART.2 1014", "Layers LD 1014"}));
}

TEST_F(NetCompileTest, ARoutesSectionPathPlacesThePolylinesThatFollowIt) {
  product->Primitives().CircleDef("LD", "0.01");
  pboard->Nets()->psReadGCRoutes("G1",
                                 Statements("GROUP: G1;\n"
                                            "ROUTE: N2, SIGNAL;\n"
                                            "  PATH: TOP, LD;\n"
                                            "    POLYLINE: LD;\n"
                                            "    STARTAT: (1, 1);\n    LINETO: (9, 1);\n    ENDLINE: ;\n"
                                            "    POLYLINE: LD;\n"
                                            "    STARTAT: (9, 1);\n    LINETO: (9, 5);\n    ENDLINE: ;\n"
                                            "ROUTE: N3, SIGNAL;\n"
                                            "  PATH: BOTTOM, LD;\n"));
  auto n2 = pboard->Nets()->LookUp("N2");
  ASSERT_TRUE(n2);
  EXPECT_EQ(WS().pathDefs.at(1), (std::array<int32_t, 2>{1, 2}));
  Pass(*n2, false);
  Pass(*n2, true);
  // One trace at least is expected from each POLYLINE, the first running from (1, 1) to (9, 1) and
  // the second from there to (9, 5).
  EXPECT_GE(L("TOP").TracesCount(), 2);  // both polylines of the path, on the route's net
  auto n3 = pboard->Nets()->LookUp("N3");
  ASSERT_TRUE(n3);
  Pass(*n3, false);
  Pass(*n3, true);
  EXPECT_EQ(L("BOTTOM").TracesCount(), 0);  // a path without definitions places nothing
}

// A path read from a file is drawn in the width of its line description, and a plane read from a
// file gets the planes' outline line in the product's primitives.
TEST_F(NetCompileTest, ReadPathsTakeTheirLineWidthAndPlanesTheOutlineLine) {
  product->Primitives().CircleDef("LD", "0.02");
  pboard->Nets()->psReadGCRoutes("G1",
                                 Statements("GROUP: G1;\n"
                                            "ROUTE: N2, SIGNAL;\n"
                                            "  PATH: TOP, LD;\n"
                                            "    POLYLINE: LD;\n"
                                            "    STARTAT: (1, 1);\n    LINETO: (9, 1);\n    ENDLINE: ;\n"
                                            "  PLANE: TOP, ;\n"
                                            "    POLYGON: ;\n"
                                            "    STARTAT: (1, 2);\n    LINETO: (4, 2);\n    LINETO: (4, 4);\n"
                                            "    LINETO: (1, 2);\n    ENDLINE: ;\n"));
  auto n2 = pboard->Nets()->LookUp("N2");
  ASSERT_TRUE(n2);
  // The outline line is absent before the passes, so finding it afterwards shows that compiling
  // the plane created it.
  EXPECT_FALSE(product->Primitives().pfPrimitiveExists("LDR"));
  Pass(*n2, false);
  Pass(*n2, true);
  EXPECT_TRUE(product->Primitives().pfPrimitiveExists("LDR"));
  // The lines on the layer name their width by the code of a primitive. The code must be above 0
  // for the search below to mean anything, and the search looks through all lines because the
  // plane's lines lie on the same layer.
  const int32_t code = gfGetPrimitiveRefCode("LD", &product->Primitives(), pboard.get(), "Layers");
  ASSERT_GT(code, 0);
  bool selected = false;
  for (const LineRecord& r : L("TOP").Lines()) selected = selected || r.Pen == code;
  EXPECT_TRUE(selected);  // the path's width is selected before its lines
}

TEST_F(NetCompileTest, ViaRepeatsAreRecognisedOnlySinceTheLastCompileCall) {
  auto net = pboard->Nets()->Add("N1");
  net->Via("", "VIA20", "", "", "(2, 2)");
  net->Via("", "VIA20", "", "", "(2, 2)");
  EXPECT_EQ(net->pfRouteElementCount(), 1);
  Pass(*net, false);
  // The same text is a repeat before the pass and a new via after it. The first pass leaves the
  // earlier element in the route, so the count goes from 1 to 2.
  net->Via("", "VIA20", "", "", "(2, 2)");
  EXPECT_EQ(net->pfRouteElementCount(), 2);
}

}  // namespace
}  // namespace qsb
