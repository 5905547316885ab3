// The PADS reader on hand-made files: every section and keyword the reader knows, part by part,
// pin by pin and net by net; the header units and format words; damaged copies.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "boardlib/devices/circuit_value.h"
#include "boardlib/devices/device.h"
#include "boardlib/devices/devices.h"
#include "boardlib/enums/layers.h"
#include "boardlib/enums/shapes.h"
#include "boardlib/enums/sides_units.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/fixtures/fixtures.h"
#include "boardlib/gencam/pad_stacks.h"
#include "boardlib/gencam/pattern.h"
#include "boardlib/gencam/pattern_tables.h"
#include "boardlib/gencam/primitives.h"
#include "boardlib/geometry/shape_tables.h"
#include "boardlib/layers/layer.h"
#include "boardlib/model/product_header.h"
#include "boardlib/packages/gc_packages.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "boardlib/shapes/closed_shape.h"
#include "boardlib/shapes/gcpolygon.h"
#include "boardlib/shapes/polygon_builders.h"
#include "boardlib/shapes/shape_builder.h"
#include "cadreader/core/cad_reader.h"
#include "cadreader/core/layer_sets.h"
#include "cadreader/pads/pads_frame.h"
#include "tests/cadreader/pads/pads_fixture.h"

namespace qdr::test {
namespace {

using qsb::qviLayerTypes;
using qsb::qviSides;

// The polylines drawn on a layer: vertex kinds (S start, L line, A arc) and "#net id" when set.
std::vector<std::string> Polylines(qsb::Layer& layer) {
  std::vector<std::string> out;
  auto shapes = layer.ShapeBuilder();
  for (const auto& builder : shapes->pfBuilderPolyLineBuilders())
    for (const auto& polyline : builder->Items()) {
      std::string kinds;
      for (int32_t i = 1; i <= polyline->VertexCount(); ++i) {
        switch (polyline->VertexType(i)) {
          case qsb::qviPolyGonElementType::qvPGDStartAt: kinds += 'S'; break;
          case qsb::qviPolyGonElementType::qvPGDLINETO: kinds += 'L'; break;
          case qsb::qviPolyGonElementType::qvPGDCIRCARCTO: kinds += 'A'; break;
          default: kinds += '?';
        }
      }
      if (polyline->NetID() != 0) kinds += "#" + std::to_string(polyline->NetID());
      out.push_back(kinds);
    }
  return out;
}

std::vector<std::string> SetLayers(const std::shared_ptr<qsb::Layers>& layers, const std::string& name) {
  auto set = gfFindLayerSet(layers, name);
  return set ? set->pfLayerRefs() : std::vector<std::string>{"(none)"};
}

// Pins of a pattern: "name@padstack".
std::vector<std::string> PatternPins(qsb::Product& product, const std::string& name) {
  std::vector<std::string> out;
  auto pattern = product.Patterns().Item(name);
  if (!pattern) return {"(none)"};
  for (int32_t i = 1; i <= pattern->PatternPinCount(); ++i)
    if (const auto* ref = pattern->pfPadStackRef(i)) out.push_back(ref->PinName + "@" + ref->PadStackName);
  return out;
}

TEST_F(PadsReaderTest, HandmadeFileBuildsLayersLibraryPartsNetsAndTestPoints) {
  EXPECT_EQ(Read(PadsHandmadeText()), 0);
  EXPECT_EQ(Errors(), std::vector<std::string>{});
  EXPECT_EQ(Warnings(),
            (std::vector<std::string>{"Copper Without Net|Lines|POUR2        COPPER  0 0 1",
                                      "Test Point Without Position|TestPoint|PIN oops 2000 1 0 R1.2"}));
  EXPECT_EQ(ImportContext().gHeader->Unit(), qsb::qviUnits::qvMilliInches);

  // Layers: the routing stack, a drawing level beyond it, the outline, the misc layers.
  auto layers = board->Layers();
  struct LayerRow {
    const char* key;
    const char* name;
    qviLayerTypes type;
    qviSides surface;
    const char* swap;
  };
  const LayerRow layerRows[] = {
      {"TOP", "Top Layer", qviLayerTypes::qvLTTrace, qviSides::qvTop, "BOTTOM"},
      {"L2", "L2", qviLayerTypes::qvLTSilkScreen, qviSides::qvInternal, ""},
      {"L3", "L3", qviLayerTypes::qvLTTrace, qviSides::qvInternal, ""},
      {"BOTTOM", "BOTTOM", qviLayerTypes::qvLTTrace, qviSides::qvBottom, "TOP"},
      {"L21", "L21", qviLayerTypes::qvLTGRAPHIC, qviSides::qvTop, ""},
      {"L25", "Solder Mask Bottom", qviLayerTypes::qvLTSolderMask, qviSides::qvBottom, ""},
  };
  for (const LayerRow& row : layerRows) {
    SCOPED_TRACE(row.key);
    auto layer = layers->Item(row.key);
    ASSERT_TRUE(layer);
    EXPECT_EQ(layer->Name(), row.name);
    EXPECT_EQ(layer->LayerType(), row.type);
    EXPECT_EQ(layer->Surface(), row.surface);
    EXPECT_EQ(layer->LayerSwap(), row.swap);
  }
  EXPECT_EQ(SetLayers(layers, "ALL"), (std::vector<std::string>{"TOP", "BOTTOM", "L2", "L3"}));
  EXPECT_EQ(SetLayers(layers, "INNER"), std::vector<std::string>{"L3"});
  EXPECT_EQ(SetLayers(layers, "LS1-2"), (std::vector<std::string>{"TOP", "L2"}));
  EXPECT_EQ(SetLayers(layers, "BLIND"), (std::vector<std::string>{"TOP", "L2"}));

  // Lines: the outline contour, a straight line, an arc from its arc corner, a circle, copper with
  // its net on TOP, copper without one on L2; cut-outs and keepouts draw nothing.
  auto outline = board->pfOutlinePolygon();
  ASSERT_TRUE(outline);
  EXPECT_TRUE(outline->Closed());
  EXPECT_EQ(outline->VertexCount(), 3);
  const int32_t gnd = board->Nets()->Item("GND")->ID();
  EXPECT_EQ(Polylines(*layers->Item("TOP")),
            (std::vector<std::string>{"SL", "SA", "SLL#" + std::to_string(gnd)}));
  EXPECT_EQ(Polylines(*layers->Item("L21")), std::vector<std::string>{"SL"});
  EXPECT_EQ(Polylines(*layers->Item("L2")), std::vector<std::string>{"SLL"});
  EXPECT_EQ(layers->Item("TOP")->ShapeBuilder()->pfBuilderClosedShapes().Count(), 1);

  // The standard primitives at their exact size, pad and via primitives, track widths.
  const std::map<std::string, float> widths = {{"CD20", 0.02f},  {"CD30", 0.03f},    {"CD60", 0.06f},
                                               {"SD50", 0.05f},  {"RD20x60", 0.06f}, {"OD20x60", 0.06f},
                                               {"HD35", 0.035f}, {"HD20", 0.02f}};
  for (const auto& [name, width] : widths) EXPECT_NEAR(PrimitiveWidth(*product, name), width, 1e-6f) << name;
  for (const char* name : {"LD10", "TR8", "TR10", "TR12", "CD32|CU1"})
    EXPECT_TRUE(product->Primitives().Item(name)) << name;

  // Pad stacks: entries (pads and holes) of each.
  const std::map<std::string, int32_t> stacks = {{"STANDARDVIA", 5}, {"BLIND", 3}, {"DIP20", 6}, {"DIP22", 3},
                                                 {"FING1", 1},       {"FING2", 1}, {"CU1", 2}};
  for (const auto& [name, count] : stacks) {
    auto stack = product->PadStacks().Item(name);
    ASSERT_TRUE(stack) << name;
    EXPECT_EQ(stack->PadStackCount(), count) << name;
  }
  EXPECT_EQ(PatternPins(*product, "DIP2"), (std::vector<std::string>{"1@DIP20", "2@DIP22"}));
  EXPECT_EQ(PatternPins(*product, "FING"), (std::vector<std::string>{"A@FING1", "B@FING2"}));
  EXPECT_EQ(PatternPins(*product, "CU"), std::vector<std::string>{"1@CU1"});
  for (const char* name : {"DIP2", "FING", "CU"}) EXPECT_TRUE(product->Packages().Item(name)) << name;

  // Devices of the part types: type, decal list, pins named 1 .. n with their pin names.
  auto res = product->Devices().Item("RES");
  ASSERT_TRUE(res);
  EXPECT_EQ(res->DeviceType(), "RES");
  EXPECT_EQ(res->Tag(), "DIP2:FING");
  ASSERT_EQ(res->PinCount(), 2);
  EXPECT_EQ(res->RenamePartPin(res->LookUpPin("1")), "1");
  EXPECT_EQ(res->RenamePartPin(res->LookUpPin("2")), "2");
  auto capa = product->Devices().Item("CAPA");
  ASSERT_TRUE(capa);
  EXPECT_EQ(capa->DeviceType(), "CAP");
  ASSERT_EQ(capa->PinCount(), 1);
  EXPECT_EQ(capa->RenamePartPin(capa->LookUpPin("1")), "P1");

  // Parts: side, description, pattern and device by type, "@" decal and alternate.
  struct PartRow {
    const char* name;
    qviSides side;
    const char* description;
    const char* package;
    const char* device;
  };
  const PartRow partRows[] = {{"R1", qviSides::qvNone, "RES", "DIP2", "RES"},
                              {"R2", qviSides::qvBottom, "RES@FING", "FING", "RES"},
                              {"R3", qviSides::qvNone, "RES", "FING", "RES"},
                              {"C1", qviSides::qvNone, "CAP 0.1UF", "CU", "CAPA"},
                              {"X9", qviSides::qvNone, "NOSUCHTYPE", "", ""}};
  ASSERT_EQ(board->Parts()->Count(), 5);
  for (const PartRow& row : partRows) {
    SCOPED_TRACE(row.name);
    auto part = board->Parts()->Item(row.name);
    ASSERT_TRUE(part);
    EXPECT_EQ(part->Side(), row.side);
    EXPECT_EQ(part->Description(), row.description);
    EXPECT_EQ(part->PackageRef(), row.package);
    EXPECT_EQ(part->Device() ? part->Device()->Key() : std::string(), row.device);
  }
  EXPECT_EQ(board->Parts()->Item("X9")->Value(), "10000");
  EXPECT_FLOAT_EQ(res->MeasuredValue(1)->Value(), 4700.0f);  // merged from R1's value
  EXPECT_EQ(board->Parts()->Item("C1")->PartType(), "CAP");
  EXPECT_EQ(board->Parts()->Item("C1")->Tolerance(), "10");

  // Nets: pins of both pin pairs, paths per layer stretch, vias (inches).
  EXPECT_EQ(NetElements(*board->Nets()->Item("GND")),
            (std::vector<std::string>{"pin R1.1", "pin R2.A", "via STANDARDVIA (1.3,2.9)", "pin R3.1",
                                      "pin C1.1", "via BLIND (2.2,0.5)"}));
  EXPECT_EQ(NetElements(*board->Nets()->Item("NOT_CONNECTED")),
            (std::vector<std::string>{"pin R1.2", "pin R3.2"}));

  // Test points of the main set.
  auto set = board->Fixtures()->Item("MFK|");
  ASSERT_TRUE(set);
  ASSERT_EQ(set->TPCount(), 2);
  EXPECT_EQ(set->TPName(1), "");
  EXPECT_FLOAT_EQ(set->TPX(1), 1.0f);
  EXPECT_FLOAT_EQ(set->TPY(1), 2.0f);
  EXPECT_EQ(set->TPSide(1), qviSides::qvBottom);
  EXPECT_EQ(set->TPName(2), "R1.1");
  EXPECT_FLOAT_EQ(set->TPX(2), 1.5f);
  EXPECT_EQ(set->TPSide(2), qviSides::qvTop);
  EXPECT_EQ(set->TPFamily(2), 1);
}

// One route per case: the net's last path (its layer and its polylines' vertex kinds) and vias.
// A finger pad is as long as its length; a length of 0 (a round-ended finger) takes its size.
TEST_F(PadsReaderTest, FingerPadsKeepTheirLengthUnlessItIsZero) {
  struct Row {
    const char* size;
    const char* shape;
    const char* length;
    float width;
  };
  const Row rows[] = {{"0.762", "RF", "0.508", 0.508f},  // an edge finger shorter than wide
                      {"0.762", "OF", "0.508", 0.508f},
                      {"20", "RF", "60", 60},
                      {"20", "RF", "0", 20},
                      {"20", "OF", "0", 20}};
  for (const Row& row : rows) {
    const std::string name = pads::pfAddStandardPrimitive(row.size, row.shape, row.length);
    EXPECT_NEAR(PrimitiveWidth(*product, name), row.width, 1e-5f) << row.shape << " " << row.length;
  }
}

TEST_F(PadsReaderTest, RoutesDrawSegmentsArcsWidthChangesAndLayerChanges) {
  struct Row {
    const char* name;
    const char* route;
    const char* path;
    std::vector<std::string> elements;
  };
  const Row rows[] = {
      {"straight", "0 0 1 8 0\n100 0 1 8 0\n100 100 1 8 0\n", "TOP[SLL]", {}},
      {"clockwise arc", "0 0 1 8 0\n100 0 1 8 4096 CW\n100 100 1 8 0\n", "TOP[SA]", {}},
      {"counter-clockwise arc", "0 0 1 8 0\n100 0 1 8 4096 CCW\n100 100 1 8 0\n", "TOP[SA]", {}},
      {"width change", "0 0 1 8 0\n100 0 1 8 0\n200 0 1 10 0\n", "TOP[SL][SLS]", {}},
      {"layer change", "0 0 1 8 0\n100 0 2 8 0\n200 0 2 8 0\n", "L2[SL]", {}},
      {"level 0 ends the path", "0 0 1 8 0\n100 0 0 8 0\n", "TOP[SL]", {}},
      {"segment drawn before", "0 0 1 8 0\n100 0 1 8 0\n0 0 1 8 0\n", "TOP[SLS]", {}},
      {"segment drawn before, end within 0.0005 inch across a cell edge",
       "0 0 1 8 0\n100 0 1 8 0\n-0.4 0 1 8 0\n",
       "TOP[SLS]",
       {}},
      {"end beyond 0.0005 inch draws again", "0 0 1 8 0\n100 0 1 8 0\n-0.6 0 1 8 0\n", "TOP[SLL]", {}},
      // Corners far beyond any grid cell (no cell number overflows): still read and compared.
      {"huge corner, drawn back", "0 0 1 8 0\n3e38 0 1 8 0\n0 0 1 8 0\n", "TOP[SLS]", {}},
      {"huge negative corners", "-3e38 -3e38 1 8 0\n-3e38 1e20 1 8 0\n100 0 1 8 0\n", "TOP[SLL]", {}},
      {"level 65 standard via",
       "0 0 1 8 0\n100 0 65 8 0 STANDARDVIA\n",
       "TOP[SL]",
       {"via STANDARDVIA (0.1,0)"}},
      {"thermal is no via", "0 0 1 8 0\n100 0 1 8 0 THERMAL\n", "TOP[SL]", {}},
      {"via by flag", "0 0 1 8 0\n100 0 1 8 1024 STANDARDVIA\n", "TOP[SL]", {"via STANDARDVIA (0.1,0)"}},
      {"no via without flag bits", "0 0 1 8 0\n100 0 1 8 2048 STANDARDVIA\n", "TOP[SL]", {}},
      // The flags are the leading number of their word, 0 when it has none.
      {"flags of no number", "0 0 1 8 0\n100 0 1 8 X\n", "TOP[SL]", {}},
      {"flags with a tail", "0 0 1 8 0\n100 0 1 8 1024x STANDARDVIA\n", "TOP[SL]", {"via STANDARDVIA (0.1,0)"}},
      {"via at a layer change, once",
       "0 0 1 8 0\n100 0 2 8 0 STANDARDVIA\n",
       "L2[S]",
       {"via STANDARDVIA (0.1,0)"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TearDown();
    SetUp();
    const std::string text = std::string("!PADS-POWERPCB-V9.0-MILS!\n*PCB*\nMAXIMUMLAYER 4\n*VIA*\n") +
                             "STANDARDVIA 35 1\n-2 60 R\n*SIGNAL* N1\nU1.1 U2.1\n" + row.route + "*END*\n";
    ASSERT_EQ(Read(text), 0);
    auto net = board->Nets()->Item("N1");
    ASSERT_TRUE(net);
    std::vector<std::string> expected = {"pin U1.1", "pin U2.1"};
    expected.insert(expected.end(), row.elements.begin(), row.elements.end());
    EXPECT_EQ(NetElements(*net), expected);
    const qsb::GCPathRecord& path = net->pfOwnPath();
    const auto& builders = qsb::State().gcPolyLineBuilders;
    ASSERT_LT(static_cast<size_t>(path.BuilderIndex), builders.size());
    std::string kinds = path.LayersRef;
    for (const auto& polyline : builders[static_cast<size_t>(path.BuilderIndex)]->Items()) {
      kinds += "[";
      for (int32_t v = 1; v <= polyline->VertexCount(); ++v)
        kinds += polyline->VertexType(v) == qsb::qviPolyGonElementType::qvPGDStartAt  ? 'S'
                 : polyline->VertexType(v) == qsb::qviPolyGonElementType::qvPGDLINETO ? 'L'
                                                                                      : 'A';
      kinds += "]";
    }
    EXPECT_EQ(kinds, row.path);
  }
}

// Nets come from the "*SIGNAL*" headers wherever they stand, also among the remarks of a
// "*ROUTE*" section; a route section without such headers gives no net and the missing-signal
// warning.
TEST_F(PadsReaderTest, SignalHeadersGiveTheNetsInsideAndOutsideARouteSection) {
  const std::string routeRemarks =
      "*ROUTE*\n\n*REMARK* *SIGNAL* SIGNAME SIGFLAG COLOR\n"
      "*REMARK* REFNM.PIN .REUSE. INSTANCE RSIG REFNM.PIN .REUSE. INSTANCE RSIG\n";
  struct Row {
    const char* name;
    std::string sections;
    std::map<std::string, std::vector<std::string>> nets;
    bool warned;
  };
  const std::vector<Row> rows = {
      {"signal sections alone",
       "*SIGNAL* N1\nU1.1 U2.1\n*SIGNAL* N2\nU2.2 U1.2\n",
       {{"N1", {"pin U1.1", "pin U2.1"}}, {"N2", {"pin U2.2", "pin U1.2"}}},
       false},
      {"signal sections inside a route section",
       routeRemarks + "*SIGNAL* N1 0 -2\nU1.1 U2.1\n*SIGNAL* N2\nU2.2 U1.2\n",
       {{"N1", {"pin U1.1", "pin U2.1"}}, {"N2", {"pin U2.2", "pin U1.2"}}},
       false},
      {"a route section with remarks only", routeRemarks, {}, true},
      {"one net before and inside a route section",
       "*SIGNAL* N1\nU1.1 U2.1\n" + routeRemarks + "*SIGNAL* N1\nU2.1 U3.1\n",
       {{"N1", {"pin U1.1", "pin U2.1", "pin U2.1", "pin U3.1"}}},
       false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TearDown();
    SetUp();
    ASSERT_EQ(Read("!PADS-POWERPCB-V9.0-MILS!\n*PCB*\n" + row.sections + "*END*\n"), 0);
    std::map<std::string, std::vector<std::string>> nets;
    for (const auto& net : *board->Nets()) nets[net->Name()] = NetElements(*net);
    EXPECT_EQ(nets, row.nets);
    const auto errors = Errors();
    const bool warned = std::any_of(errors.begin(), errors.end(), [](const std::string& e) {
      return e.rfind("WARNING: No SIGNAL Section Found|", 0) == 0;
    });
    EXPECT_EQ(warned, row.warned);
  }
}

TEST_F(PadsReaderTest, NoConnectNetsPerPinWhenAsked) {
  ImportContext().gbvCreateNoConnect = true;
  ASSERT_EQ(Read(PadsHandmadeText()), 0);
  EXPECT_FALSE(board->Nets()->Item("NOT_CONNECTED"));
  ASSERT_TRUE(board->Nets()->Item("NC_R1_2"));
  ASSERT_TRUE(board->Nets()->Item("NC_R3_2"));
  EXPECT_EQ(NetElements(*board->Nets()->Item("NC_R1_2")), std::vector<std::string>{"pin R1.2"});
  EXPECT_EQ(NetElements(*board->Nets()->Item("NC_R3_2")), std::vector<std::string>{"pin R3.2"});
}

// The same board under every header unit and both format words, through the import run: the
// compiled pins lie where the file puts them.
TEST_F(PadsReaderTest, EveryHeaderUnitAndFormatWordPlacesThePins) {
  struct Row {
    const char* header;
    const char* key;
    double inchesPerUnit;  // file units
    double decalInches;    // inches per decal unit of the "I" decals
  };
  const Row rows[] = {
      {"!PADS-POWERPCB-V9.0-MILS!", "PadsPPCB", 0.001, 0.001},
      {"!PADS-POWERPCB-V9.0-BASIC!", "PadsPPCB", 0.001 / 38100, 0.001 / 38100},
      {"!PADS-PERFORM-V5.0-INCHES!", "PadsPerform", 1.0, 0.001},
      {"!PADS-PERFORM-V5.0-METRIC!", "PadsPerform", 1 / 25.4, 0.001},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.header);
    TearDown();
    SetUp();
    auto p = std::make_shared<qsb::Product>();
    root->SetProduct(p);
    const std::string text = ReplacedAll(PadsHandmadeText(), "!PADS-POWERPCB-V9.0-MILS!", row.header);
    auto cad = root->CADReaders().Item(row.key);
    ASSERT_TRUE(cad);
    cad->SetFilePath(1, Write(std::string(row.key) + ".asc", text));
    ASSERT_TRUE(cad->Run());
    ASSERT_EQ(p->CircuitBoards().Count(), 1);
    auto b = p->CircuitBoards().Item(1);
    // R1 at (1000, 2000) turned 90 degrees: its pins 100 decal units below and above.
    auto r1 = b->Parts()->Item("R1");
    ASSERT_TRUE(r1);
    ASSERT_EQ(r1->PinCount(), 2);
    const double x = 1000 * row.inchesPerUnit, y = 2000 * row.inchesPerUnit, d = 100 * row.decalInches;
    std::map<std::string, std::pair<double, double>> expected = {{"1", {x, y - d}}, {"2", {x, y + d}}};
    for (int32_t i = 1; i <= r1->PinCount(); ++i) {
      const auto& [ex, ey] = expected[r1->PinName(i)];
      // Within a hundredth of the pin offset and the single precision of the coordinate.
      const double tolerance = std::max(d / 100, 1e-5) + 2e-7 * std::fabs(ey);
      EXPECT_NEAR(r1->PinX(i), ex, tolerance) << r1->PinName(i);
      EXPECT_NEAR(r1->PinY(i), ey, tolerance) << r1->PinName(i);
    }
    // Pins carry their nets.
    EXPECT_EQ(r1->PinNetID(r1->LookUpPin("1")), b->Nets()->Item("GND")->ID());
    EXPECT_EQ(r1->PinNetID(r1->LookUpPin("2")), b->Nets()->Item("NOT_CONNECTED")->ID());
    // The standard primitives at their exact size whatever the unit (read again: the compile
    // hands the library over to the board).
    TearDown();
    SetUp();
    ASSERT_EQ(Read(text, row.key == std::string("PadsPPCB") ? "PADS-POWERPCB" : "PADS-PERFORM"), 0);
    EXPECT_NEAR(PrimitiveWidth(*product, "CD20"), 0.02, 1e-6);
    EXPECT_NEAR(PrimitiveWidth(*product, "CD30"), 0.03, 1e-6);
    EXPECT_NEAR(PrimitiveWidth(*product, "LD10"), 0.01, 1e-6);
  }
}

// A part type's pin name lines rename the pins of its parts in the import run (the board's
// compile of each part); a part whose type lists no pin names keeps its decal's pin names.
TEST_F(PadsReaderTest, ImportRunGivesPartPinsTheirPartTypePinNames) {
  const std::string text =
      "!PADS-POWERPCB-V9.0-MILS!\n*PCB*\nMAXIMUMLAYER 2\n"
      "*PARTDECAL*\n"
      "DIP2 I 0 0 0 2 1 0 0\nT-100 0 -100 0 1\nT100 0 100 0 2\nPAD 0 1\n-2 60 R 35\n"
      "*PARTTYPE*\n"
      "*REMARK* NAME DECALNM UNITS TYPE ATTRS GATES SIGPINS PINNMS FLAGS ECO\n"
      "DIODE DIP2 I DIO 0 0 0 0 0\nA K\n"
      "PLAIN DIP2 I RES 0 0 0 0 0\n"
      "SWAP DIP2 I RES 0 0 0 0 0\n2 1\n"
      "*PART*\n"
      "D1 DIODE 1000 1000 0 U N 0 -1 0 -1 0\n"
      "R1 PLAIN 2000 1000 0 U N 0 -1 0 -1 0\n"
      "S1 SWAP 3000 1000 0 U N 0 -1 0 -1 0\n"
      "*SIGNAL* N1\nD1.1 R1.1\n*END*\n";
  auto p = std::make_shared<qsb::Product>();
  root->SetProduct(p);
  auto cad = root->CADReaders().Item("PadsPPCB");
  ASSERT_TRUE(cad);
  cad->SetFilePath(1, Write("renames.asc", text));
  ASSERT_TRUE(cad->Run());
  ASSERT_EQ(p->CircuitBoards().Count(), 1);
  auto b = p->CircuitBoards().Item(1);
  auto pinNames = [&](const std::string& name) {
    std::vector<std::string> out;
    auto part = b->Parts()->Item(name);
    if (!part) return std::vector<std::string>{"(no part)"};
    for (int32_t i = 1; i <= part->PinCount(); ++i) out.push_back(part->PinName(i));
    std::sort(out.begin(), out.end());
    return out;
  };
  ASSERT_EQ(p->Devices().Item("PLAIN")->PinCount(), 0);
  EXPECT_EQ(pinNames("D1"), (std::vector<std::string>{"A", "K"}));
  EXPECT_EQ(pinNames("R1"), (std::vector<std::string>{"1", "2"}));
  // The renamed pin keeps its place and its net.
  auto d1 = b->Parts()->Item("D1");
  const int32_t anode = d1->LookUpPin("A");
  ASSERT_GT(anode, 0);
  EXPECT_NEAR(d1->PinX(anode), 0.9, 1e-5);
  EXPECT_EQ(d1->PinNetID(anode), b->Nets()->Item("N1")->ID());
  // Names exchanged by the pin name line are exchanged once: a second pass would undo them.
  auto s1 = b->Parts()->Item("S1");
  ASSERT_TRUE(s1);
  const int32_t left = s1->LookUpPin("2");
  ASSERT_GT(left, 0);
  EXPECT_NEAR(s1->PinX(left), 2.9, 1e-5);
}

// Broken copies: each gives exactly its entries, reads on and returns.
TEST_F(PadsReaderTest, MalformedLinesGiveOneEntryEachAndTheReadGoesOn) {
  struct Row {
    const char* from;
    const char* to;
    std::vector<std::string> errors;
  };
  const Row rows[] = {
      {"*SIGNAL* GND\n", "*SIGNAL*\n", {"Syntax Error: net name missing|Signals|*SIGNAL*"}},
      {"1100 2000 1 8 0\n", "1100 2000 1 8\n", {"Syntax Error|Signals|1100 2000 1 8"}},
      // The stack lines of a via whose header does not read belong to no via.
      {"BLIND        20 2 1 2\n", "BLIND        20 2 1\n", {"Syntax Error|Vias|BLIND        20 2 1"}},
      {"STANDARDVIA  35 3\n", "STANDARDVIA  35 X\n", {"Syntax Error|Vias|STANDARDVIA  35 X"}},
      {"PAD 2 1\n", "PAD X 1\n", {"Syntax Error: no pin named \"X\" at line 84|PartDecal|PAD X 1"}},
      {"PAD 0 3\n",
       "PAD 2000000000 3\n",
       {"Syntax Error: pin number out of range|PartDecal|PAD 2000000000 3"}},
      {"MAXIMUMLAYER 4\n", "MAXIMUMLAYER\n", {"Syntax Error|PCB|MAXIMUMLAYER"}},
      {"COPCLS 4 10 0 0\n", "COPCLS 2000000000 10 0 0\n", {}},
      {"CLOSED 4 10 0\n", "CLOSED 2000000000 10 0\n", {}},
      {"0 60 R 35\n", "0 60 R 35\n\x01\x02\xff\xfe\x7f\n", {}},
      {"R1.2 R3.2\n", "R1.2 R3.2\n\x01\x02\xff \xfe\x7f\n", {}},
      // Flags are the leading number of their word.
      {"2200 700 1 10 0\n", "2200 700 1 10 0\n1 2 3 4 X\n", {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.to);
    TearDown();
    SetUp();
    EXPECT_EQ(Read(ReplacedAll(PadsHandmadeText(), row.from, row.to)), 0);
    EXPECT_EQ(ImportContext().gFileReader->fn(), 0);  // closed
    EXPECT_EQ(LineErrors(), row.errors);
    EXPECT_EQ(board->Parts()->Count(), 5);
  }
}

TEST_F(PadsReaderTest, CopiesCutAnywhereEndWithoutCrashOrHang) {
  const std::string text = PadsHandmadeText();
  for (size_t cut = 0; cut < text.size(); cut += 37) {
    SCOPED_TRACE(cut);
    TearDown();
    SetUp();
    EXPECT_EQ(Read(text.substr(0, cut), "PADS-POWERPCB", 64), 0);
  }
  // A copy cut inside a decal reports the sections that never came, in the driver's order,
  // each with the first line of the block the file ended in: here the whole copy's first line.
  TearDown();
  SetUp();
  const size_t inDecal = text.find("PAD 2 2");
  ASSERT_EQ(Read(text.substr(0, inDecal)), 0);
  const std::string header = text.substr(0, text.find('\n'));
  EXPECT_EQ(Errors(), (std::vector<std::string>{"WARNING: No PARTS Section Found|Parts|" + header,
                                                "WARNING: No SIGNAL Section Found|Signals|" + header,
                                                "WARNING: No PARTTYPE Section Found|PartType|" + header}));
  EXPECT_EQ(PatternPins(*product, "DIP2"), (std::vector<std::string>{"1@DIP20", "2@DIP20"}));
}

// The missing sections of an import run name the first line of the last block the line reader
// delivered: the file below comes in several blocks.
TEST_F(PadsReaderTest, MissingSectionEntriesQuoteTheLastBlocksFirstLine) {
  const std::string text = PadsHandmadeText();
  std::string passedOver;
  for (int32_t i = 0; i < 400; ++i) passedOver += "R" + std::to_string(i) + " R2 this line is passed over\n";
  const std::string cut =
      ReplacedAll(text.substr(0, text.find("*PARTTYPE*")), "*REUSE*\n", "*REUSE*\n" + passedOver);
  const std::string path = Write("cut.asc", cut);
  int32_t blocks = 0;
  const std::string lastFirst = LastBlockFirstLine(path, &blocks);
  ASSERT_GT(blocks, 2);
  auto p = std::make_shared<qsb::Product>();
  root->SetProduct(p);
  auto cad = root->CADReaders().Item("PadsPPCB");
  ASSERT_TRUE(cad);
  cad->SetFilePath(1, path);
  ASSERT_TRUE(cad->Run());
  std::vector<std::string> missing;
  for (int32_t i = 0; i < cad->ErrorCount(); ++i)
    if (cad->ErrorName(i).rfind("WARNING: No ", 0) == 0)
      missing.push_back(cad->ErrorName(i) + "|" + cad->ErrorSection(i) + "|" + cad->ErrorLine(i));
  EXPECT_EQ(missing, (std::vector<std::string>{"WARNING: No PARTS Section Found|Parts|" + lastFirst,
                                               "WARNING: No SIGNAL Section Found|Signals|" + lastFirst,
                                               "WARNING: No PARTTYPE Section Found|PartType|" + lastFirst}));
}

// The routing levels of one file do not reach the next one.
TEST_F(PadsReaderTest, EveryLoadStartsWithoutRoutingLayers) {
  ASSERT_EQ(Read(PadsHandmadeText()), 0);
  TearDown();
  SetUp();
  const std::string lines =
      "!PADS-POWERPCB-V9.0-MILS!\n*LINES*\nL LINES 0 0 1\nOPEN 2 10 0 4\n0 0\n10 0\n*END*\n";
  ASSERT_EQ(Read(lines), 0);
  auto l4 = board->Layers()->Item("L4");
  ASSERT_TRUE(l4);
  EXPECT_EQ(l4->LayerType(), qviLayerTypes::qvLTGRAPHIC);
  EXPECT_FALSE(board->Layers()->Item("BOTTOM"));
}

// Levels 1 to 250 name the layers: a wild routing layer count makes no inner layer past them,
// and the outer pair and the set of all routing layers are still there.
TEST_F(PadsReaderTest, RoutingLayersStopAtTheLastLevel) {
  ASSERT_EQ(Read("!PADS-POWERPCB-V9.0-MILS!\n*PCB*\nMAXIMUMLAYER 5000\n*END*\n"), 0);
  auto layers = board->Layers();
  EXPECT_TRUE(layers->Item("L250"));
  EXPECT_FALSE(layers->Item("L251"));
  EXPECT_FALSE(layers->Item("L4999"));
  ASSERT_TRUE(layers->Item("BOTTOM"));
  EXPECT_EQ(layers->Item("TOP")->LayerSwap(), "BOTTOM");
  EXPECT_EQ(layers->Item("BOTTOM")->LayerSwap(), "TOP");
  auto all = gfFindLayerSet(layers, "ALL");
  ASSERT_TRUE(all);
  EXPECT_EQ(all->pfLayerRefs().size(), 251u);  // TOP, L2 .. L250, BOTTOM
}

TEST_F(PadsReaderTest, HeaderOfTheOtherFormatKeepsBasicUnitsAndDefinesNoStandardPrimitives) {
  ASSERT_EQ(Read(PadsHandmadeText(), "PADS-PERFORM"), 0);
  EXPECT_EQ(ImportContext().gHeader->Unit(), qsb::qviUnits::qvUserThousanths);
  EXPECT_FALSE(product->Primitives().Item("CD20"));
  EXPECT_FALSE(product->Primitives().Item("LD10"));
}

TEST_F(PadsReaderTest, BlocksOfAnySizeReadTheSameBoard) {
  for (int32_t chunk : {1, 50, 5000}) {
    SCOPED_TRACE(chunk);
    TearDown();
    SetUp();
    ASSERT_EQ(Read(PadsHandmadeText(), "PADS-POWERPCB", chunk), 0);
    EXPECT_EQ(Errors(), std::vector<std::string>{});
    EXPECT_EQ(board->Parts()->Count(), 5);
    EXPECT_EQ(board->Fixtures()->Item("MFK|")->TPCount(), 2);
    EXPECT_EQ(NetElements(*board->Nets()->Item("NOT_CONNECTED")),
              (std::vector<std::string>{"pin R1.2", "pin R3.2"}));
  }
}

}  // namespace
}  // namespace qdr::test
