// The GenCAD reader: the file frame, header and units, board outline and artwork, layers and
// layer sets, test pins and mechanical holes, on a file written by hand and on broken copies.
#include "cadreader/gencad/gencad_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "boardlib/devices/device.h"
#include "boardlib/devices/devices.h"
#include "boardlib/enums/layers.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/fixtures/fixtures.h"
#include "boardlib/layers/drill.h"
#include "boardlib/layers/drill_collection.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/model/product_header.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "boardlib/shapes/closed_shape.h"
#include "boardlib/shapes/gcpolygon.h"
#include "boardlib/shapes/polygon_builders.h"
#include "boardlib/shapes/shape_builder.h"
#include "cadreader/core/cad_reader.h"
#include "cadreader/core/data_reader.h"
#include "cadreader/core/file_reader.h"
#include "cadreader/core/import_context.h"
#include "cadreader/core/layer_sets.h"
#include "cadreader/gencad/gencad_frame.h"
#include "platform/core/error.h"
#include "platform/core/text_file.h"
#include "tests/cadreader/gencad/gencad_fixture.h"
#include "tests/cadreader/gencad_elements.h"
#include "tests/cadreader/reader_fixture.h"

namespace qdr::test {
namespace {

using LT = qsb::qviLayerTypes;
using S = qsb::qviSides;

TEST_F(GenCadReaderTest, HandmadeFileHeaderOutlineAndArtwork) {
  ASSERT_TRUE(Read(HandmadeText()));
  EXPECT_EQ(Errors(), std::vector<std::string>{});
  EXPECT_EQ(product->Header().Unit(), qsb::qviUnits::qvInches);
  EXPECT_EQ(ImportContext().gsvCADAuthor, "Quorvex test board");

  auto outline = board->pfOutlinePolygon();
  ASSERT_TRUE(outline);
  EXPECT_EQ(ElementsOf(*outline),
            (std::vector<std::string>{"S(0,0)", "L(4,0)", "L(4,3)", "A(3,4)@(3,3)ccw", "L(0,4)", "L(0,0)"}));

  // Two artwork lines on one layer draw into one polyline of the layer's polyline builder; the
  // layers are made as named.
  auto polylines = [&](const char* name) {
    std::vector<std::vector<std::string>> out;
    auto layer = LayerNamed(name);
    EXPECT_TRUE(layer) << name;
    if (!layer) return out;
    if (const auto* builders = layer->ShapeBuilder()->pfPolyLineBuildersIfAny())
      for (const auto& builder : *builders)
        for (const auto& polyline : builder->Items()) {
          EXPECT_EQ(polyline->LineDescRef(), "Outline");
          out.push_back(ElementsOf(*polyline));
        }
    EXPECT_EQ(layer->ShapeBuilder()->pfGetPolyLines().Count(), 0);
    return out;
  };
  EXPECT_EQ(polylines("SILKSCREEN_TOP"), (std::vector<std::vector<std::string>>{
                                             {"S(0.5,0.5)", "L(1,0.5)", "L(1,1)", "S(2,2)", "L(2.5,2)"}}));
  EXPECT_EQ(polylines("ASSEMBLY"), (std::vector<std::vector<std::string>>{{"S(1,1)", "L(2,2)"}}));
  // Back on a layer drawn before: a new polyline there.
  gsDRInitErrors();
  ASSERT_TRUE(Read("$BOARD\nARTWORK A1 DOC\nLINE 0 0 1 0\nARTWORK A2 NOTES\nLINE 0 0 0 1\n"
                   "ARTWORK A3 DOC\nLINE 2 2 3 3\n$ENDBOARD\n"));
  EXPECT_EQ(polylines("DOC"),
            (std::vector<std::vector<std::string>>{{"S(0,0)", "L(1,0)"}, {"S(2,2)", "L(3,3)"}}));
}

// The layers the file names are the board's own layer definitions: inner layers numbered down
// the stack, the side's trace layer known by its reserved name, a second name for an outer layer
// an alias of the first, and a layer of no side not applicable to any.
TEST_F(GenCadReaderTest, LayersAreDefinedByTheBoardsLayers) {
  ASSERT_TRUE(Read("$PADSTACKS\nPADSTACK S 0.04\nPAD P TOP 0 0\nPAD P INNER1 0 0\nPAD P INNER2 0 0\n"
                   "PAD P BOTTOM 0 0\nPAD P LAYER16 0 0\nPAD P XYZ 0 0\n$ENDPADSTACKS\n"
                   "$LAYERS\nLAYER TOP\nLAYER TOP_SIGNAL\n$ENDLAYERS\n"
                   "$BOARD\nARTWORK A1 NOTES\nLINE 0 0 1 0\n$ENDBOARD\n"));
  auto layers = board->Layers();
  struct Expected {
    const char* name;
    const char* stackOrder;
    LT type;
    S side;
  };
  // A numbered layer is inner copper; a name of no side or kind otherwise is graphic on all sides.
  const Expected expected[] = {{"TOP", "Top", LT::qvLTConductor, S::qvTop},
                               {"INNER1", "Mid1", LT::qvLTConductor, S::qvInternal},
                               {"INNER2", "Mid2", LT::qvLTConductor, S::qvInternal},
                               {"BOTTOM", "Bottom", LT::qvLTConductor, S::qvBottom},
                               {"LAYER16", "Mid3", LT::qvLTConductor, S::qvInternal},
                               {"XYZ", "All", LT::qvLTGRAPHIC, S::qvAll},
                               {"NOTES", "Not Applicable", LT::qvLTGRAPHIC, S::qvNone}};
  for (const Expected& e : expected) {
    SCOPED_TRACE(e.name);
    auto layer = LayerNamed(e.name);
    ASSERT_TRUE(layer);
    EXPECT_EQ(layer->StackOrder(), e.stackOrder);
    EXPECT_EQ(layer->LayerType(), e.type);
    EXPECT_EQ(layer->Surface(), e.side);
  }
  ASSERT_TRUE(layers->pfLookUpLayer("QX_TOPTRACELAYER"));
  EXPECT_EQ(layers->pfLookUpLayer("QX_TOPTRACELAYER")->Key(), "TOP");
  ASSERT_TRUE(layers->pfLookUpLayer("QX_BOTTOMTRACELAYER"));
  EXPECT_EQ(layers->pfLookUpLayer("QX_BOTTOMTRACELAYER")->Key(), "BOTTOM");
  EXPECT_FALSE(LayerNamed("TOP_SIGNAL"));
  ASSERT_TRUE(layers->pfLookUpLayer("TOP_SIGNAL"));
  EXPECT_EQ(layers->pfLookUpLayer("TOP_SIGNAL")->Key(), "TOP");
}

TEST_F(GenCadReaderTest, HandmadeFileLayersAndLayerSets) {
  ASSERT_TRUE(Read(HandmadeText()));
  struct Expected {
    const char* name;
    LT type;
    S side;
    const char* swap;
  };
  const Expected layers[] = {
      {"TOP", LT::qvLTConductor, S::qvTop, "BOTTOM"},
      {"BOTTOM", LT::qvLTConductor, S::qvBottom, "TOP"},
      {"INNER1", LT::qvLTConductor, S::qvInternal, ""},
      {"SOLDERMASK_TOP", LT::qvLTSolderMask, S::qvTop, "SOLDERMASK_BOTTOM"},
      {"SOLDERMASK_BOTTOM", LT::qvLTSolderMask, S::qvBottom, "SOLDERMASK_TOP"},
      {"SOLDERPASTE_TOP", LT::qvLTPasteMask, S::qvTop, "SOLDERPASTE_BOTTOM"},
      {"SOLDERPASTE_BOTTOM", LT::qvLTPasteMask, S::qvBottom, "SOLDERPASTE_TOP"},
      {"SILKSCREEN_TOP", LT::qvLTGRAPHIC, S::qvNone, ""},  // named first by the board artwork
      {"PLANE5", LT::qvLTConductor, S::qvNone, ""},  // "Physical": the board's new layer, a trace layer
  };
  for (const Expected& e : layers) {
    SCOPED_TRACE(e.name);
    auto layer = LayerNamed(e.name);
    ASSERT_TRUE(layer);
    EXPECT_EQ(layer->LayerType(), e.type);
    EXPECT_EQ(layer->Surface(), e.side);
    EXPECT_EQ(layer->LayerSwap(), e.swap);
  }
  auto set1 = gfFindLayerSet(board->Layers(), "SET1");
  ASSERT_TRUE(set1);
  EXPECT_EQ(set1->pfLayerRefs(), (std::vector<std::string>{"TOP", "BOTTOM"}));
  EXPECT_EQ(gencad::pfGetLayerSide("INNER1"), 5);  // the board layer's side
  EXPECT_EQ(gencad::pfGetLayerSide("MY_TOP_COPPER"), 1);
  EXPECT_EQ(gencad::pfGetLayerSide("bottomside"), 2);
  EXPECT_EQ(gencad::pfGetLayerSide("XYZ"), 0);
  auto all = gfFindLayerSet(board->Layers(), "ALL");
  ASSERT_TRUE(all);
  EXPECT_EQ(all->Count(), 4);
  for (const char* name : {"TOP", "BOTTOM", "INNER1", "PLANE5"})
    EXPECT_NE(std::find(all->pfLayerRefs().begin(), all->pfLayerRefs().end(), name),
              all->pfLayerRefs().end());
}

TEST_F(GenCadReaderTest, HandmadeFileTestPinsAndHoles) {
  ASSERT_TRUE(Read(HandmadeText()));
  auto set = board->Fixtures()->Item("MFK|");
  ASSERT_TRUE(set);
  ASSERT_EQ(set->TPCount(), 2);
  EXPECT_EQ(set->TPName(1), "TP1");
  EXPECT_FLOAT_EQ(set->TPX(1), 1.0f);
  EXPECT_FLOAT_EQ(set->TPY(1), 2.0f);
  EXPECT_EQ(set->pfRecordAtSlot(1)->LayerRef, "BOTTOM");
  // Unplaced (both coordinates -32767): at the origin; of eight words the eighth is the layer.
  EXPECT_EQ(set->TPName(2), "TP2");
  EXPECT_FLOAT_EQ(set->TPX(2), 0.0f);
  EXPECT_FLOAT_EQ(set->TPY(2), 0.0f);
  EXPECT_EQ(set->pfRecordAtSlot(2)->LayerRef, "100");
  EXPECT_NE(set->TPFamily(1), set->TPFamily(2));  // 75 and 100 mil probes

  auto mech = board->DrillCollection()->Item("MEDK|");
  ASSERT_TRUE(mech);
  EXPECT_EQ(mech->Name(), "Mech");
  EXPECT_EQ(mech->HoleType(), qsb::qviGCHoleType::qvHTMechanical);
  ASSERT_EQ(mech->Points().size(), 2u);
  EXPECT_FLOAT_EQ(mech->DrillX(2), 3.5f);
  EXPECT_FLOAT_EQ(mech->DrillDiameter(2), 0.125f);
  auto tooling = gencad::pfGetToolingDrill(board.get());
  ASSERT_TRUE(tooling);
  EXPECT_EQ(tooling->Name(), "Tooling");
  ASSERT_EQ(tooling->Points().size(), 1u);
  EXPECT_FLOAT_EQ(tooling->DrillY(1), 0.2f);
  // A second section adds to the same tables.
  gsDRInitErrors();
  Read("$MECH\nHOLE 1 1 0.1\nFHOLE 2 2 0.1\n$ENDMECH\n");
  EXPECT_EQ(mech->Points().size(), 3u);
  EXPECT_EQ(tooling->Points().size(), 2u);
}

TEST_F(GenCadReaderTest, TestPinPlaceAndLayerWords) {
  struct Case {
    const char* line;
    const char* name;
    float x, y;
    const char* layer;
  };
  const Case cases[] = {
      {"TESTPIN TP1 1.0 2.0 GND 0 0 75 BOTTOM", "TP1", 1.0f, 2.0f, "BOTTOM"},
      {"TESTPIN TP2 1.0 2.0 GND 0 0 75", "TP2", 1.0f, 2.0f, "75"},
      {"TESTPIN -32767 1.0 2.0 GND 0 0 75 TOP", "-32767", 0.0f, 0.0f, "TOP"},
      {"TESTPIN TP4 -32767 -32767 GND 0 0 100 TOP", "TP4", 0.0f, 0.0f, "TOP"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    board->Fixtures()->Remove("MFK|");
    ASSERT_TRUE(Read(std::string("$TESTPINS\n") + c.line + "\n$ENDTESTPINS\n"));
    auto set = board->Fixtures()->Item("MFK|");
    ASSERT_TRUE(set);
    ASSERT_EQ(set->TPCount(), 1);
    EXPECT_EQ(set->TPName(1), c.name);
    EXPECT_FLOAT_EQ(set->TPX(1), c.x);
    EXPECT_FLOAT_EQ(set->TPY(1), c.y);
    EXPECT_EQ(set->pfRecordAtSlot(1)->LayerRef, c.layer);
  }
}

// The same board in thousandths of an inch ("UNITS USER 1000") reads to the same inches.
TEST_F(GenCadReaderTest, UserUnitsGiveTheSameBoardInInches) {
  const std::string text =
      "$HEADER\nUNITS USER 1000\n$ENDHEADER\n"
      "$TESTPINS\nTESTPIN TP1 1000 2000 GND 0 0 75 BOTTOM\n$ENDTESTPINS\n"
      "$MECH\nHOLE 3500 500 125\nFHOLE 200 200 100\n$ENDMECH\n";
  ASSERT_TRUE(Read(text));
  EXPECT_FLOAT_EQ(product->Header().ConversionFactor(), 0.001f);
  auto mech = board->DrillCollection()->Item("MEDK|");
  ASSERT_TRUE(mech);
  EXPECT_FLOAT_EQ(mech->DrillX(1), 3.5f);
  EXPECT_FLOAT_EQ(mech->DrillY(1), 0.5f);
  EXPECT_FLOAT_EQ(mech->DrillDiameter(1), 0.125f);
  EXPECT_EQ(gencad::pfDefaultDrillDiam(&product->Header()), "8");
}

TEST_F(GenCadReaderTest, UnitWords) {
  struct Case {
    const char* line;
    float factor;
  };
  const Case cases[] = {{"UNITS INCH", 1.0f},
                        {"units mm", 0.03937008f},
                        {"UNITS MM100", 0.0003937008f},
                        {"UNITS THOU", 0.001f},
                        {"UNITS USERMM 100", 0.0003937008f},
                        {"UNITS USERUM 7", 0.00003937008f},
                        {"UNITS FURLONG", 1.0f},
                        {"UNITS THOU10", 0.0001f},
                        // A grid beyond a float is no number: the grid of 1.
                        {"UNITS USER 1e39", 1.0f},
                        {"UNITS USERMM -1e39", 0.03937008f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    product->Header().Units("THOU");
    ASSERT_TRUE(Read(std::string("$header\n") + c.line + "\n$endheader\n$PADS\n$ENDPADS\n"));
    EXPECT_NEAR(product->Header().ConversionFactor(), c.factor, c.factor * 1e-6);
  }
  EXPECT_EQ(gencad::GetUnits("USER"), "USERINCH");
  EXPECT_EQ(gencad::GetUnits("MM100"), "USERMM");
  EXPECT_EQ(gencad::GetUnits("feet"), "");
}

TEST_F(GenCadReaderTest, OneWordsObjectSplitLineAfterLineHoldsOnlyTheLastLinesWords) {
  gencad::Words w;
  w.Split("COMPONENT \"U 1\" one two three four five");
  ASSERT_EQ(w.Count(), 7);
  EXPECT_EQ(w.Param(1), "U 1");
  w.Split("place 1.5 2.5");
  ASSERT_EQ(w.Count(), 3);
  EXPECT_TRUE(w.Is(0, "PLACE"));
  EXPECT_EQ(w.At(2), "2.5");
  // The earlier line's words past the count are gone for the caller.
  EXPECT_EQ(w.Param(3), "");
  EXPECT_THROW(w.At(3), platform::Error);
  w.Split("   ");
  EXPECT_EQ(w.Count(), 0);
  EXPECT_EQ(w.Param(0), "");
  EXPECT_FALSE(w.Is(0, "PLACE"));
}

TEST_F(GenCadReaderTest, WordTextsOfALineStayWhereTheyAreWhileTheLineIsRead) {
  // The texts are made when asked for: the first one asked for keeps its place and its text
  // while the others of the line are made, and a word asked for after the next split is that
  // line's word, not the text made for the line before.
  gencad::Words w;
  const std::string first = "LINE 1.5 2.5 3.5 4.5 \"quoted word\"";
  w.Split(first);
  const std::string& keyword = w.At(0);
  const std::string* where = &keyword;
  for (int32_t i = 1; i <= 5; ++i) (void)w.At(i);
  EXPECT_EQ(&w.At(0), where);
  EXPECT_EQ(keyword, "LINE");
  EXPECT_EQ(w.At(5), "quoted word");
  EXPECT_EQ(w.View(1), "1.5");
  EXPECT_EQ(w.View(1).data(), first.data() + 5);  // a piece of the line itself
  const std::string second = "VIA V1 7 8";
  w.Split(second);
  EXPECT_EQ(w.At(1), "V1");
  EXPECT_EQ(w.Param(3), "8");
  EXPECT_EQ(w.View(4), "");
  EXPECT_TRUE(w.Is(0, "via"));
}

TEST_F(GenCadReaderTest, SectionsSpanningBlocksAndMissingSections) {
  // Blocks of a few characters: every section runs over several blocks.
  ASSERT_TRUE(Read(HandmadeText(), 7));
  EXPECT_EQ(Errors(), std::vector<std::string>{});
  ASSERT_TRUE(board->Fixtures()->Item("MFK|"));
  EXPECT_EQ(board->Fixtures()->Item("MFK|")->TPCount(), 2);
  EXPECT_EQ(board->DrillCollection()->Item("MEDK|")->Points().size(), 2u);

  gsDRInitErrors();
  Read(Replaced(Replaced(HandmadeText(), "$ROUTES", "$XROUTES"), "$DEVICES", "$XDEVICES"));
  EXPECT_EQ(Errors(), (std::vector<std::string>{"WARNING: No Routes Section Found|Routes|",
                                                "WARNING: No Devices Section Found|Devices|"}));
}

// Many writers leave the section end lines out: the next section's start ends a section, and the
// board is the one the complete file gives, with no entry (the last section ends with the file).
TEST_F(GenCadReaderTest, SectionsWithoutTheirEndLinesReadAsTheCompleteFile) {
  auto summary = [this] {
    std::string out;
    for (const auto& part : *board->Parts()) {
      out += part->Name() + " " + std::to_string(part->XCenter()) + " " + std::to_string(part->YCenter()) + ":";
      for (int32_t i = 1; i <= part->PinCount(); ++i) out += " " + part->PinName(i) + "=" + std::to_string(part->PinNetID(i));
      out += "\n";
    }
    for (const auto& net : *board->Nets()) out += net->Name(0) + " " + std::to_string(net->ID()) + "\n";
    out += "layers " + std::to_string(board->Layers()->Count()) + ", drills " +
           std::to_string(board->DrillCollection()->Count()) + ", test pins " +
           std::to_string(board->Fixtures()->Item("MFK|") ? board->Fixtures()->Item("MFK|")->TPCount() : -1);
    return out;
  };
  ASSERT_TRUE(Read(HandmadeText()));
  ASSERT_EQ(Errors(), std::vector<std::string>{});
  const std::string complete = summary();
  ASSERT_NE(complete.find("U1 "), std::string::npos);
  std::string noEnds;
  const std::string text = HandmadeText();
  for (size_t start = 0; start < text.size();) {
    size_t end = text.find('\n', start);
    end = end == std::string::npos ? text.size() : end + 1;
    if (text.compare(start, 4, "$END") != 0) noEnds += text.substr(start, end - start);
    start = end;
  }
  ASSERT_EQ(noEnds.find("$END"), std::string::npos);
  for (const int32_t chunk : {7, 5000}) {  // a section start at the top of a block, and inside one
    SCOPED_TRACE(chunk);
    board = product->CircuitBoards().Add("E" + std::to_string(chunk));
    ImportContext().gCircuitBoard = board;
    gsDRInitErrors();
    ASSERT_TRUE(Read(noEnds, chunk));
    EXPECT_EQ(summary(), complete);
    EXPECT_EQ(Errors(), std::vector<std::string>{});
  }
}

TEST_F(GenCadReaderTest, BrokenFilesGiveEntriesNeverACrash) {
  // A short test pin line: the probe size and the test point fail, nothing is added.
  Read(
      "$TESTPINS\nTESTPIN TP1 1 2\n$ENDTESTPINS\n$MECH\nHOLE 1\n$ENDMECH\n$BOARD\nLINE 0 0 1\nARTWORK "
      "A\n$ENDBOARD\n"
      "$LAYERS\nLAYER\n$ENDLAYERS\n");
  const std::vector<std::string> errors = Errors();
  const std::vector<std::string> expected = {"Syntax Error|Test Pins|TESTPIN TP1 1 2",
                                             "Syntax Error|Test Pins|TESTPIN TP1 1 2",
                                             "Syntax Error|Mech|HOLE 1",
                                             "Syntax Error|Board|LINE 0 0 1",
                                             "Syntax Error|Board|ARTWORK A",
                                             "Syntax Error|Layers|LAYER"};
  ASSERT_GE(errors.size(), expected.size());
  EXPECT_EQ(std::vector<std::string>(errors.begin(), errors.begin() + static_cast<long>(expected.size())),
            expected);
  EXPECT_EQ(board->Fixtures()->Item("MFK|")->TPCount(), 0);

  // Cut inside a section: what was read stays, and one entry says where the file stopped.
  gsDRInitErrors();
  const std::string text = HandmadeText();
  ASSERT_TRUE(Read(text.substr(0, text.find("FHOLE"))));
  EXPECT_EQ(board->DrillCollection()->Item("MEDK|")->Points().size(), 2u);  // the holes before the cut
  EXPECT_EQ(Errors(), std::vector<std::string>{"WARNING: The file ends inside its MECH section (no $ENDMECH line): "
                                               "the board holds what was read up to there|MECH|"});

  // Binary bytes: read through without a crash.
  gsDRInitErrors();
  std::string binary;
  for (int i = 0; i < 4096; ++i) binary += static_cast<char>((i * 7919) % 256);
  EXPECT_TRUE(Read("$BOARD\n" + binary + "\n$ENDBOARD\n$MECH\n" + binary));
}

TEST_F(GenCadReaderTest, ImportRunReadsGenCadFiles) {
  auto reader = root->CADReaders().Item("gcad");
  reader->SetFilePath(1, Write("run.cad", HandmadeText()));
  ASSERT_TRUE(reader->Run());
  EXPECT_EQ(reader->ErrorCount(), 0);
  std::shared_ptr<qsb::CircuitBoard> imported;
  for (const auto& b : product->CircuitBoards())
    if (b->Name() == "run") imported = b;
  ASSERT_TRUE(imported);
  EXPECT_TRUE(imported->Layers()->Item("INNER1"));
  // Drilled pads lie on the copper layers, never on the artwork's drawing layers: the silkscreen
  // holds only the pad its pad stack puts there.
  ASSERT_TRUE(imported->Layers()->Item("ASSEMBLY"));
  EXPECT_EQ(imported->Layers()->Item("ASSEMBLY")->PadCount(), 0);
  ASSERT_TRUE(imported->Layers()->Item("SILKSCREEN_TOP"));
  EXPECT_EQ(imported->Layers()->Item("SILKSCREEN_TOP")->PadCount(), 1);
  EXPECT_GT(imported->Layers()->Item("INNER1")->PadCount(), 0);
  EXPECT_EQ(imported->CADSource(qsb::qviCADSourceProperty::qvCSPAuthor), "Quorvex test board");
}

}  // namespace
}  // namespace qdr::test

namespace qdr::test {
namespace {

TEST_F(GenCadReaderTest, DevicesWithTypesPinsAndValues) {
  ASSERT_TRUE(Read(HandmadeText()));
  auto& devices = product->Devices();
  auto u1 = devices.Item("DEV_U1");
  ASSERT_TRUE(u1);
  EXPECT_EQ(u1->DeviceType(), "LOGIC");
  EXPECT_EQ(u1->EnterprisePartID(1), "74HC00");
  ASSERT_EQ(u1->PinCount(), 1);
  EXPECT_EQ(u1->PinName(1), "1");
  auto q1 = devices.Item("DEV_Q1");
  ASSERT_TRUE(q1);
  EXPECT_EQ(q1->DeviceType(), "NPN");
  EXPECT_EQ(q1->Description(), "NPN small signal");

  gsDRInitErrors();
  Read(
      "$DEVICES\n"
      "DEVICE D1\nTYPE GENCAP\nDESC Resistor\nPACKAGE 0603\nVALUE 10nF\nTOL 5\n"
      "DEVICE XGENRESY\nPINFUNCTION 3 ANODE\nPINDESC A1 x\nPINDESC a1 Cathode\nPINFUNCTION 0 GATE\n"
      "DEVICE BIG\nPINFUNCTION 2000000000 ANODE\nPINFUNCTION -4 ANODE\nPACKAGE SOT23\n"
      "DEVICE\nPART lost\n"
      "DEVICE WHOLE\nPINFUNCTION 2 ANODE\nPINDESC 1.0 Cathode\nATTRIBUTE X COMP_PACKAGE \"SO-8\" COMP_VALUE\n"
      "$ENDDEVICES\n");
  auto d1 = devices.Item("D1");
  ASSERT_TRUE(d1);
  EXPECT_EQ(d1->DeviceType(), "CAP");
  EXPECT_EQ(d1->Description(), "Resistor, 0603");
  ASSERT_GE(d1->ValueCount(), 1);
  auto x = devices.Item("XGENRESY");
  ASSERT_TRUE(x);
  EXPECT_EQ(x->DeviceType(), "RES");
  EXPECT_EQ(x->LookUpPin("0"), 0);   // a pin numbered 0 gives no pin
  EXPECT_GT(x->LookUpPin("a1"), 0);  // A1 and a1 are one pin, named as last written
  // Pin 3 reads ANODE, A1 its later description Cathode: different functions.
  EXPECT_NE(x->PinFunction(x->LookUpPin("3")), x->PinFunction(x->LookUpPin("a1")));
  auto big = devices.Item("BIG");
  ASSERT_TRUE(big);
  EXPECT_EQ(big->PinCount(), 1);  // the huge number is a pin name, not a table size
  EXPECT_EQ(big->PinName(1), "2000000000");
  EXPECT_EQ(big->Description(), "Package: SOT23");
  // A pin number written with decimals is the entry of its whole value.
  auto whole = devices.Item("WHOLE");
  ASSERT_TRUE(whole);
  ASSERT_EQ(whole->PinCount(), 2);
  EXPECT_EQ(whole->PinName(1), "1.0");
  EXPECT_EQ(whole->PinName(2), "2");
  // An attribute word whose value word is missing is a failing step; the others are read.
  EXPECT_EQ(whole->Description(), "Package: SO-8");
  const auto all = Errors();
  EXPECT_NE(std::find(all.begin(), all.end(), "Syntax Error|Devices|ATTRIBUTE X COMP_PACKAGE \"SO-8\" COMP_VALUE"),
            all.end());
  const auto errors = Errors();
  ASSERT_GE(errors.size(), 2u);
  EXPECT_EQ(
      std::vector<std::string>(errors.begin(), errors.begin() + 2),
      (std::vector<std::string>{"Syntax Error|Devices|PINFUNCTION -4 ANODE", "Syntax Error|Devices|DEVICE"}));
}

TEST_F(GenCadReaderTest, DevicePinTableGrowsOnlyToSmallNumbers) {
  std::vector<gencad::DevicePinRecord> pins;
  EXPECT_EQ(gencad::pfGetDevicePinIndex("3", pins), 3);
  EXPECT_EQ(pins.size(), 4u);
  EXPECT_EQ(gencad::pfGetDevicePinIndex("B2", pins), 4);
  EXPECT_EQ(gencad::pfGetDevicePinIndex("b2", pins), 4);
  EXPECT_EQ(gencad::pfGetDevicePinIndex("2000000000", pins), 5);
  EXPECT_EQ(pins.size(), 6u);
  EXPECT_THROW(gencad::pfGetDevicePinIndex("-1", pins), platform::Error);
}

}  // namespace
}  // namespace qdr::test

namespace qdr::test {
namespace {

// Broken copies of the hand-written file through the import run: their exact entries, and the
// same entries as lines of the log beside the file.
TEST_F(GenCadReaderTest, BrokenCopiesGiveTheirEntriesAndLogLines) {
  const std::string text = HandmadeText();
  std::string binary;
  for (int i = 0; i < 3000; ++i) {
    const int b = (i * 7919) % 160;
    binary += static_cast<char>(b < 32 ? b : b + 96);  // control bytes and bytes above 127 only
  }
  struct Case {
    const char* name;
    std::string text;
    std::vector<std::string> entries;
  };
  const Case cases[] = {
      {"short PIN line",
       Replaced(text, "PIN 4 STK1 0 0.1 TOP 0 0", "PIN 4 STK1 0 0.1"),
       {"Syntax Error|Shapes|PIN 4 STK1 0 0.1"}},
      {"missing section",
       Replaced(text, "$SIGNALS", "$XSIGNALS"),
       {"WARNING: No Signals Section Found|Signals|"}},
      {"unclosed pad outline",
       Replaced(text, "LINE 0.01 0.01 -0.01 0.01\n", ""),
       {"Syntax Error: PolyGon Not Closed Bofore Line 35, PAD VIA20 ROUND 0.012|Pads|PAD VIA20 ROUND 0.012"}},
      {"cut inside a section",
       text.substr(0, text.find("SHAPE SOT")),
       {"WARNING: The file ends inside its SHAPES section (no $ENDSHAPES line): the board holds what was read up "
        "to there|SHAPES|",
        "WARNING: No Components Section Found|Components|", "WARNING: No Routes Section Found|Routes|",
        "WARNING: No Signals Section Found|Signals|", "WARNING: No Devices Section Found|Devices|"}},
      {"binary bytes",
       Replaced(Replaced(text, "INSERT TH\n", binary + "\n"), "$ENDPADS", binary + "\n$ENDPADS"),
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto reader = root->CADReaders().Item("gcad");
    const std::string path = Write(std::string(c.name) + ".cad", c.text);
    reader->SetFilePath(1, path);
    ASSERT_TRUE(reader->Run());
    std::vector<std::string> entries, logLines;
    for (int32_t i = 0; i < reader->ErrorCount(); ++i) {
      entries.push_back(reader->ErrorName(i) + "|" + reader->ErrorSection(i) + "|" + reader->ErrorLine(i));
      logLines.push_back(reader->ErrorName(i) + "\tSection: " + reader->ErrorSection(i) +
                         "\tLine: " + reader->ErrorLine(i));
    }
    EXPECT_EQ(entries, c.entries);
    const std::string logPath = path.substr(0, path.size() - 4) + ".log";
    if (c.entries.empty()) continue;
    std::string log = ReadAll(logPath);
    std::vector<std::string> read;
    for (size_t start = 0; start < log.size();) {
      size_t end = log.find('\n', start);
      if (end == std::string::npos) end = log.size();
      std::string line = log.substr(start, end - start);
      if (!line.empty() && line.back() == '\r') line.pop_back();
      read.push_back(line);
      start = end + 1;
    }
    EXPECT_EQ(read, logLines);
  }
}

}  // namespace
}  // namespace qdr::test
