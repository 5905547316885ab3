// The 3070 board_xy file reader: units and scale, outline, tooling, node pads, device pins and
// outlines, keepouts, placements, and the warnings of statements it cannot read.
#include "cadreader/cv3070/cv3070_reader.h"

#include <gtest/gtest.h>

#include "boardlib/devices/net_test.h"
#include "boardlib/enums/shapes.h"
#include "boardlib/fixtures/keepout.h"
#include "boardlib/layers/drill.h"
#include "boardlib/layers/drill_collection.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "boardlib/shapes/gcpolygon.h"
#include "tests/cadreader/board_refs.h"
#include "tests/cadreader/reader_fixture.h"

namespace qdr::test {
namespace {

class CV3070XYTest : public BoardReaderTest {
 protected:
  void SetUp() override {
    BoardReaderTest::SetUp();
    DR3070Board only;
    only.Name = "B";
    ImportContext().boards3070 = {only};
  }
  void LoadXY(const std::string& text, bool panel = false, int32_t entry = 1,
              std::shared_ptr<qsb::CircuitBoard> target = nullptr) {
    OpenText("board_xy", text);
    ImportContext().gFileReader->SetfbvNoProgress(true);
    if (!target) target = board;
    EXPECT_FALSE(cv3070::LoadBoardXY(1, target, entry, panel));
  }
  std::vector<std::string> Warnings() {
    std::vector<std::string> out;
    const DRImportContext& c = ImportContext();
    for (int32_t i = 0; i < c.glvWarningCount; ++i)
      out.push_back(c.gWarnings[static_cast<size_t>(i)].Name + "|" +
                    c.gWarnings[static_cast<size_t>(i)].Section + "|" +
                    c.gWarnings[static_cast<size_t>(i)].Line);
    return out;
  }
  static std::vector<std::string> Vertices(const qsb::GCPolyGon& polygon) {
    std::vector<std::string> out;
    for (int32_t i = 1; i <= polygon.VertexCount(); ++i) {
      char textOf[80];
      std::snprintf(textOf, sizeof textOf, "%d %.4f %.4f", static_cast<int>(polygon.VertexType(i)),
                    polygon.VertexLoc(qsb::qviAxes::qvXAxis, i), polygon.VertexLoc(qsb::qviAxes::qvYAxis, i));
      out.push_back(textOf);
    }
    return out;
  }
};

TEST_F(CV3070XYTest, UnitsAndScaleDoNotCompound) {
  struct Case {
    const char* statements;
    float scale;
  };
  const Case cases[] = {
      {"", 1},
      {"UNITS MILS;\n", 0.001f},
      {"UNITS MILS;\nUNITS MILS;\n", 0.001f},  // named twice: still one mil
      {"UNITS MILS;\nSCALE 2;\n", 0.002f},
      {"SCALE 2;\nUNITS MILS;\n", 0.002f},
      {"UNITS MILS;\nSCALE 0;\nSCALE -1;\n", 0.001f},
      {"UNITS MILS;\nSCALE 500m;\n", 0.0005f},
      {"units mm;\n", 0.03937008f},
      {"UNITS cm;\nSCALE x;\n", 0.39370078f},
      {"UNITS Inches;\nSCALE 2,5;\n", 2.5f},
  };
  for (const Case& k : cases) {
    LoadXY(std::string(k.statements) + "OUTLINE\n  1, 0\n  2, 0;\n");
    EXPECT_FLOAT_EQ(ImportContext().scale3070, k.scale) << k.statements;
    EXPECT_FLOAT_EQ(cv3070::pfGetScaledXValue("1000"), 1000 * k.scale) << k.statements;
  }
  EXPECT_TRUE(Warnings().empty());
}

TEST_F(CV3070XYTest, EverySectionOfTheFile) {
  auto& nets = *board->Nets();
  for (const char* name : {"GND", "VCC", "SIG 1"}) nets.Add(name);
  const std::string text =
      "! DEMO board_xy\n"
      "UNITS MILS;\n"
      "SCALE 2;\n"
      "PLACEMENT 100, 200 90;\n"
      "OUTLINE\n"
      "  0, 0\n"
      "  5000, 0\n"
      "  5000, 3000\n"
      "  0, 3000;\n"
      "TOOLING\n"
      "  62 100, 100;\n"
      "NODE GND\n"
      "ALTERNATES\n"
      "  100, 200;\n"
      "  150, 250 TOP MANDATORY;\n"
      "  175, 275 BOTH NO_PROBE;\n"
      "NODE VCC Critical\n"
      "ALTERNATES\n"
      "  400, 500 PREFERRED TOP;\n"
      "node \"SIG 1\" Long;\n"
      "NODEX NOPE No_Probe\n"  // a header too: the word begins the line
      "ALTERNATES\n"
      "  1, 1;\n"
      "OTHER\n"
      "ALTERNATES\n"
      "  1000, 1000 R1.1 TOP;\n"
      "  1100, 1000 R1.2 BOTH;\n"
      "  1200, 1000 U_TOP.1;\n"
      "  1250, 1000 U_TOP.2 NO_ACCESS TOP BOTH;\n"
      "DEVICES\n"
      "  R1 top\n"
      "  900, 900\n"
      "  1300, 1100;\n"
      "  U_TOP bottom\n"
      "  0, 0\n"
      "  10, 0\n"
      "  10, 10;\n"
      "  C7 bottom;\n"
      "  K_KEEPOUT1 top\n"  // a device, not a keepout
      "  0, 0\n"
      "  20, 20;\n"
      "KEEPOUT TOP\n"
      "  0 0\n"
      "  100, 0\n"
      "  100 100;\n"
      "Keepout\n"
      "  200 200\n"
      "  300 200\n"
      "  200 200;\n";
  LoadXY(text);
  EXPECT_TRUE(Warnings().empty());
  DRImportContext& c = ImportContext();
  EXPECT_FLOAT_EQ(c.placementX3070, 0.2f);
  EXPECT_FLOAT_EQ(c.placementY3070, 0.4f);
  EXPECT_FLOAT_EQ(c.placementRotation3070, 90);
  // Beginning with the word, it places the whole set of boards, not the board's own entry.
  EXPECT_FLOAT_EQ(c.boards3070[0].XOffset, 0);
  EXPECT_FLOAT_EQ(c.boards3070[0].YOffset, 0);
  EXPECT_FLOAT_EQ(c.boards3070[0].Rotation, 0);
  EXPECT_FLOAT_EQ(c.boards3070[0].MinX, 0);
  EXPECT_FLOAT_EQ(c.boards3070[0].MinY, 0);

  // Outline: the polygon closed back to its first point, and its traces on the outline layer.
  auto outline = board->pfOutlinePolygon();
  ASSERT_TRUE(outline);
  // Closed: the element back to the first point is not counted as a vertex of its own.
  EXPECT_EQ(Vertices(*outline), (std::vector<std::string>{"1 0.0000 0.0000", "2 10.0000 0.0000",
                                                          "2 10.0000 6.0000", "2 0.0000 6.0000"}));
  auto outlineLayer = board->Layers()->Item("OUTLINE");
  ASSERT_TRUE(outlineLayer);
  EXPECT_EQ(outlineLayer->TracesCount(), 4);
  for (const char* name : {"TOP", "BOTTOM", "TOPLEGEND", "BOTTOMLEGEND"})
    EXPECT_TRUE(board->Layers()->Item(name)) << name;

  auto tooling = board->DrillCollection()->Item("2");
  ASSERT_TRUE(tooling);
  EXPECT_EQ(tooling->Name(), "Tooling");
  ASSERT_EQ(tooling->DrillCount(), 1);
  EXPECT_NEAR(tooling->DrillDiameter(1), 0.124f, 1e-6);

  // Node pads by side and access; the header's third word sets one flag of the 3070 net test.
  EXPECT_EQ(NetRefs(*nets.LookUp("GND")),
            (std::vector<std::string>{"testpad T1 PadStackBottom (0.2000,0.4000)",
                                      "testpad T1 PadStackTop (0.3000,0.5000)",
                                      "via PadStackVia (0.3500,0.5500)"}));
  EXPECT_EQ(NetRefs(*nets.LookUp("VCC")),
            (std::vector<std::string>{"testpad T1 PadStackTop (0.8000,1.0000)"}));
  EXPECT_TRUE(nets.LookUp("VCC")->Tests().Item("KZ3070|")->Critical());
  EXPECT_TRUE(nets.LookUp("SIG 1")->Tests().Item("KZ3070|")->DualStage());
  EXPECT_FALSE(nets.LookUp("GND")->Tests().Item("KZ3070|"));
  EXPECT_FALSE(nets.LookUp("NOPE"));
  EXPECT_TRUE(NetRefs(*nets.LookUp("SIG 1")).empty());

  // Device pins: "TOP" and "BOTH" only as attribute words, not inside a part name.
  auto& parts = *board->Parts();
  ASSERT_TRUE(parts.Item("R1"));
  ASSERT_TRUE(parts.Item("U_TOP"));
  EXPECT_EQ(PartRefs(*parts.Item("R1")),
            (std::vector<std::string>{"1 PadStackTop (2,2) 0", "2 PadStackVia (2.2,2) 0"}));
  EXPECT_EQ(PartRefs(*parts.Item("U_TOP")),
            (std::vector<std::string>{"1 PadStackBottom (2.4,2) 0", "2 PadStackTop (2.5,2) 0"}));
  EXPECT_EQ(parts.Item("R1")->Side(), qsb::qviSides::qvTop);
  EXPECT_EQ(parts.Item("U_TOP")->Side(), qsb::qviSides::qvBottom);
  EXPECT_EQ(parts.Item("C7")->Side(), qsb::qviSides::qvBottom);
  ASSERT_TRUE(parts.Item("K_KEEPOUT1"));
  EXPECT_EQ(parts.Item("K_KEEPOUT1")->Side(), qsb::qviSides::qvTop);

  // Keepouts: keys numbered on, the side word or both sides, an end element when open.
  auto& keepouts = board->KeepOuts();
  ASSERT_EQ(keepouts.Count(), 2);
  auto first = keepouts.Item("KeepOut1");
  auto second = keepouts.Item("KeepOut2");
  ASSERT_TRUE(first && second);
  EXPECT_EQ(first->Side(), qsb::qviSides::qvTop);
  EXPECT_EQ(first->KeepOutType(), qsb::qviKeepoutType::qvKOProbes);
  EXPECT_EQ(Vertices(first->Outline()),
            (std::vector<std::string>{"1 0.0000 0.0000", "2 0.2000 0.0000", "2 0.2000 0.2000"}));
  EXPECT_TRUE(first->Outline().pfIsClosed());  // the end element closes it
  EXPECT_EQ(second->Side(), qsb::qviSides::qvBoth);
  EXPECT_EQ(second->Outline().VertexCount(), 3);
}

// Only a line whose first character is a capital K can open a keepout.
TEST_F(CV3070XYTest, ALowerCaseKeepoutLineOpensNoKeepout) {
  LoadXY("UNITS INCHES;\nkeepout top\n  0, 0\n  1, 0\n  1, 1;\n");
  EXPECT_EQ(board->KeepOuts().Count(), 0);
}

TEST_F(CV3070XYTest, StatementsItCannotReadAreWarnedAndSkippedAlone) {
  board->Nets()->Add("GND");
  const std::string text =
      "OUTLINE\n  0, 0\n  4, 0;\n"
      "TOOLING\n  0.1 2, 2;\n  0.1;\n  0.1 2 2;\n  0.1 3, 3;\n"
      "NODE GND\nALTERNATES\n  1 1;\n  2, 2;\n"
      "OTHER\n  1, 1 R1.1;\n  1 1 R1.2;\n  2, 2;\n  3, 3 R1.3;\n"
      "DEVICES\n  Xtop\n  0, 0\n  1, 1;\n  R1 top\n  0, 0\n  1, 0\n  1, 1;\n";
  LoadXY(text);
  EXPECT_EQ(Warnings(),
            (std::vector<std::string>{"Board_xy file|TOOLING|0.1;", "Board_xy file|TOOLING|0.1 2 2;",
                                      "Board_xy file|ALTERNATES|1 1;", "Board_xy file|DEVICES|1, 1;",
                                      "Board_xy file|OTHER|1 1 R1.2;", "Board_xy file|OTHER|2, 2;"}));
  EXPECT_EQ(board->DrillCollection()->Item("2")->DrillCount(), 2);
  EXPECT_EQ(NetRefs(*board->Nets()->LookUp("GND")).size(), 1u);
  // The pins after an unreadable statement are still read.
  EXPECT_EQ(PartRefs(*board->Parts()->Item("R1")),
            (std::vector<std::string>{"1 PadStackBottom (1,1) 0", "3 PadStackBottom (3,3) 0"}));
  EXPECT_FALSE(board->Parts()->Item("Xtop"));
}

TEST_F(CV3070XYTest, PanelPassesReadOnlyTheirOwnBoard) {
  auto right = product->CircuitBoards().Add("RIGHT");
  board->SetName("LEFT");
  DR3070Board left, other;
  left.Name = "LEFT", left.Instance = 1;
  other.Name = "RIGHT", other.Instance = 2;
  ImportContext().boards3070 = {left, other};
  board->Nets()->Add("NL");
  right->Nets()->Add("NR");
  const std::string text =
      "UNITS INCHES;\n"
      "BOARDS\n  1 LEFT 0 0 0;\n  2 RIGHT 10 1 90;\n  99999 HUGE 1 1;\n"
      "OUTLINE\n  -5, -5\n  -6, -6;\n"  // before any board line: no board is active
      "BOARD LEFT\n  5 PLACEMENT, 6 270;\nOUTLINE\n  1, 1\n  4, 1\n  4, 3;\nNODE NL\nALTERNATES\n  1, 1;\n"
      "END BOARD\n"
      "BOARD RIGHT\n  PLACEMENT 3, 4 180;\nOUTLINE\n  2, 2\n  3, 3;\nNODE NR\nALTERNATES\n  1.5, 1.5;\n"
      "END BOARD\n";
  LoadXY(text, true, 1, board);
  LoadXY(text, true, 2, right);
  const auto& table = ImportContext().boards3070;
  EXPECT_FLOAT_EQ(table[0].MinX, 1);
  EXPECT_FLOAT_EQ(table[0].MinY, 1);
  EXPECT_FLOAT_EQ(table[1].MinX, 2);
  // "PLACEMENT" after the statement's start places the block's own board; a statement beginning
  // with it places the whole set, and the board keeps the place its BOARDS line gave it.
  EXPECT_FLOAT_EQ(table[0].XOffset, 5);
  EXPECT_FLOAT_EQ(table[0].YOffset, 6);
  EXPECT_FLOAT_EQ(table[0].Rotation, 270);
  EXPECT_FLOAT_EQ(table[1].XOffset, 10);
  EXPECT_FLOAT_EQ(table[1].YOffset, 1);
  EXPECT_FLOAT_EQ(table[1].Rotation, 90);
  EXPECT_FLOAT_EQ(ImportContext().placementX3070, 3);
  EXPECT_FLOAT_EQ(ImportContext().placementY3070, 4);
  EXPECT_FLOAT_EQ(ImportContext().placementRotation3070, 180);
  EXPECT_EQ(NetRefs(*board->Nets()->LookUp("NL")).size(), 1u);
  EXPECT_EQ(NetRefs(*right->Nets()->LookUp("NR")).size(), 1u);
  EXPECT_EQ(board->pfOutlinePolygon()->VertexCount(), 3);  // three points, closed
  EXPECT_EQ(right->pfOutlinePolygon()->VertexCount(), 3);  // two points and the way back: too few to close
}

}  // namespace
}  // namespace qdr::test
