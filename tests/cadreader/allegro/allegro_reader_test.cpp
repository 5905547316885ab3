// The Allegro readers on files written by hand from the extract format: the board, pad, routes
// and schematic reference files of the set, the single file's sections, and damaged copies.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "boardlib/fixtures/fixtures.h"
#include "boardlib/gencam/primitives.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/product_header.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "cadreader/core/cad_reader.h"
#include "cadreader/core/data_reader.h"
#include "cadreader/core/layer_sets.h"
#include "tests/cadreader/allegro/allegro_fixture.h"

namespace qdr::test {
namespace {

using AllegroReaderTest = AllegroTest;

std::string LayerText(const qsb::Layer& l) {
  return l.Name() + ":" + std::to_string(static_cast<int>(l.Surface())) + ":" +
         std::to_string(static_cast<int>(l.LayerType())) + ":" + l.LayerSwap();
}

TEST_F(AllegroReaderTest, BoardFileMakesLayersMaskLayersSwapsAndUnits) {
  EXPECT_TRUE(
      BoardFile("J!C:/inches/board.brd!date!millimeter!\n"
                "A!LAYER_SORT!LAYER_SUBCLASS!LAYER_ARTWORK!LAYER_USE!LAYER_CONDUCTOR!\n"
                "S!1!TOP!POSITIVE!!YES!\n"
                "\n"
                "S!2!L2_GND!POSITIVE!EMBEDDED_PLANE!YES!\n"
                "S!3!bottom!POSITIVE!!COPPER!\n"
                "S!4!~TSM!!!NO!\n"
                "S!5!!!!NO!\n"
                "S!6!SILKSCREEN_TOP!!!AIR!\n"));
  auto layers = board->Layers();
  std::vector<std::string> got;
  for (const auto& l : *layers) got.push_back(LayerText(*l));
  std::sort(got.begin(), got.end());
  // ~TSM came from the file; the other three mask layers are added, and top and bottom pair up.
  EXPECT_EQ(
      got, (std::vector<std::string>{"L2_GND:5:0:", "SILKSCREEN_TOP:5:4:", "TOP:1:0:bottom", "bottom:2:0:TOP",
                                     "~BPM:2:6:~TPM", "~BSM:2:5:~TSM", "~TPM:1:6:~BPM", "~TSM:1:5:~BSM"}));
  EXPECT_FLOAT_EQ(product->Header().ConversionFactor(), 0.03937008f);
  EXPECT_TRUE(Warnings().empty());
}

TEST_F(AllegroReaderTest, BoardFileLayersAreTheModelsAndItsUnitsWholeWords) {
  EXPECT_TRUE(
      BoardFile("J!board!mm!\n"
                "A!LAYER_SORT!LAYER_SUBCLASS!LAYER_USE!LAYER_CONDUCTOR!\n"
                "S!1!TOP!!YES!\nS!2!~TSM!!NO!\nS!3!TSM2!!NO!\n"));
  // A second name for the top solder mask is an alias of the first, not a second mask layer.
  auto layers = board->Layers();
  EXPECT_FALSE(layers->Item("TSM2"));
  EXPECT_EQ(layers->pfLookUpLayer("TSM2"), layers->Item("~TSM"));
  EXPECT_EQ(layers->Count(), 5);  // TOP, ~TSM and the three mask layers added
  // "mm" is no units word of a job line: the units stay inches.
  EXPECT_FLOAT_EQ(product->Header().ConversionFactor(), 1.0f);
}

TEST_F(AllegroReaderTest, EmptyBoardFileGivesTheMaskLayersAndAWarning) {
  EXPECT_FALSE(BoardFile(""));
  auto layers = board->Layers();
  ASSERT_EQ(layers->Count(), 4);
  EXPECT_EQ(LayerText(*layers->Item("~TSM")), "~TSM:1:5:~BSM");
  EXPECT_EQ(LayerText(*layers->Item("~TPM")), "~TPM:1:6:~BPM");
  ASSERT_EQ(Warnings().size(), 1u);
  EXPECT_NE(Warnings()[0].find("b.txt"), std::string::npos);
}

const char* const kLayerFile =
    "A!LAYER_SORT!LAYER_SUBCLASS!LAYER_USE!LAYER_CONDUCTOR!\n"
    "S!1!TOP!!YES!\nS!2!L2!!YES!\nS!3!L3!!YES!\nS!4!BOTTOM!!YES!\n";

TEST_F(AllegroReaderTest, PadsFileBuildsPadStacksHolesAndLayerSets) {
  BoardFile(kLayerFile);
  EXPECT_TRUE(PadsFile(
      "A!PAD_NAME!REC_NUMBER!LAYER!FIXFLAG!VIAFLAG!PADSHAPE1!PADWIDTH!PADHGHT!PADXOFF!PADYOFF!PADSHAPENAME!\n"
      "S!PTH60!1!TOP!o!!CIRCLE!0.06!0.06!0!0!!\n"
      "S!PTH60!2!L2!o!!CIRCLE!0.06!0.06!0!0!!\n"
      "S!PTH60!3!L3!o!!OCTAGON!0.06!0.06!0!0!!\n"
      "S!PTH60!4!BOTTOM!o!!SQUARE!0.06!0.06!0!0!!\n"
      "S!PTH60!5!~DRILL!o!!0.035!0!0!0!0!!\n"
      "S!BLIND!1!TOP!!v!CIRCLE!0.02!0.02!0!0!!\n"
      "S!!2!L2!!v!CIRCLE!0.02!0.02!0!0!!\n"
      "S!BLIND!3!~DRILL!!v!CIRCLE!0.01!0!0!0!!\n"
      "S!SMD!1!TOP!o!v!RECTANGLE!0.02!0.04!0!0!!\n"
      "S!smd!2!~TSM!o!v!RECTANGLE!0.02!0.04!0!0!!\n"
      "S!SMD!3!~DRILL!o!v!0!0!0!0!0!!\n"
      "S!NODRILL!1!L3!o!!CIRCLE!0.02!0.02!0!0!!\n"
      "S!NEXT!1!TOP!f!!CIRCLE!0.05!0.05!0!0!!\n"
      "S!NEXT!2!~DRILL!f!!0.03!0!0!0!0!!\n"
      "S!DIA!1!TOP!o!!SHAPE!0.05!0.04!0.01!0!D12!\n"
      "S!DIA!2!BOTTOM!o!!SHAPE!0.05!0.04!0.01!0!X12!\n"
      "S!DIA!3!L2!o!!BLOB!0.05!0.04!0!0!!\n"
      "S!DIA!4!L3!o!!!0.05!0.04!0!0!!\n"
      "S!P1!1!TOP!o!!CIRCLE!0.01!0.01!0!0!!\n"
      "S!P2!1!TOP!o!!CIRCLE!0.02!0.02!0!0!!\n"
      "S!P1!1!BOTTOM!o!!CIRCLE!0.03!0.03!0!0!!\n"
      "S!NPT130!1!TOP!o!!CIRCLE!0.13!0.13!0!0!!\n"
      "S!NPT130!2!BOTTOM!o!!CIRCLE!0.13!0.13!0!0!!\n"
      "S!NPT130!3!~DRILL!o!!0.13!0.1!0.1!0!0!!\n"));
  EXPECT_EQ(Entries("PTH60"),
            (std::vector<std::string>{"PAD TOP CIRCLE0.06", "PAD L2 CIRCLE0.06", "PAD L3 OCTAGON0.06",
                                      "PAD BOTTOM SQUARE0.06", "HOLE HDPTH60"}));
  // Plated: an outer copper pad wider than the drill; top to bottom gives no layer set.
  EXPECT_EQ(Hole("HDPTH60"), "2|HD0.035|");
  EXPECT_TRUE(product->Primitives().Item("HD0.035"));
  // A blind via: its layers as a set, named after the pad stack, in both set stores.
  EXPECT_EQ(Entries("BLIND"),
            (std::vector<std::string>{"PAD TOP CIRCLE0.02", "PAD L2 CIRCLE0.02", "HOLE HDBLIND"}));
  EXPECT_EQ(Hole("HDBLIND"), "2|HD0.01|BLIND");
  auto set = gfFindLayerSet(board->Layers(), "BLIND");
  ASSERT_TRUE(set);
  EXPECT_EQ(set->pfLayerRefs(), (std::vector<std::string>{"TOP", "L2"}));
  // A surface pad (drill 0): pads and no hole; PAD_NAME compares without regard to case.
  EXPECT_EQ(Entries("SMD"),
            (std::vector<std::string>{"PAD TOP RECTANGLE0.02x0.04", "PAD ~TSM RECTANGLE0.02x0.04"}));
  EXPECT_TRUE(Hole("HDSMD").rfind("missing", 0) == 0);
  // A pad stack without a drill record leaves no layer to the next one's set.
  EXPECT_EQ(Hole("HDNEXT"), "2|HD0.03|NEXT");
  EXPECT_EQ(gfFindLayerSet(board->Layers(), "NEXT")->pfLayerRefs(), (std::vector<std::string>{"TOP"}));
  // "SHAPE" pads: D and two digits a diamond, another name an offset rectangle; unknown shapes none.
  EXPECT_EQ(Entries("DIA"),
            (std::vector<std::string>{"PAD TOP DMND0.05x0.04x0.01x0", "PAD BOTTOM RCD0.05x0.04x0.01x0"}));
  // A name that comes back replaces the pad stack: only the last run's pads stay.
  EXPECT_EQ(Entries("P1"), (std::vector<std::string>{"PAD BOTTOM CIRCLE0.03"}));
  // Pads no wider than the drill: not plated.
  EXPECT_EQ(Hole("HDNPT130"), "1|HD0.13|");
}

TEST_F(AllegroReaderTest, SingleFilePadsSectionReadsItsOwnFlagsAndShapes) {
  EXPECT_TRUE(Fab(
      "A!PAD_NAME!REC_NUMBER!LAYER!FIXFLAG!VIAFLAG!PADSHAPE1!PADWIDTH!PADHGHT!PADXOFF!PADYOFF!PADSHAPENAME!\n"
      "S!TOOL!1!TOP!!f!CIRCLE!0.1!0.1!0!0!!\n"
      "S!TOOL!2!DRILL!!f!CIRCLE!0.08!0!0!0!!\n"
      "S!NPTH!1!~DRILL!f!o!0.1!0!0!0!0!!\n"
      "S!DIA!1!TOP!o!v!SHAPE!0.05!0.04!0.01!0!D12!\n"));
  EXPECT_EQ(Entries("TOOL"), (std::vector<std::string>{"PAD TOP CIRCLE0.1", "HOLE HDTOOL"}));
  EXPECT_EQ(Hole("HDTOOL"), "3|HD0.08|TOOL");
  // No copper: not plated, whatever the flags say.
  EXPECT_EQ(Hole("HDNPTH"), "1|HD0.1|");
  EXPECT_EQ(Entries("DIA"), (std::vector<std::string>{"PAD TOP RCD0.05x0.04x0.01x0"}));
}

const char* const kRoutes =
    "A!NET_NAME!CLASS!REFDES!PIN_NUMBER!PIN_X!PIN_Y!PIN_ROTATION!PAD_STACK_NAME!VIA_X!VIA_Y!TEST_POINT!\n"
    "S!GND!PIN!U1!7!1.25!2.5!90!SMD!!!BOTTOM!\n"
    "S!GND!PIN!U1!8!1,25!2.6!360!SMD!!!!\n"
    "S!GND!VIA CLASS!!!!!!VIA20!3!4!!\n"
    "S!GND!VIA CLASS!!!!!!VIA20!3!4!top!\n"
    "S!GND!LINE!U1!9!1!1!0!SMD!!!!\n"
    "S!!PIN!U2!1!5!5!0!SMD!!!!\n"
    "S!!PIN!!!0.1!0.1!!MTG125!!!!\n"
    "S!!PIN!O*!1!0.2!0.2!!MTG125!!!!\n"
    "S!!PIN!REF*!1!0.3!0.3!!MTG125!!!!\n"
    "S!!PIN!MH*!1!0.4!0.4!!MTG125!!!!\n"
    "S!!PIN!MH1!1!0.5!0.5!!MTG125!!!!\n"
    "S!!PIN!U3!!0.6!0.6!!SMD!!!!\n"
    "S!!VIA CLASS!!!!!!VIA20!7!7!!\n"
    "S!!VIA CLASS!!!!!!VIA20!8!8!TOP!\n"
    "S!VCC!VIA CLASS!!!!!!VIA20!9!9!!\n";

// "top/bottom" access codes of a net's pins and vias (0 accessible, 3 preferred).
std::vector<std::string> Access(const qsb::Net& net) {
  std::vector<std::string> out;
  const auto& ws = qsb::State().gencam;
  for (const auto& e : net.pfRouteElements()) {
    if (e.Kind == 0) {
      if (const auto* r = ws.vias.At(e.TableIndex))
        out.push_back(std::to_string(r->TopAccess) + "/" + std::to_string(r->BottomAccess));
    } else if (e.Kind == 2) {
      if (const auto* r = ws.compPins.At(e.TableIndex))
        out.push_back(std::to_string(r->TopAccess) + "/" + std::to_string(r->BottomAccess));
    }
  }
  return out;
}

TEST_F(AllegroReaderTest, RoutesFileGivesNetsPinsViasHolesAndTheNoNet) {
  EXPECT_TRUE(RoutesFile(kRoutes));
  ASSERT_EQ(board->Fixtures()->Count(), 1);
  EXPECT_EQ(board->Fixtures()->Item(1)->Key(), "ICT");
  EXPECT_EQ(board->Fixtures()->Item(1)->Name(), "ICT");
  auto gnd = board->Nets()->LookUp("GND");
  auto none = board->Nets()->LookUp("$NONE$");
  ASSERT_TRUE(gnd && none);
  EXPECT_EQ(ImportContext().glvCADNoConnectNetID, none->ID());
  const std::string g = std::to_string(gnd->ID()), n = std::to_string(none->ID());
  EXPECT_EQ(PartRefs(*board->Parts()->LookUp("U1")),
            (std::vector<std::string>{"7 SMD (1.25,2.5),90 " + g, "8 SMD (1.25,2.6) " + g}));
  EXPECT_EQ(PartRefs(*board->Parts()->LookUp("U2")), (std::vector<std::string>{"1 SMD (5,5) " + n}));
  EXPECT_EQ(PartRefs(*board->Parts()->LookUp("MH1")), (std::vector<std::string>{"1 MTG125 (0.5,0.5) " + n}));
  EXPECT_TRUE(board->Parts()->LookUp("U3"));  // a pin record without a pin adds its part only
  EXPECT_FALSE(board->Parts()->LookUp("MH*"));
  EXPECT_FALSE(board->Parts()->LookUp("REF*"));
  // The same via twice is one via.
  EXPECT_EQ(NetRefs(*gnd), (std::vector<std::string>{"pin U1-7", "pin U1-8", "via VIA20 (3.0000,4.0000)"}));
  // TEST_POINT BOTTOM: preferred from the bottom; none: accessible.
  EXPECT_EQ(Access(*gnd), (std::vector<std::string>{"0/3", "0/0", "0/0"}));
  EXPECT_EQ(NetRefs(*none), (std::vector<std::string>{"pin U2-1", "pin MH1-1", "via VIA20 (8.0000,8.0000)"}));
  EXPECT_EQ(Access(*none), (std::vector<std::string>{"0/0", "0/0", "3/0"}));
  EXPECT_EQ(Holes(), (std::vector<std::string>{"MTG125 (0.1,0.1)", "MTG125 (0.2,0.2)"}));
  EXPECT_EQ(NetRefs(*board->Nets()->LookUp("VCC")), (std::vector<std::string>{"via VIA20 (9.0000,9.0000)"}));
}

TEST_F(AllegroReaderTest, RoutesNetNamesAreTakenAsWritten) {
  RoutesFile(
      "A!NET_NAME!CLASS!REFDES!PIN_NUMBER!PIN_X!PIN_Y!PAD_STACK_NAME!\n"
      "S!GND!PIN!U1!1!0!0!SMD!\nS! GND!PIN!U1!2!0!0!SMD!\nS!gnd!PIN!U1!3!0!0!SMD!\n");
  auto gnd = board->Nets()->LookUp("GND");
  auto blank = board->Nets()->LookUp(" GND");
  ASSERT_TRUE(gnd && blank);
  EXPECT_NE(gnd, blank);
  EXPECT_EQ(NetRefs(*gnd), (std::vector<std::string>{"pin U1-1", "pin U1-3"}));
  EXPECT_EQ(NetRefs(*blank), (std::vector<std::string>{"pin U1-2"}));
}

TEST_F(AllegroReaderTest, RoutesWithoutRotationColumnsPlaceWithoutRotation) {
  RoutesFile(
      "A!NET_NAME!CLASS!REFDES!PIN_NUMBER!PIN_X!PIN_Y!PAD_STACK_NAME!VIA_X!VIA_Y!\n"
      "S!A!PIN!U1!1!1!2!SMD!!!\n");
  EXPECT_EQ(PartRefs(*board->Parts()->LookUp("U1")),
            (std::vector<std::string>{"1 SMD (1,2) " + std::to_string(board->Nets()->LookUp("A")->ID())}));
}

TEST_F(AllegroReaderTest, SchematicPagesAreAddedToTheirParts) {
  board->Parts()->Add("U1")->SetPage("5");
  board->Parts()->Add("U2");
  EXPECT_TRUE(
      SchematicFile("A!REFDES!FUNC_LOGICAL_PATH!\n"
                    "S!U1!ROOT.SCH(PAGE 12):INS345.PART(CHIPS)!\n"
                    "S!U1!ROOT.SCH(3)!\n"
                    "S!U1!ROOT.SCH(SH7)!\n"
                    "S!!ROOT.SCH(12)!\n"
                    "S!U9!ROOT.SCH(4)!\n"
                    "S!!ROOT.SCH(6)!\n"
                    "S!U2!ROOT.SCH(SH7)!\n"
                    "S!U2!ROOT.SCH(PAGE 9 )!\n"
                    "S!U2!ROOT.SCH)x(8!\n"));
  EXPECT_EQ(board->Parts()->LookUp("U1")->Page(), "5,12,3");
  EXPECT_EQ(board->Parts()->LookUp("U2")->Page(), "");
}

TEST_F(AllegroReaderTest, AFileOfAnotherTableGivesAWarning) {
  EXPECT_FALSE(PadsFile(kRoutes));
  ASSERT_EQ(Warnings().size(), 1u);
  EXPECT_NE(Warnings()[0].find("p.txt"), std::string::npos);
}

const char* const kPinLocs =
    "A!SYM_NAME!SYM_MIRROR!PIN_NAME!PIN_NUMBER!PIN_X!PIN_Y!PAD_STACK_NAME!REFDES!PIN_ROTATION!TEST_POINT!\n"
    "S!SO14!YES!A!14!1.25!2.5!SMD60X20!U1!90!BOTTOM!\n"
    "S!SO14!!A!13!1,25!2.6!SMD60X20!U1!0!!\n"
    "S!SO14!NO!A!12!1.25!2.7!SMD60X20!U1!360!!\n"
    "S!SO14!YES!A!!1.25!2.8!SMD60X20!U1!0!!\n"
    "S!SO14!YES!A!!1.25!2.9!!U1!0!!\n"
    "S!!!!1!0.1!0.1!NPT130!MH*!!!\n"
    "S!!!!!0.2!0.2!FID40!!!!\n"
    "S!!!!!0.3!0.3!!!!!\n";

TEST_F(AllegroReaderTest, SingleFilePinLocationsPinsAndVias) {
  board->Fixtures()->Add("MFK|", "MFK|");
  EXPECT_TRUE(Fab(std::string(kPinLocs) + "J!board!mils!\n"
                                          "A!NET_NAME!REFDES!PIN_NUMBER!PIN_NAME!PIN_GROUND!PIN_POWER!\n"
                                          "S!!U1!14!!!!\n"
                                          "S!GND!U1!13!!!!\n"
                                          "S!GND!O*!1!!!!\n"
                                          "S!GND!R5!!!!!\n"
                                          "A!VIA_X!VIA_Y!PAD_STACK_NAME!NET_NAME!TEST_POINT!VIA_MIRROR!\n"
                                          "S!3!4!VIA13!!TOP!!\n"
                                          "S!3!4!VIA13!GND!top!!\n"
                                          "S!5,5!6!VIA13!GND!!!\n"));
  EXPECT_EQ(board->Fixtures()->Count(), 1);  // a board with a set gets no "ICT" set
  EXPECT_EQ(PartRefs(*board->Parts()->LookUp("U1")),
            (std::vector<std::string>{"14 SMD60X20 (1.25,2.5),90,MIRROR 0",
                                      "13 SMD60X20 (1.25,2.6),0,MIRROR 0", "12 SMD60X20 (1.25,2.7) 0"}));
  // A part's line without a pin is a hole; a line with neither pin nor pad stack adds nothing.
  EXPECT_EQ(Holes(),
            (std::vector<std::string>{"SMD60X20 (1.25,2.8)", "NPT130 (0.1,0.1)", "FID40 (0.2,0.2)"}));
  auto none = board->Nets()->LookUp("$NONE$");
  auto gnd = board->Nets()->LookUp("GND");
  ASSERT_TRUE(none && gnd);
  EXPECT_EQ(ImportContext().glvCADNoConnectNetID, none->ID());
  EXPECT_EQ(NetRefs(*none), (std::vector<std::string>{"pin U1-14"}));
  // The vias come after the job line: mils.
  EXPECT_EQ(NetRefs(*gnd), (std::vector<std::string>{"pin U1-13", "via VIA13 (0.0030,0.0040)",
                                                     "via VIA13 (0.0055,0.0060)"}));
  EXPECT_TRUE(board->Parts()->LookUp("R5"));
  EXPECT_FALSE(board->Parts()->LookUp("O*"));
  // Every fixed layer is there, paired.
  EXPECT_EQ(board->Layers()->Count(), 8);
  EXPECT_EQ(board->Layers()->Item("SILKSCREEN_TOP")->LayerSwap(), "SILKSCREEN_BOTTOM");
  EXPECT_FLOAT_EQ(product->Header().ConversionFactor(), 0.001f);
}

TEST_F(AllegroReaderTest, SectionTableOrderCaseAndPlaceInTheLine) {
  // A pins header that also holds the parts text is a parts section; a vias header in lower
  // case behind other text is still a vias section; two parts sections in other column orders.
  EXPECT_TRUE(
      Fab("A!REFDES!COMP_CLASS!NET_NAME!REFDES!SYM_NAME!\n"
          "S!R1!RES!!R1!R0603!\n"
          "A!UNKNOWN!TABLE!\n"
          "junk a!via_x!via_y!pad_stack_name!net_name!\n"
          "S!1!2!V1!N1!\n"
          "A!UNKNOWN!TABLE!\n"
          "S!3!4!V1!N1!\n"
          "a!refdes!comp_class!sym_rotate!sym_mirror!sym_name!\n"
          "S!C1!CAP!90!YES!C0603!\n"));
  EXPECT_EQ(board->Parts()->LookUp("R1")->PackageRef(), "R0603");
  EXPECT_EQ(board->Parts()->LookUp("C1")->PackageRef(), "C0603");
  EXPECT_EQ(NetRefs(*board->Nets()->LookUp("N1")), (std::vector<std::string>{"via V1 (1.0000,2.0000)"}));
}

TEST_F(AllegroReaderTest, FixedLayersKeepABoardsOwnTopConductor) {
  board->Layers()->Add("COMP", qsb::qviLayerTypes::qvLTConductor, "Top");
  EXPECT_TRUE(Fab(""));
  EXPECT_FALSE(board->Layers()->Item("TOP"));
  EXPECT_EQ(board->Layers()->Count(), 8);
}

TEST_F(AllegroReaderTest, ASectionGoesOnInTheNextBlock) {
  std::string text = "A!VIA_X!VIA_Y!PAD_STACK_NAME!NET_NAME!\n";
  for (int i = 0; i < 200; ++i) text += "S!" + std::to_string(i) + "!0!V1!N!\n";
  EXPECT_TRUE(Fab(text, 64));
  EXPECT_EQ(NetRefs(*board->Nets()->LookUp("N")).size(), 200u);
}

TEST_F(AllegroReaderTest, DamagedFilesEndWithoutFailure) {
  const std::string cases[] = {
      "A!REFDES!COMP_CLASS!\nS\nS!\n!!!\nS!R1",
      std::string("A!VIA_X!VIA_Y!\n\x01\x02\xff\xfe!\0!\n", 20) + "S!1!2",
      "S!U1!1!2!\nA!SYM_NAME!\nS!",
      std::string(kPinLocs).substr(0, 150),
      "A!NET_NAME!REFDES!\nS!!!!!!!!!!!!!!!!!!!!!!!!!!\nA!PAD_NAME!REC_NUMBER!LAYER!\nS!P!1!~DRILL",
  };
  for (const std::string& text : cases) {
    SCOPED_TRACE(text);
    EXPECT_TRUE(Fab(text));
  }
  EXPECT_TRUE(PadsFile("A!PAD_NAME!LAYER!PADSHAPE1!\nS!P\nS!P!TOP\nS!P!~DRILL!x"));
  EXPECT_TRUE(RoutesFile("A!NET_NAME!CLASS!REFDES!PIN_NUMBER!\nS!N!PIN\nS!N!PIN!U1!1"));
}

// A fetch of lines that fails stops the walk: False, the file closed, what the sections built
// kept, and no layer swaps.
TEST_F(AllegroReaderTest, AFailedFetchStopsTheWalkWithoutSwaps) {
  const std::string text = "A!VIA_X!VIA_Y!PAD_STACK_NAME!NET_NAME!\nS!1!2!V1!N1!\n" +
                           std::string(cFileReader::kMaxLineLength + 1, 'x') + "\n";
  EXPECT_FALSE(Fab(text));
  EXPECT_EQ(ImportContext().gFileReader->fn(), 0);
  EXPECT_EQ(NetRefs(*board->Nets()->LookUp("N1")), (std::vector<std::string>{"via V1 (1.0000,2.0000)"}));
  ASSERT_TRUE(board->Layers()->Item("TOP"));
  EXPECT_EQ(board->Layers()->Item("TOP")->LayerSwap(), "");
}

TEST_F(AllegroReaderTest, AStepThatReadsBeyondAShortLineAddsNothing) {
  BoardFile("A!LAYER_SORT!LAYER_SUBCLASS!LAYER_USE!LAYER_CONDUCTOR!\nS!1!TOP\nS!2!BOTTOM!!YES!\n");
  EXPECT_FALSE(board->Layers()->Item("TOP"));
  EXPECT_TRUE(board->Layers()->Item("BOTTOM"));
  PadsFile("A!PAD_NAME!LAYER!PADSHAPE1!PADWIDTH!PADHGHT!\nS!P!TOP!CIRCLE\nS!P!BOTTOM!CIRCLE!0.05!0.05!\n");
  EXPECT_EQ(Entries("P"), (std::vector<std::string>{"PAD BOTTOM CIRCLE0.05"}));
  // The pin and the via lines end before their TEST_POINT: no net pin, pad stack or via.
  RoutesFile(
      "A!NET_NAME!CLASS!REFDES!PIN_NUMBER!PIN_X!PIN_Y!PAD_STACK_NAME!VIA_X!VIA_Y!TEST_POINT!\n"
      "S!N!PIN!U1!1\nS!N!VIA CLASS!!!!!V1\nS!N!PIN!U1!2!1!1!SMD!!!!\n");
  auto net = board->Nets()->LookUp("N");
  ASSERT_TRUE(net);
  EXPECT_EQ(NetRefs(*net), (std::vector<std::string>{"pin U1-2"}));
  EXPECT_EQ(PartRefs(*board->Parts()->LookUp("U1")),
            (std::vector<std::string>{"2 SMD (1,1) " + std::to_string(net->ID())}));
}

TEST_F(AllegroReaderTest, UnopenedFilesOfTheSetGiveAnErrorAndFalse) {
  auto reader = root->CADReaders().Item("ca");
  reader->SetFilePath(1, Write("brd.txt", kLayerFile));
  const std::string missing = (dir / "missing.txt").string();
  reader->SetFilePath(2, missing);
  EXPECT_FALSE(reader->Run());
  ASSERT_GE(reader->ErrorCount(), 1);
  EXPECT_EQ(reader->ErrorName(0), "Error Loading File: " + missing);
  ASSERT_GE(product->CircuitBoards().Count(), 2);  // the fixture's board and the import's
}

}  // namespace
}  // namespace qdr::test
