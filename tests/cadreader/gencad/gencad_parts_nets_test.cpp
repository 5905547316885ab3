// The GenCAD components, signals, routes, test pins and fiducials as references of the board's
// parts and nets, on the hand-written file and on small and broken texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "boardlib/core/library_state.h"
#include "boardlib/devices/circuit_value.h"
#include "boardlib/devices/device.h"
#include "boardlib/devices/devices.h"
#include "boardlib/enums/pins_values.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/fixtures/fixtures.h"
#include "boardlib/gencam/pad_stacks.h"
#include "boardlib/gencam/pattern.h"
#include "boardlib/gencam/pattern_tables.h"
#include "boardlib/gencam/primitives.h"
#include "boardlib/layers/drill.h"
#include "boardlib/layers/drill_collection.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/product_header.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "boardlib/packages/gc_package.h"
#include "boardlib/packages/gc_packages.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/part_gencam.h"
#include "boardlib/parts/parts.h"
#include "boardlib/shapes/gcpolygon.h"
#include "boardlib/shapes/outline.h"
#include "boardlib/shapes/polygon_builders.h"
#include "platform/core/conversions.h"
#include "tests/cadreader/gencad/gencad_fixture.h"
#include "tests/cadreader/gencad_elements.h"
#include "tests/cadreader/gencad_model_refs.h"

