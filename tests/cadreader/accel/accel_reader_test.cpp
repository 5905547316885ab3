// The ACCEL reader on hand-written files (mil and mm, point and comma systems), the P-CAD sample,
// broken copies, and the whole import through the CAD reader's run.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "boardlib/devices/circuit_value.h"
#include "boardlib/devices/device.h"
#include "boardlib/devices/devices.h"
#include "boardlib/layers/layer.h"
#include "boardlib/model/product_header.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/part_gencam.h"
#include "boardlib/parts/parts.h"
#include "boardlib/shapes/gcpolygon.h"
#include "boardlib/shapes/polygon_builders.h"
#include "boardlib/shapes/shape_builder.h"
#include "cadreader/core/cad_reader.h"
#include "cadreader/core/layer_sets.h"
#include "platform/core/error.h"
#include "platform/services.h"
#include "tests/cadreader/accel/accel_fixture.h"
#include "tests/common/shared_data.h"

namespace qdr::test {
namespace {

using qsb::qviLayerTypes;
using qsb::qviSides;

std::string LayerRow(const qsb::Layer& l) {
  return l.Key() + " " + l.Name() + " " + std::to_string(static_cast<int>(l.LayerType())) + " " +
         std::to_string(static_cast<int>(l.Surface())) + " " + l.Tag();
}

class AccelFileTest : public AccelReaderTest {
 protected:
  std::vector<std::string> LayerRows() {
    std::vector<std::string> out;
    auto layers = board->Layers();
    for (int32_t i = 1; i <= layers->Count(); ++i) out.push_back(LayerRow(*layers->Item(i)));
    return out;
  }
  std::vector<std::string> SetMembers(const std::string& name) {
    auto set = gfFindLayerSet(board->Layers(), name);
    if (!set) return {"missing " + name};
    return set->pfLayerRefs();
  }
  std::shared_ptr<qsb::Part> PartNamed(const std::string& name) { return board->Parts()->LookUp(name); }
};

TEST_F(AccelFileTest, HandmadeLibraryGivesPadStacksHolesAndPatterns) {
  ASSERT_TRUE(Read(AccelText("handmade_mil.pcb")));
  EXPECT_EQ(product->Header().Unit(), qsb::qviUnits::qvMilliInches);
  EXPECT_EQ(ImportContext().gsvCADAuthor, "Test Engineer");
  // Pads per layer number and for all signal layers; the non-signal shape only defines its primitive.
  EXPECT_EQ(Entries("P60"), (std::vector<std::string>{"PAD Lyr1 OVAL60x40", "PAD Lyr4 RECT60x40",
                                                      "PAD Signal CIRCLE60.0x60.0", "HOLE HD35"}));
  EXPECT_TRUE(product->Primitives().Item("SQUARE50"));
  EXPECT_EQ(Hole("HD35"),
            std::to_string(static_cast<int>(qsb::qviGCHoleType::qvHTElectrical)) + "|HD35|Lyr1|Lyr4");
  EXPECT_EQ(Hole("HD125"), std::to_string(static_cast<int>(qsb::qviGCHoleType::qvHTMechanical)) + "|HD125|");
  // The via style of the same name keeps its own pad stack.
  EXPECT_EQ(Entries("P601"), (std::vector<std::string>{"PAD Signal CIRCLE30x30", "HOLE HD18"}));
  EXPECT_EQ(product->PadStacks().Item("SMDB")->Tag(), "Bottom");
  EXPECT_EQ(product->PadStacks().Item("SMDT")->Tag(), "Top");
  EXPECT_EQ(product->PadStacks().Item("P60")->Tag(), "");
  EXPECT_EQ(Entries("POLY"), std::vector<std::string>{"PAD Lyr1 POLYLyr1"});
  EXPECT_TRUE(product->Primitives().Item("POLYLyr1"));
  EXPECT_EQ(Entries("EMPTY"), std::vector<std::string>{});
  // Pins in pad-number order; the pad of a style without entries is left out.
  EXPECT_EQ(Pins("SO3"), (std::vector<std::string>{"1:SMDT", "2:SMDT R90"}));
  EXPECT_EQ(product->Patterns().Item("SO3")->Tag(), "");
  EXPECT_EQ(Pins("BOTPAT_1"), (std::vector<std::string>{"1:SMDB M", "2:P60 M"}));
  EXPECT_EQ(product->Patterns().Item("BOTPAT_1")->Tag(), "MIRRORY");
  EXPECT_TRUE(product->Primitives().Item("LineWidth10"));
  EXPECT_TRUE(product->Primitives().Item("LineWidth5"));
  EXPECT_TRUE(Errors().empty());
}

// The file read again into the same product (a panel reads it once per board): a polygon pad
// keeps the one outline of its style.
TEST_F(AccelFileTest, APolygonPadReadAgainKeepsOneOutline) {
  auto corners = [this] {
    auto primitive = product->Primitives().Item("POLYLyr1");
    return primitive ? primitive->pfGetPrimitivePolyGon()->VertexCount() : -1;
  };
  ASSERT_TRUE(Read(AccelText("handmade_mil.pcb")));
  const int32_t once = corners();
  EXPECT_GE(once, 3);
  ASSERT_TRUE(Read(AccelText("handmade_mil.pcb")));
  EXPECT_EQ(corners(), once);
}

// A polygon pad whose outline holds no point still makes its primitive and its pad.
TEST_F(AccelFileTest, APolygonPadWithoutPointsKeepsItsPad) {
  ASSERT_TRUE(Read("(asciiHeader\n  (fileUnits Mil)\n)\n(library \"L\"\n  (padStyleDef \"Q\"\n"
                   "    (padShape (layerNumRef 1) (padShapeType Polygon) (shapeWidth 0) (shapeHeight 0)\n"
                   "      (shapeOutline\n      )\n    )\n  )\n)\n"));
  EXPECT_EQ(Entries("Q"), std::vector<std::string>{"PAD Lyr1 QLyr1"});
  EXPECT_TRUE(product->Primitives().Item("QLyr1"));
}

// A style whose name another style's stack already took gets a suffix free among the stacks of
// both kinds: each via and pattern pin keeps the shapes and hole of its own style.
TEST_F(AccelFileTest, SuffixedStackNamesAreFreeAmongBothKinds) {
  auto via = [](const char* name, int size, int hole) {
    const std::string n = std::to_string(size);
    return std::string("  (viaStyleDef \"") + name + "\"\n    (holeDiam " + std::to_string(hole) +
           ")\n    (viaShape (layerType Signal) (viaShapeType Ellipse) (shapeWidth " + n +
           ") (shapeHeight " + n + ") )\n  )\n";
  };
  auto pad = [](const char* name, int width) {
    return std::string("  (padStyleDef \"") + name +
           "\"\n    (padShape (layerNumRef 1) (padShapeType Rect) (shapeWidth " + std::to_string(width) +
           ") (shapeHeight 50) )\n  )\n";
  };
  ASSERT_TRUE(Read("(asciiHeader\n  (fileUnits Mil)\n)\n(library \"L\"\n" + pad("X", 10) + via("X1", 30, 18) +
                   via("X", 40, 20) + via("Y", 60, 22) + pad("Y1", 11) + pad("Y", 12) +
                   "  (patternDef \"P\"\n    (multiLayer\n"
                   "      (pad (padNum 1) (padStyleRef \"Y1\") (pt 0 0) )\n"
                   "      (pad (padNum 2) (padStyleRef \"Y\") (pt 100 0) )\n"
                   "    )\n  )\n)\n"
                   "(netlist \"N\"\n  (net \"N\"\n  )\n)\n"
                   "(pcbDesign \"D\"\n  (multiLayer\n"
                   "    (via (viaStyleRef \"X1\") (pt 0 0) (netNameRef \"N\") )\n"
                   "    (via (viaStyleRef \"X\") (pt 10 0) (netNameRef \"N\") )\n"
                   "  )\n)\n"));
  EXPECT_EQ(Entries("X"), std::vector<std::string>{"PAD Lyr1 RECT10x50"});
  EXPECT_EQ(Entries("X1"), (std::vector<std::string>{"PAD Signal CIRCLE30x30", "HOLE HD18"}));
  EXPECT_EQ(Entries("X2"), (std::vector<std::string>{"PAD Signal CIRCLE40x40", "HOLE HD20"}));
  EXPECT_EQ(NetPins("N"), (std::vector<std::string>{"V X1", "V X2"}));
  EXPECT_EQ(Entries("Y"), (std::vector<std::string>{"PAD Signal CIRCLE60x60", "HOLE HD22"}));
  EXPECT_EQ(Entries("Y1"), std::vector<std::string>{"PAD Lyr1 RECT11x50"});
  EXPECT_EQ(Entries("Y2"), std::vector<std::string>{"PAD Lyr1 RECT12x50"});
  EXPECT_EQ(Pins("P"), (std::vector<std::string>{"1:Y1", "2:Y2"}));
}

TEST_F(AccelFileTest, HandmadeComponentsNetsAndPlacements) {
  ASSERT_TRUE(Read(AccelText("handmade_mil.pcb")));
  auto& devices = product->Devices();
  auto res = devices.LookUp("RES_1");
  ASSERT_TRUE(res);
  ASSERT_EQ(res->PinCount(), 2);
  EXPECT_EQ(res->RenamePartPin(res->LookUpPin("1")), "");
  EXPECT_EQ(res->RenamePartPin(res->LookUpPin("2")), "B");

  auto r1 = PartNamed("R1");
  ASSERT_TRUE(r1);
  EXPECT_EQ(r1->Description(), "Resistor 1%");
  EXPECT_EQ(r1->PackageRef(), "SO3");
  EXPECT_EQ(r1->Value(), "10k");
  EXPECT_EQ(r1->Tag(), "RES10k");
  EXPECT_EQ(r1->pfGC().PatternRefName, "SO3");
  auto value = devices.LookUp("RES10k");
  ASSERT_TRUE(value);
  ASSERT_EQ(value->ValueCount(), 1);
  EXPECT_FLOAT_EQ(value->MeasuredValue(1)->Value(), 10000.0f);
  EXPECT_EQ(PartNamed("R2")->Tag(), "RES4K7");
  EXPECT_FLOAT_EQ(devices.LookUp("RES4K7")->MeasuredValue(1)->Value(), 4700.0f);
  EXPECT_EQ(PartNamed("C1")->Tag(), "CAP100nF");
  // Without a value: no tag, bound to its definition's device, which it keeps after the post-step.
  auto j1 = PartNamed("J1");
  ASSERT_TRUE(j1);
  EXPECT_EQ(j1->Tag(), "");
  ASSERT_TRUE(j1->Device());
  EXPECT_EQ(j1->Device(), devices.LookUp("CONN_1"));
  // A placed pattern whose designator the net list lacks adds a part.
  EXPECT_TRUE(PartNamed("X9"));

  gsSetACCELDevices(*board);
  EXPECT_EQ(PartNamed("R1")->Device(), devices.LookUp("RES10k"));
  EXPECT_EQ(PartNamed("C1")->Device(), devices.LookUp("CAP100nF"));
  EXPECT_EQ(PartNamed("J1")->Device(), devices.LookUp("CONN_1"));
  EXPECT_EQ(PartNamed("R1")->PartType(), "RES");
  EXPECT_EQ(PartNamed("C1")->PartType(), "CAP");

  // Nets: the node before the first net line is passed over; graphics add the nets they name.
  auto nets = board->Nets();
  ASSERT_TRUE(nets->LookUp("GND"));
  ASSERT_TRUE(nets->LookUp("VCC"));
  ASSERT_TRUE(nets->LookUp("SIG1"));
  EXPECT_FALSE(nets->LookUp("NOSUCH"));
  EXPECT_EQ(NetPins("GND"), (std::vector<std::string>{"R1.1", "C1.2", "V P601"}));
  // The free pad keeps its rotation and mirror.
  EXPECT_EQ(NetPins("VCC"), (std::vector<std::string>{"R1.2", "C1.1", "R2.1", "V P60 R45 M"}));
  EXPECT_EQ(Placement("R1"), "1,2 90 M");  // inches
  EXPECT_EQ(Placement("R2"), "1,3 0");
  // Its pattern lies on the bottom: placed mirrored although not flipped.
  EXPECT_EQ(Placement("C1"), "0.5,0.5 0 M");
}

TEST_F(AccelFileTest, HandmadeLayersGraphicsAndLayerSets) {
  ASSERT_TRUE(Read(AccelText("handmade_mil.pcb")));
  const auto rows = LayerRows();
  auto has = [&](const std::string& row) { return std::find(rows.begin(), rows.end(), row) != rows.end(); };
  auto row = [](const char* key, const char* name, qviLayerTypes t, qviSides s, const char* tag) {
    return std::string(key) + " " + name + " " + std::to_string(static_cast<int>(t)) + " " +
           std::to_string(static_cast<int>(s)) + " " + tag;
  };
  EXPECT_TRUE(has(row("Lyr1", "Top", qviLayerTypes::qvLTTrace, qviSides::qvTop, "0")));
  EXPECT_TRUE(has(row("Lyr2", "Bottom", qviLayerTypes::qvLTTrace, qviSides::qvBottom, "1")));
  EXPECT_TRUE(has(row("Lyr3", "Mid 1", qviLayerTypes::qvLTTrace, qviSides::qvInternal, "2")));
  EXPECT_TRUE(has(row("Lyr6", "Top Silk", qviLayerTypes::qvLTSilkScreen, qviSides::qvTop, "")));
  EXPECT_TRUE(has(row("Lyr11", "Bot Mask", qviLayerTypes::qvLTSolderMask, qviSides::qvBottom, "")));
  EXPECT_TRUE(has(row("Lyr20", "Board", qviLayerTypes::qvLTOutline, qviSides::qvInternal, "")));
  // Graphics on a layer never defined make it, of type other.
  EXPECT_TRUE(has(row("Lyr7", "", qviLayerTypes::qvLTOther, qviSides::qvNone, "")) ||
              board->Layers()->Item("Lyr7"));
  EXPECT_EQ(board->Layers()->Item("Lyr7")->LayerType(), qviLayerTypes::qvLTOther);

  EXPECT_EQ(SetMembers("ALL"), (std::vector<std::string>{"Lyr1", "Lyr2", "Lyr3", "Lyr4"}));
  EXPECT_EQ(SetMembers("TopMaskLayerSet"), std::vector<std::string>{"Lyr10"});
  EXPECT_EQ(SetMembers("BottomMaskLayerSet"), std::vector<std::string>{"Lyr11"});
  EXPECT_EQ(SetMembers("Lyr1|Lyr4"), (std::vector<std::string>{"Lyr1", "Lyr2", "Lyr3", "Lyr4"}));
  // The copper polygon is on the layer's polygon builder with its net.
  auto builder = board->Layers()->Item("Lyr1")->ShapeBuilder();
  ASSERT_TRUE(builder);
  ASSERT_EQ(builder->pfBuilderPolyGonBuilders().Count(), 1);
  auto polygons = builder->pfBuilderPolyGonBuilders().Item(1);
  ASSERT_EQ(polygons->Items().Count(), 1);
  EXPECT_EQ(polygons->Items().Item(1)->NetID(), board->Nets()->LookUp("GND")->ID());
  EXPECT_TRUE(polygons->Items().Item(1)->Closed());
}

TEST_F(AccelFileTest, MillimetreFileOnACommaSystem) {
  ImportContext().gbvDecimalIsPoint = false;
  ImportContext().gsvDecimalSeparator = ",";
  platform::Services().decimalSeparator = ',';
  ASSERT_TRUE(Read(AccelText("handmade_mm.pcb")));
  EXPECT_EQ(product->Header().Unit(), qsb::qviUnits::qvMilliMeters);
  // Widths in the system's form, converted where they carry a unit.
  EXPECT_EQ(Entries("R1_5"),
            (std::vector<std::string>{"PAD Lyr1 RECT1,5x0,8", "PAD Lyr2 CIRCLE1,524x1,524", "HOLE HD0,8"}));
  EXPECT_EQ(Pins("CHIP"), (std::vector<std::string>{"1:R1_5", "2:R1_5 R180"}));
  auto c5 = PartNamed("C5");
  ASSERT_TRUE(c5);
  EXPECT_EQ(c5->Tag(), "CAP0,1uF");
  EXPECT_NEAR(product->Devices().LookUp("CAP0,1uF")->MeasuredValue(1)->Value(), 1.0e-7f, 1e-12f);
  EXPECT_EQ(NetPins("N$1"), (std::vector<std::string>{"C5.1", "C5.2"}));
}

// A width too large for the board's unit is logged as a bad number and no "inf" reaches the pad.
TEST_F(AccelFileTest, WidthBeyondTheSingleRangeIsLoggedAndNotKept) {
  std::string text = AccelText("handmade_mm.pcb");
  const size_t at = text.find("(shapeWidth 60mil)");
  ASSERT_NE(at, std::string::npos);
  text.replace(at, 18, "(shapeWidth 3e38in)");
  ImportContext().gErrors.clear();
  ImportContext().glvErrorCount = 0;
  ASSERT_TRUE(Read(text));
  for (const std::string& entry : Entries("R1_5")) EXPECT_EQ(entry.find("inf"), std::string::npos) << entry;
  bool logged = false;
  for (const DRLogEntry& e : ImportContext().gErrors)
    logged = logged || (e.Section == "ACCEL" && e.Line.find("3e38") != std::string::npos);
  EXPECT_TRUE(logged);
}

TEST_F(AccelFileTest, SampleFromPcad2000) {
  QUORVEX_REQUIRE_SHARED_DATA("pcad");
  const std::string text =
      platform::ReadWholeFile(quorvex::test::SharedDataDir() + "/pcad/pcad_4layer_glyph_test_ascii.PCB");
  ASSERT_TRUE(Read(text));
  EXPECT_EQ(product->Header().Unit(), qsb::qviUnits::qvMilliInches);
  EXPECT_EQ(Entries("(Default)"),
            (std::vector<std::string>{"PAD Lyr1 CIRCLE60.0x60.0", "PAD Lyr2 CIRCLE60.0x60.0",
                                      "PAD Signal CIRCLE60.0x60.0", "HOLE HD38.0"}));
  EXPECT_EQ(Entries("(Default)1"),
            (std::vector<std::string>{"PAD Lyr1 CIRCLE40.0x40.0", "PAD Lyr2 CIRCLE40.0x40.0",
                                      "PAD Signal CIRCLE40.0x40.0", "HOLE HD18.0"}));
  EXPECT_EQ(Hole("HD38.0"),
            std::to_string(static_cast<int>(qsb::qviGCHoleType::qvHTElectrical)) + "|HD38.0|Lyr1|Lyr2");
  EXPECT_EQ(board->Layers()->Count(), 13);
  auto layer = [&](const char* name) -> std::shared_ptr<qsb::Layer> {
    for (int32_t i = 1; i <= board->Layers()->Count(); ++i)
      if (board->Layers()->Item(i)->Name() == name) return board->Layers()->Item(i);
    return nullptr;
  };
  ASSERT_TRUE(layer("Top Assy"));
  EXPECT_EQ(layer("Top Assy")->LayerType(), qviLayerTypes::qvLTGRAPHIC);
  EXPECT_EQ(layer("Top Assy")->Surface(), qviSides::qvTop);
  EXPECT_EQ(layer("Top Paste")->LayerType(), qviLayerTypes::qvLTPasteMask);
  EXPECT_EQ(layer("In1")->Surface(), qviSides::qvInternal);
  EXPECT_EQ(layer("In2")->LayerType(), qviLayerTypes::qvLTTrace);
  EXPECT_EQ(layer("Bot Mask")->LayerType(), qviLayerTypes::qvLTSolderMask);
  EXPECT_EQ(layer("Bot Mask")->Surface(), qviSides::qvBottom);
  EXPECT_EQ(layer("Board")->LayerType(), qviLayerTypes::qvLTOutline);
  const auto all = SetMembers("ALL");
  ASSERT_EQ(all.size(), 4u);
  EXPECT_EQ(layer("Top")->Key(), all[0]);
  EXPECT_EQ(layer("Bottom")->Key(), all[3]);
  EXPECT_EQ(SetMembers("TopMaskLayerSet").size(), 2u);
  EXPECT_EQ(SetMembers("BottomMaskLayerSet").size(), 2u);
  // The copper polygons of layers 1, 2, 30 and 31 with the points the file gives them, closed.
  const std::vector<std::pair<const char*, int32_t>> polygons = {
      {"Lyr1", 4}, {"Lyr2", 4}, {"Lyr30", 4}, {"Lyr31", 3}};
  for (const auto& [key, points] : polygons) {
    SCOPED_TRACE(key);
    auto builder = board->Layers()->Item(key)->ShapeBuilder();
    ASSERT_EQ(builder->pfBuilderPolyGonBuilders().Count(), 1);
    auto polygon = builder->pfBuilderPolyGonBuilders().Item(1)->Items().Item(1);
    EXPECT_EQ(polygon->VertexCount(), points);
    EXPECT_TRUE(polygon->Closed());
  }
  EXPECT_TRUE(Errors().empty());
}

TEST_F(AccelFileTest, BrokenCopiesGiveNoCrashOrHang) {
  const std::string text = AccelText("handmade_mil.pcb");
  // Cut after every tenth line, and unbalanced at the end.
  size_t cut = 0;
  int n = 0;
  while ((cut = text.find('\n', cut + 1)) != std::string::npos) {
    if (++n % 10) continue;
    SCOPED_TRACE(n);
    TearDown();
    SetUp();
    Read(text.substr(0, cut) + "\n(((\n");
  }
  TearDown();
  SetUp();
  EXPECT_TRUE(Read("no sections at all\n)))\n"));  // read to its end
}

// A file read to its end is a good import, whether or not it has a header or a library section.
TEST_F(AccelFileTest, ARunOfAFileReadToItsEndSucceedsWithoutHeaderOrLibrary) {
  const std::string path =
      Write("run/nets.pcb", "(netlist \"N\"\n  (net \"GND\"\n    (node \"R1\" \"1\")\n  )\n)\n");
  QuorvexDataReader reader;
  auto run = std::make_shared<qsb::Product>();
  reader.SetProduct(run);
  auto accel = reader.CADReaders().Item("ACCEL");
  ASSERT_TRUE(accel);
  accel->SetFilePath(1, path);
  EXPECT_TRUE(accel->Run());
  ASSERT_EQ(run->CircuitBoards().Count(), 1);
  EXPECT_TRUE(run->CircuitBoards().Item(1)->Nets()->LookUp("GND"));
  EXPECT_TRUE(prompts->Shown().empty());
}

// A span end takes its layer's number from the layer's tag whatever the layer's type; 1000 and 0
// stand only for a bottom or top layer without one.
TEST_F(AccelFileTest, ASpanEndTakesTheNumberOfItsLayer) {
  std::string key = "Lyr11";
  board->Layers()->Add("", qviLayerTypes::qvLTOther, "", &key)->SetTag("1");
  ASSERT_TRUE(Read("(library \"L\"\n"
                   "  (padStyleDef \"S\"\n    (holeDiam 20)\n    (StartRange 1)\n    (EndRange 11)\n  )\n"
                   "  (padStyleDef \"T\"\n    (holeDiam 30)\n    (StartRange 4)\n    (EndRange 12)\n  )\n"
                   "  (padStyleDef \"U\"\n    (holeDiam 40)\n    (StartRange 1)\n    (EndRange 9)\n  )\n"
                   ")\n"
                   "(pcbDesign \"D\"\n"
                   "  (layerDef \"Top\"\n    (layerNum 1)\n    (layerType Signal)\n  )\n"
                   "  (layerDef \"Mid 1\"\n    (layerNum 2)\n    (layerType Signal)\n  )\n"
                   "  (layerDef \"Mid 2\"\n    (layerNum 3)\n    (layerType Signal)\n  )\n"
                   "  (layerDef \"Bottom\"\n    (layerNum 4)\n    (layerType Signal)\n  )\n"
                   "  (layerDef \"Bot Mask\"\n    (layerNum 11)\n    (layerType NonSignal)\n  )\n"
                   "  (layerDef \"Bot Paste\"\n    (layerNum 12)\n    (layerType NonSignal)\n  )\n"
                   ")\n"));
  ASSERT_EQ(board->Layers()->Item("Lyr11")->Tag(), "1");
  EXPECT_EQ(SetMembers("Lyr1|Lyr11"), (std::vector<std::string>{"Lyr1", "Lyr2"}));
  EXPECT_EQ(SetMembers("Lyr4|Lyr12"), std::vector<std::string>{"Lyr4"});
  // An end naming no layer makes no set; a mask set without mask layers stays empty.
  EXPECT_FALSE(gfFindLayerSet(board->Layers(), "Lyr1|Lyr9"));
  EXPECT_EQ(Warnings(), std::vector<std::string>{"Layer Set Not Made: Span End Names No Layer|Lyr1|Lyr9"});
  const auto top = gfFindLayerSet(board->Layers(), "TopMaskLayerSet");
  EXPECT_TRUE(!top || top->pfLayerRefs().empty());
}

// Nesting beyond 16 bits ends the import, and the run tells the user why.
TEST_F(AccelFileTest, BracketsNestedTooDeepEndTheRunWithItsMessage) {
  const std::string path =
      Write("run/deep.pcb", "(asciiHeader\n)\n(pcbDesign \"x\"\n" + std::string(40000, '(') + "\n");
  QuorvexDataReader reader;
  reader.SetProduct(std::make_shared<qsb::Product>());
  auto accel = reader.CADReaders().Item("ACCEL");
  ASSERT_TRUE(accel);
  accel->SetFilePath(1, path);
  EXPECT_FALSE(accel->Run());
  ASSERT_EQ(prompts->Shown().size(), 1u);
  EXPECT_NE(prompts->Last().text.find("Bracket nesting deeper than 32767 levels"), std::string::npos);
}

TEST_F(AccelFileTest, RunImportsTheWholeBoard) {
  const std::string path = Write("run/handmade.pcb", AccelText("handmade_mil.pcb"));
  QuorvexDataReader reader;
  auto run = std::make_shared<qsb::Product>();
  reader.SetProduct(run);
  auto accel = reader.CADReaders().Item("ACCEL");
  ASSERT_TRUE(accel);
  accel->SetFilePath(1, path);
  ASSERT_TRUE(accel->Run());
  ASSERT_EQ(run->CircuitBoards().Count(), 1);
  auto b = run->CircuitBoards().Item(1);
  EXPECT_EQ(b->CADSource(qsb::qviCADSourceProperty::qvCSPAuthor), "Test Engineer");
  // After the run's post-step the parts carry their value devices.
  EXPECT_EQ(b->Parts()->LookUp("R1")->Device(), run->Devices().LookUp("RES10k"));
  EXPECT_EQ(b->Parts()->LookUp("J1")->Device(), run->Devices().LookUp("CONN_1"));
  // The compile placed the patterns' pins on the parts.
  EXPECT_EQ(b->Parts()->LookUp("R1")->PinCount(), 2);
  EXPECT_EQ(b->Parts()->LookUp("C1")->PinCount(), 2);
  // The component definition's pad map renamed pad 2 of its parts to "B" once; the value device R1
  // ends with has no pins and leaves them so; C1's device, named by no definition, has no pins
  // and renames nothing.
  auto pinNames = [&](const std::string& name) {
    std::vector<std::string> out;
    auto part = b->Parts()->LookUp(name);
    for (int32_t i = 1; part && i <= part->PinCount(); ++i) out.push_back(part->PinName(i));
    std::sort(out.begin(), out.end());
    return out;
  };
  EXPECT_EQ(pinNames("R1"), (std::vector<std::string>{"1", "B"}));
  EXPECT_EQ(pinNames("R2"), (std::vector<std::string>{"1", "B"}));
  ASSERT_EQ(run->Devices().LookUp("CAP_1")->PinCount(), 0);
  EXPECT_EQ(pinNames("C1"), (std::vector<std::string>{"1", "2"}));
}

}  // namespace
}  // namespace qdr::test