namespace qdr::test {
namespace {

// A number as the tests write it.
std::string Num(double v) { return platform::FormatDouble(v); }
// "(x,y)" of a point of the workspace, with ",rotation" when it is not 0.
std::string At(int32_t point, float rotation) {
  const qsb::GCPoint p = qsb::State().gencam.Point(point);
  return "(" + Num(p.X) + "," + Num(p.Y) + ")" + (rotation != 0 ? "," + Num(rotation) : "");
}
// The builder of the net's own path (null without one).
std::shared_ptr<qsb::GCPolyLineBuilder> OwnPathOf(const qsb::Net& net) {
  const auto& builders = qsb::State().gcPolyLineBuilders;
  const auto index = static_cast<size_t>(net.pfOwnPath().BuilderIndex);
  return index > 0 && index < builders.size() ? builders[index] : nullptr;
}

class GenCadPartsNetsTest : public GenCadReaderTest {
 protected:
  // What the read handed the parts, one text per part in the parts' order: "name: layer (x,y)
  // rotation mirror", "name: pattern", "name: device ...".
  std::vector<std::string> Components() const {
    std::vector<std::string> out;
    for (const auto& part : *board->Parts())
      out.push_back(part->Name() + ": " + part->pfLayerRef() + " (" + Num(part->pfPlacementX()) + "," +
                    Num(part->pfPlacementY()) + ") " + Num(part->pfPlacementRotation()) + " " +
                    std::to_string(part->pfMirror()));
    return out;
  }
  std::vector<std::string> PatternRefs() const {
    std::vector<std::string> out;
    for (const auto& part : *board->Parts()) out.push_back(part->Name() + ":" + (PatternRefOf(*part).empty() ? "" : " " + PatternRefOf(*part)));
    return out;
  }
  std::vector<std::string> DeviceRefs() const {
    std::vector<std::string> out;
    for (const auto& part : *board->Parts()) {
      std::string text = part->Name() + ":";
      for (const std::string& device : DeviceRefsOf(*part))
        if (!device.empty()) text += " " + device;
      out.push_back(text);
    }
    return out;
  }
  // What the read handed the nets, from their route records: "net: component pin", "net: via
  // stack (x,y)", "net: test pad stack access (x,y)", "net: layers of its own path".
  std::vector<std::string> CompPins() const {
    std::vector<std::string> out;
    for (const auto& r : RouteCompPins(*board->Nets())) out.push_back(r.net + ": " + r.component + " " + r.pin);
    return out;
  }
  std::vector<std::string> Vias(const std::string& only = {}) const {
    std::vector<std::string> out;
    for (const auto& net : *board->Nets())
      if (only.empty() || net->Name() == only)
        for (const auto* r : RouteRecords(*net, 0, qsb::State().gencam.vias))
          out.push_back(net->Name() + ": " + (r->ViaName.empty() ? "" : r->ViaName + " ") + r->PadStackRef + " " +
                        At(r->PositionPoint, r->Rotation));
    return out;
  }
  std::vector<std::string> TestPads(const std::string& only = {}) const {
    std::vector<std::string> out;
    for (const auto& net : *board->Nets())
      if (only.empty() || net->Name() == only)
        for (const auto* r : RouteRecords(*net, 1, qsb::State().gencam.testPads))
          out.push_back(net->Name() + ": " + r->TestPadName + " " + r->PadStackRef + " " + std::to_string(r->Access) +
                        " " + At(r->PositionPoint, r->Rotation));
    return out;
  }
  std::vector<std::string> OwnPaths() const {
    std::vector<std::string> out;
    for (const auto& net : *board->Nets())
      if (net->pfOwnPath().BuilderIndex > 0) out.push_back(net->Name() + ": " + net->pfOwnPath().LayersRef);
    return out;
  }
  std::shared_ptr<qsb::GCPolyLineBuilder> PathOf(const std::string& net) const {
    auto found = board->Nets()->LookUp(net);
    return found ? OwnPathOf(*found) : nullptr;
  }
  std::shared_ptr<qsb::Part> PartNamed(const std::string& name) { return board->Parts()->Item(name); }
};

TEST_F(GenCadPartsNetsTest, HandmadeComponents) {
  ASSERT_TRUE(Read(HandmadeText()));
  EXPECT_EQ(Errors(), std::vector<std::string>{});
  // Place texts: position, rotation (none for 0) and the mirror word; the layer gives the side.
  EXPECT_EQ(Components(), (std::vector<std::string>{"U1: TOP (1,1) 0 0", "Q1: BOTTOM (2,2) 90 2",
                                                     "H1: TOP (3.5,3.5) 0 0"}));
  EXPECT_EQ(PatternRefs(), (std::vector<std::string>{"U1: DIP4", "Q1: SOT", "H1: MOUNT HOLE"}));
  EXPECT_EQ(DeviceRefs(), (std::vector<std::string>{"U1: DEV_U1", "Q1: DEV_Q1", "H1:"}));
  auto u1 = PartNamed("U1");
  ASSERT_TRUE(u1);
  EXPECT_EQ(u1->PackageRef(), "DIP4");
  EXPECT_EQ(u1->Value(), "10K");
  EXPECT_EQ(u1->Tolerance(), "5%");
  // The shape's artwork is the package's body.
  auto package = product->Packages().Item("DIP4");
  ASSERT_TRUE(package);
  ASSERT_GE(package->pfBodies().size(), 2u);
  // The resistance attribute gives the library device its first measured value.
  auto device = product->Devices().Item("DEV_U1");
  ASSERT_TRUE(device);
  auto value = device->MeasuredValue(1);
  ASSERT_TRUE(value);
  EXPECT_FLOAT_EQ(value->Value(), 10000.0f);
  EXPECT_EQ(value->ValueType(), qsb::qviValueType::qvVTOhm);
  EXPECT_FLOAT_EQ(value->pTol(), 5.0f);
  EXPECT_FLOAT_EQ(value->nTol(), 5.0f);
  EXPECT_EQ(PartNamed("H1")->PackageRef(), "MOUNT HOLE");
  // The parts hold their layer, pattern and placement (inches).
  EXPECT_EQ(u1->pfLayerRef(), "TOP");
  EXPECT_EQ(u1->pfGC().PatternRefName, "DIP4");
  auto q1 = PartNamed("Q1");
  ASSERT_TRUE(q1);
  EXPECT_EQ(q1->pfLayerRef(), "BOTTOM");
  EXPECT_FLOAT_EQ(q1->pfPlacementX(), 2.0f);
  EXPECT_FLOAT_EQ(q1->pfPlacementRotation(), 90.0f);
}

TEST_F(GenCadPartsNetsTest, ComponentAttributesAndBrokenComponents) {
  Read(
      "$COMPONENTS\n"
      "COMPONENT T1\nSHAPE SOT23 0 0\nDEVICE DT1\nATTRIBUTE USER_COMP type_name TRA_NPN_SOT23\n"
      "ATTRIBUTE USER_COMP PACKAGE_NAME \"SOT-23\"\nATTRIBUTE COMP CAPACITANCE\nATTRIBUTE COMP X Y Z W\n"
      "COMPONENT T2\nDEVICE DT2\nATTRIBUTE USER_COMP type_name MYTYPE\nATTRIBUTE COMP TOLERANCE 10%\n"
      "COMPONENT\nPLACE 1 1\nATTRIBUTE COMP CAPACITANCE 10uF\n"
      "COMPONENT T1\nSHAPE OTHER 0 0\n"
      "COMPONENT T1\nSHAPE THIRD 0 0\n"
      "COMPONENT C9\nSHAPE C0603 0 0\nDEVICE DC9\nATTRIBUTE COMP CAPACITANCE 100nF\n"
      "COMPONENT C10\nSHAPE C0603 0 0\n"
      "COMPONENT S1\nSHAPE\nCOMPONENT S2\nSHAPE S2SHAPE\n"
      "$ENDCOMPONENTS\n"
      "$COMPONENTS\nCOMPONENT CUT\nSHAPE X 0 0\n");
  // The second section is cut short: the log says where the file ends.
  EXPECT_EQ(LineErrors(), (std::vector<std::string>{
                              "Syntax Error: No Component Name|Components|COMPONENT",
                              // a SHAPE line's missing words: one entry per word
                              "Syntax Error|Components|SHAPE", "Syntax Error|Components|SHAPE",
                              "Syntax Error|Components|SHAPE S2SHAPE",
                              "WARNING: The file ends inside its COMPONENTS section (no $ENDCOMPONENTS line): the board "
                              "holds what was read up to there|COMPONENTS|"}));
  // A type name maps to a device type (or stays); the package attribute wins over the shape.
  EXPECT_EQ(product->Devices().Item("DT1")->DeviceType(), "NPN");
  EXPECT_TRUE(product->Devices().Item("DT2"));  // an unknown type word is the library's to judge
  EXPECT_EQ(PartNamed("T1")->PackageRef(), "SOT-23");
  EXPECT_TRUE(product->Packages().Item("SOT-23"));
  // Later components of one name are parts of their own, each with a warning; the first keeps it.
  EXPECT_EQ(PatternRefs(), (std::vector<std::string>{"T1: SOT23", "T2:", "T1(2): OTHER", "T1(3): THIRD",
                                                           "C9: C0603", "C10: C0603", "S1:", "S2: S2SHAPE"}));
  // Parts of one shape share the package; each hands it the shape's artwork as a body.
  EXPECT_EQ(product->Packages().Item("C0603")->pfBodies().size(), 3u);
  const DRImportContext& c = ImportContext();
  ASSERT_EQ(c.glvWarningCount, 2);
  EXPECT_EQ(c.gWarnings[0].Name, "Duplicate Component Name T1 Kept As T1(2)");
  EXPECT_EQ(c.gWarnings[0].Line, "COMPONENT T1");
  // A value without a device adds no nameless device; a value with one reaches it.
  EXPECT_FALSE(product->Devices().Item(""));
  auto c9 = product->Devices().Item("DC9")->MeasuredValue(1);
  EXPECT_NEAR(c9->Value(), 1e-7f, 1e-12f);
  EXPECT_EQ(c9->ValueType(), qsb::qviValueType::qvVTFarad);
  // Cut inside the section: the pending component is not stored.
  EXPECT_FALSE(PartNamed("CUT"));
}

// Parts of one shape share its package: each part hands it the shape's artwork as a body, and the
// package's body outline is still the shape's outline.
TEST_F(GenCadPartsNetsTest, EveryPartOfAShapeGivesItsPackageTheShapesBody) {
  auto bodyVertices = [&](int parts) {
    const std::string shape = "C0603_" + std::to_string(parts);
    std::string text = "$SHAPES\nSHAPE " + shape +
                       "\nLINE 0 0 1 0\nLINE 1 0 1 1\nLINE 1 1 0 1\nLINE 0 1 0 0\n$ENDSHAPES\n$COMPONENTS\n";
    for (int i = 1; i <= parts; ++i)
      text += "COMPONENT C" + std::to_string(i) + "\nPLACE " + std::to_string(2 * i) + " 0\nLAYER TOP\nSHAPE " +
              shape + " 0 0\n";
    text += "$ENDCOMPONENTS\n";
    auto reader = root->CADReaders().Item("gcad");
    reader->SetFilePath(1, Write("body" + std::to_string(parts) + ".cad", text));
    EXPECT_TRUE(reader->Run());
    auto package = product->Packages().Item(shape);
    EXPECT_TRUE(package);
    if (!package) return -1;
    EXPECT_EQ(package->pfBodies().size(), static_cast<size_t>(parts) + 1);  // entry 0, then a body per part
    const auto& outline = package->pfBodyOutlineIfAny();
    return outline ? outline->VertexCount() : 0;
  };
  const int32_t one = bodyVertices(1);
  EXPECT_GT(one, 0);
  EXPECT_EQ(bodyVertices(3), one);
}

TEST_F(GenCadPartsNetsTest, SignalsGiveNetsOfComponentPins) {
  ASSERT_TRUE(Read(HandmadeText()));
  EXPECT_EQ(CompPins(), (std::vector<std::string>{"GND: U1 1", "GND: Q1 2", "VCC: U1 4", "VCC: Q1 1",
                                                        "$NONE$: U1 2", "$NONE$: U1 3"}));
  auto gnd = board->Nets()->LookUp("GND");
  ASSERT_TRUE(gnd);
  // The test pin on GND carries the net.
  auto set = board->Fixtures()->Item("MFK|");
  EXPECT_EQ(set->TPPNetID(1), gnd->ID());

  // With no-connect nets on, every pin of $NONE$ gets a net of its own; quotes and a tab end a pin.
  board = product->CircuitBoards().Add("C");
  ImportContext().gCircuitBoard = board;
  ImportContext().gbvCreateNoConnect = true;
  gsDRInitErrors();
  Read(
      "$SIGNALS\nNODE U9 1\nSIGNAL $none$\nNODE U1 2\nNODE U1 \"3\"\nSIGNAL\nNODE U2 1\nSIGNAL A\nNODE U3 "
      "4\txx\n$ENDSIGNALS\n");
  EXPECT_EQ(CompPins(), (std::vector<std::string>{"NC_U1_2: U1 2", "NC_U1_3: U1 3", "A: U3 4"}));
  EXPECT_TRUE(board->Nets()->LookUp("NC_U1_2"));
  EXPECT_FALSE(board->Nets()->LookUp("$none$"));
  EXPECT_EQ(LineErrors(),
            (std::vector<std::string>{"Syntax Error|Signals|NODE U9 1", "Syntax Error|Signals|SIGNAL",
                                      "Syntax Error|Signals|NODE U2 1"}));
}

TEST_F(GenCadPartsNetsTest, RoutesGivePathsViasAndTestPads) {
  ASSERT_TRUE(Read(HandmadeText()));
  EXPECT_EQ(OwnPaths(), std::vector<std::string>{"GND: TOP"});
  auto path = PathOf("GND");
  ASSERT_TRUE(path);
  ASSERT_EQ(path->Items().Count(), 1);
  auto polyline = path->Items().Item(1);
  EXPECT_EQ(ElementsOf(*polyline), (std::vector<std::string>{"S(1,1)", "L(2,1)", "L(2,2)"}));
  // A route is held once, as its definition: no vertex list beside it.
  EXPECT_TRUE(polyline->DefinitionOnly());
  EXPECT_EQ(polyline->VertexCount(), 0);
  EXPECT_EQ(Vias("GND"), std::vector<std::string>{"GND: V1 VIA20 (2,1)"});
  // VIA20 is a drilled pad: no per-side stack, the pad's own.
  EXPECT_EQ(TestPads("GND"), std::vector<std::string>{"GND: TP9 VIA20 3 (2,1)"});
  // The net's route holds its two pins, the via and the test pad (kinds 2, 0 and 1).
  auto gnd = board->Nets()->LookUp("GND");
  ASSERT_TRUE(gnd);
  std::vector<int32_t> kinds;
  for (int32_t i = 1; i <= gnd->pfRouteElementCount(); ++i)
    kinds.push_back(gnd->pfRouteElements()[static_cast<size_t>(i)].Kind);
  std::sort(kinds.begin(), kinds.end());
  EXPECT_EQ(kinds, (std::vector<int32_t>{0, 1, 2, 2}));
  // The fiducial: a via of the net "Fiducial".
  EXPECT_EQ(Vias("Fiducial"), std::vector<std::string>{"Fiducial: F1 ROUND60 (1,3)"});
}

TEST_F(GenCadPartsNetsTest, RouteLayersTracksAndArcs) {
  Read(
      "$PADS\nPAD SMD RECT 0\nRECTANGLE 0 0 1 1\n$ENDPADS\n"
      "$ROUTES\nLINE 0 0 1 0\nROUTE A\nTRACK 3\nLINE 0 0 1 0\nLAYER TOP\nLINE 0 0 1 0\nLINE 1 0 1 1\n"
      "LINE 2 0 3 0\nARC 1 0 0 1 0 0\nTRACK 4\nLINE 5 5 6 6\n"
      "ROUTE B\nLINE 7 7 8 8\nLAYER BOTTOM\nTESTPAD SMD 1 2 90 0 TP1\nTESTPAD NONE 1 2 0\n"
      "VIA NOSTACK 1 2 TOP 0.01\nVIA SMD 1 2 INNER 0.01 V7\nLAYER MIDDLE\nTESTPAD SMD 1 2 0\n"
      "ROUTE\nLINE 0 0 1 1\nVIA SMD 1 2\n$ENDROUTES\n");
  // One polyline per TRACK within a layer; a route without its own LAYER line goes on the layer
  // the route before it ended on.
  EXPECT_EQ(OwnPaths(), (std::vector<std::string>{"A: TOP", "B: MIDDLE"}));
  auto a = PathOf("A");
  ASSERT_EQ(a->Items().Count(), 2);
  EXPECT_EQ(ElementsOf(*a->Items().Item(1)),
            (std::vector<std::string>{"S(0,0)", "L(1,0)", "L(1,1)", "S(2,0)", "L(3,0)", "S(1,0)",
                                      "A(0,1)@(0,0)ccw"}));
  EXPECT_EQ(ElementsOf(*a->Items().Item(2)), (std::vector<std::string>{"S(5,5)", "L(6,6)"}));
  // B's paths before its last went onto their layers when the next began: TOP got the line.
  EXPECT_EQ(board->Layers()->Item("TOP")->pfCountDrawRecords(), 1);
  EXPECT_EQ(board->Layers()->Item("BOTTOM")->pfCountDrawRecords(), 0);
  // Test pads take the stack of their layer's side; a layer of no side or a missing pad: none.
  EXPECT_EQ(TestPads(), std::vector<std::string>{"B: TP1 SMD_BOTTOM 3 (1,2),90"});
  // A via of a missing stack is logged and still added; a pad definition takes the via's layer.
  EXPECT_EQ(Vias(), (std::vector<std::string>{"B: NOSTACK (1,2)", "B: V7 SMD (1,2)"}));
  EXPECT_EQ(product->PadStacks().Item("SMD")->LayersRef(), "TOP");  // it named TOP already
  EXPECT_EQ(LineErrors(),
            (std::vector<std::string>{"Syntax Error|Routes|LINE 0 0 1 0", "Syntax Error|Routes|LINE 0 0 1 0",
                                      "Syntax Error|Routes|VIA NOSTACK 1 2 TOP 0.01",
                                      "Syntax Error|Routes|ROUTE", "Syntax Error|Routes|LINE 0 0 1 1",
                                      "Syntax Error|Routes|VIA SMD 1 2", "Syntax Error|Routes|VIA SMD 1 2"}));
}

TEST_F(GenCadPartsNetsTest, FiducialsTakeTheirSidesStack) {
  Read(
      "$PADS\nPAD FIDPAD ROUND 0\nCIRCLE 0 0 0.02\nPAD DR ROUND 0.01\nCIRCLE 0 0 0.02\n$ENDPADS\n"
      "$MECH\nFID F1 FIDPAD 5 5 TOP 0\nFID F2 FIDPAD 6 6 BOTTOM 90\nFID F3 FIDPAD 7 7 INNER1 0\n"
      "FID F4 MISSING 1 1 TOP 0\nFID F5 DR 2 2 TOP 360\nFID F7 FIDPAD 3 3 TOP\n$ENDMECH\n");
  EXPECT_EQ(LineErrors(), std::vector<std::string>{});
  // A fiducial written without its rotation stands unrotated.
  EXPECT_EQ(Vias(), (std::vector<std::string>{"Fiducial: F1 FIDPAD_TOP (5,5)", "Fiducial: F2 FIDPAD_BOTTOM (6,6),90",
                                               "Fiducial: F3 FIDPAD (7,7)", "Fiducial: F5 DR (2,2)",
                                               "Fiducial: F7 FIDPAD_TOP (3,3)"}));
  EXPECT_TRUE(board->Nets()->Item("Fiducial"));
  // A pad definition without layers takes the fiducial's layer.
  auto stacks = &product->PadStacks();
  stacks->PadDef("BARE", "", "FIDPAD");
  Read("$MECH\nFID F6 BARE 1 1 INNER2 0\n$ENDMECH\n");
  EXPECT_EQ(stacks->Item("BARE")->LayersRef(), "INNER2");
}

}  // namespace
}  // namespace qdr::test

namespace qdr::test {
namespace {

// What the read left in inches: primitive sizes, pad stack entries, pattern pins at their points,
// outlines, route polylines, test points and drill points (numbers to 1e-5 inch).
std::vector<std::string> InchesOfTheRead(qsb::Product& product, qsb::CircuitBoard& board) {
  std::vector<std::string> out;
  auto n = [](double v) {
    const double r = std::round(v * 1e5) / 1e5;
    return platform::FormatDouble(r == 0 ? 0 : r);
  };
  const auto& ws = qsb::State().gencam;
  for (const auto& p : product.Primitives()) {
    float x0 = 1e6f, y0 = 1e6f, x1 = -1e6f, y1 = -1e6f;
    p->psGetPrimitiveBounds(x0, y0, x1, y1);
    // Hole primitives are named by their drill text: named by size here.
    const bool hole = p->Key().size() > 2 && p->Key().compare(p->Key().size() - 2, 2, "HD") == 0;
    out.push_back("prim " + (hole ? std::string("hole") : p->Key()) + " " + std::to_string(p->pfGetKind()) +
                  " " + n(x0) + " " + n(y0) + " " + n(x1) + " " + n(y1));
  }
  for (const auto& pattern : product.Patterns())
    for (int32_t i = 1; i <= pattern->PatternPinCount(); ++i)
      if (const auto* ref = pattern->pfPadStackRef(i)) {
        const qsb::GCPoint pt = ws.Point(ref->Point);
        out.push_back("pin " + pattern->PatternName() + " " + ref->PinName + " " + ref->PadStackName + " " +
                      n(pt.X) + " " + n(pt.Y) + " " + n(ref->Rotation));
      }
  for (const std::string& e : ElementsOf(*board.pfOutlinePolygon())) out.push_back("outline " + e);
  for (const std::string& e : ElementsOf(*product.Primitives().Item("POLY1")->pfPolyGon()))
    out.push_back("poly1 " + e);
  for (const auto& net : *board.Nets())
    if (auto path = OwnPathOf(*net))
      for (const auto& polyline : path->Items())
        for (const std::string& e : ElementsOf(*polyline)) out.push_back("route " + net->Name() + " " + e);
  auto set = board.Fixtures()->Item("MFK|");
  for (int32_t i = 1; i <= set->TPCount(); ++i)
    out.push_back("tp " + set->TPName(i) + " " + n(set->TPX(i)) + " " + n(set->TPY(i)));
  for (const auto& drill : *board.DrillCollection())
    for (int32_t i = 1; i <= static_cast<int32_t>(drill->Points().size()); ++i)
      out.push_back("drill " + drill->Name() + " " + n(drill->DrillX(i)) + " " + n(drill->DrillY(i)) + " " +
                    n(drill->DrillDiameter(i)));
  out.push_back("height " + n(product.Packages().Item("DIP4")->PackageHeight()));
  std::sort(out.begin(), out.end());
  return out;
}

TEST_F(GenCadPartsNetsTest, ThousandthsOfAnInchGiveTheSameBoardInInches) {
  ASSERT_TRUE(Read(HandmadeText()));
  const std::vector<std::string> inches = InchesOfTheRead(*product, *board);
  EXPECT_GT(inches.size(), 30u);

  ResetImportContext();
  qsb::ResetLibraryState();
  root = std::make_unique<QuorvexDataReader>();
  product = std::make_shared<qsb::Product>();
  root->SetProduct(product);
  board = product->CircuitBoards().Add("B");
  ImportContext().gCircuitBoard = board;
  ASSERT_TRUE(Read(platform::ReadWholeFile(std::string(QUORVEX_TEST_DATA) + "/gencad/handmade_thou.cad")));
  EXPECT_EQ(LineErrors(), std::vector<std::string>{});
  EXPECT_FLOAT_EQ(product->Header().ConversionFactor(), 0.001f);
  EXPECT_EQ(InchesOfTheRead(*product, *board), inches);
}

}  // namespace
}  // namespace qdr::test
