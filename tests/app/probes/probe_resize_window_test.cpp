// The probe spacing analyzer over hand-made boards: the analysis with its tree and report, the
// spacing fix by resizing with its undo, the size optimisation and its grid, and the window's
// tabs, menus and pop-up menu.
#include "app/probes/probe_resize_window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <ctime>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "app/base/general_report.h"
#include "app/base/model_lookups.h"
#include "app/model/my_cb_lookups.h"
#include "app/base/program_settings.h"
#include "app/base/program_state.h"
#include "app/model/compare_records.h"
#include "app/probes/part_separation.h"
#include "app/probes/probe_resize.h"
#include "app/probes/probe_selection.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "boardlib/shapes/outline.h"
#include "platform/ui/event_pump.h"
#include "platform/ui/fake_data_grid.h"
#include "tests/app/probes/placed_probes_fixture.h"

namespace qx::test {
namespace {

// Separations by probe type: a type's share 50, 40, 30, 20, 10 mils for 100 .. 25 Mil; a pair
// needs the sum, except "100 Mil" beside "50 Mil", which needs 90 mils. Probe to part: 100, 80,
// 60, 90 and 20 mils (the "39 Mil" probe needs more room than the "50 Mil" one).
class ProbeResizeTest : public PlacedProbesTest {
 protected:
  void SetUp() override {
    PlacedProbesTest::SetUp();
    PartKeepouts() = {};
    HeightKeepoutTableHook() = nullptr;
    auto& p = Params();
    p.UseCenterSpacing = true;
    p.IgnoreSpacing = false;
    const float share[] = {0, 0.05f, 0.04f, 0.03f, 0.02f, 0.01f};
    p.FamilySeparations.assign(13, std::vector<float>(13, 0.0f));
    for (size_t i = 1; i <= 5; ++i)
      for (size_t j = 1; j <= 5; ++j) p.FamilySeparations[i][j] = share[i] + share[j];
    p.FamilySeparations[1][3] = p.FamilySeparations[3][1] = 0.09f;
    p.ProbeToPartSeparations = {0, 0.1f, 0.08f, 0.06f, 0.09f, 0.02f, 0, 0, 0, 0, 0, 0, 0};
    ProbeLib().ReportViolationAmount = false;
    ProbeLib().ResizeOptimizePairs.clear();
    gMinPadSize() = 0;
    window = std::make_unique<ProbeResizeWindow>();
    window->reportDate = [] { return std::string("2026-12-19"); };
    window->hooks.showReport = [this] { ++reportsShown; };
    window->hooks.redrawViews = [this] { ++redraws; };
  }
  void TearDown() override {
    window.reset();
    PartKeepouts() = {};
    PlacedProbesTest::TearDown();
  }
  // A board with its top layer, main set and per-board object.
  std::shared_ptr<qsb::CircuitBoard> Board(const std::string& name) {
    auto board = AddBoard(name);
    board->Layers()->Add("Top", qsb::qviLayerTypes::qvLTConductor, "Top");
    AddSet(board, "MFK|");
    Bind(board);
    return board;
  }
  static qsb::Fixture& Main(const std::shared_ptr<qsb::CircuitBoard>& board) {
    return *board->Fixtures()->Item(std::string_view("MFK|"));
  }
  // A part of two pins on top whose body runs from (x, y) to (x + 1, y + 1).
  static void AddPart(const std::shared_ptr<qsb::CircuitBoard>& board, const std::string& name, float x, float y) {
    auto part = board->Parts()->Add(name, qsb::qviSides::qvTop, x + 0.5f, y + 0.5f, 1.0f, 1.0f);
    for (int i = 1; i <= 2; ++i)
      part->PinAdd1(std::to_string(i), x + 0.1f * static_cast<float>(i), y + 0.5f, qsb::qviSides::qvTop, 0, {}, {});
    auto body = part->BodyOutline();
    while (body->VertexCount() > 0) body->VertexDelete(body->VertexCount());
    const float corners[5][2] = {{x, y}, {x + 1, y}, {x + 1, y + 1}, {x, y + 1}, {x, y}};
    for (int i = 0; i < 5; ++i)
      body->VertexAdd(i + 1, i == 0 ? qsb::qviPolyGonElementType::qvPGDStartAt : qsb::qviPolyGonElementType::qvPGDLINETO,
                      corners[i][0], corners[i][1]);
    body->SetClosed(true);
  }
  void Open() {
    window->Form_Load();
    window->SetProduct(product);
  }
  static std::vector<int16_t> Types(const qsb::Fixture& set) {
    std::vector<int16_t> t;
    for (int32_t i = 1; i <= set.TPCount(); ++i) t.push_back(set.TPFamily(i));
    return t;
  }
  // The texts of the node's children, its placeholder ("None") left out.
  std::vector<std::string> ChildTexts(platform::TreeView& tree, const std::string& key) {
    std::vector<std::string> out;
    if (const platform::TreeNode* node = tree.Find(key))
      for (const platform::TreeNode* child : node->Children())
        if (child->Image() != "None") out.push_back(child->Text());
    return out;
  }

  std::unique_ptr<ProbeResizeWindow> window;
  int reportsShown = 0;
  int redraws = 0;
};

// Board A: a lone probe; a pair 41 mils apart; a probe with three neighbours too close; an
// undersized probe and one that was "100 Mil" before a resize; a probe on a small pad; a probe
// near a part. Board B: a pair.
class ProbeAnalysisTest : public ProbeResizeTest {
 protected:
  void SetUp() override {
    ProbeResizeTest::SetUp();
    a = Board("A");
    auto gnd = a->Nets()->Add("GND");
    qsb::Fixture& set = Main(a);
    AddPoint(set, 1, 0, 0, 1, 1);
    AddPoint(set, 2, 1, 0, 1, 2, gnd->ID());
    AddPoint(set, 3, 1.041f, 0, 1, 3);
    AddPoint(set, 4, 2, 0, 1, 3);
    AddPoint(set, 5, 2.05f, 0, 1, 3);
    AddPoint(set, 6, 2, 0.05f, 1, 3);
    AddPoint(set, 7, 1.95f, 0, 1, 3);
    AddPoint(set, 8, 3, 0, 1, 2);
    AddPoint(set, 9, 4, 0, 1, 1);
    AddPoint(set, 10, 5, 0, 1, 1);
    AddPoint(set, 11, 6, 0.93f, 1, 1);
    gfGetSideLayer(a.get(), 1)->AddPad1(qsb::qviShapesTypes::qvSTRectangle, 5, 0, 0.02f, 0.018f, 0, 0, 0,
                                        qsb::qviAccessType{}, "");
    AddPart(a, "U1", 5.5f, 1);
    b = Board("B");
    AddPoint(Main(b), 21, 0, 0, 1, 1);
    AddPoint(Main(b), 22, 0.05f, 0, 1, 1);
    Open();
    // Probe 9 was "100 Mil" before a resize.
    auto myA = gfGetMyCB(a.get());
    ASSERT_TRUE(gfResizeTestPoint(*myA, &set, nullptr, 9, 2, ""));
  }
  std::shared_ptr<qsb::CircuitBoard> a, b;
};

TEST_F(ProbeAnalysisTest, TreeCountsAndLabels) {
  Program().flags.gbDataChanged = false;
  window->cmdOK_Click();
  platform::TreeView& tree = window->tvAnalyze();
  const std::string boardA = "CB|" + a->Key() + "|";
  ASSERT_TRUE(tree.Exists(boardA));
  EXPECT_EQ(tree.Find(boardA)->Text(), "A(1) Invalid Probe Separation");
  EXPECT_EQ(tree.Find(boardA)->Tag(), "CB|");
  EXPECT_EQ(ChildTexts(tree, boardA),
            (std::vector<std::string>{"Probe Spacing: 6", "Part Spacing: 1", "Undersized Probes: 1",
                                      "Undersized Pads, Min Size: 0.024: 1"}));
  const char* tags[] = {"PSP|", "PRP|", "PBSU|", "PTSK|"};
  for (const char* tag : tags) EXPECT_EQ(tree.Find(boardA + tag)->Tag(), tag);
  EXPECT_EQ(ChildTexts(tree, boardA + "PSP|"),
            (std::vector<std::string>{"2, TP2, GND, 75 Mil", "3, TP3, 50 Mil", "4, TP4, 50 Mil", "5, TP5, 50 Mil",
                                      "6, TP6, 50 Mil", "7, TP7, 50 Mil"}));
  // A probe node: key by the probe's ID, Tag, picture by type and side, an expand button.
  qsb::Fixture& set = Main(a);
  const std::string probeKey = boardA + "PSP|MFK|PO|" + std::to_string(set.TPID(2)) + "|";
  const platform::TreeNode* probe = tree.Find(probeKey);
  ASSERT_NE(probe, nullptr);
  EXPECT_EQ(probe->Tag(), "PO|");
  EXPECT_EQ(probe->Image(), "PT2");
  EXPECT_TRUE(probe->HasChildren());
  // Undersized: probe 8 only (probe 9 was larger before its resize; "100 Mil" probes never are).
  EXPECT_EQ(ChildTexts(tree, boardA + "PBSU|"), (std::vector<std::string>{"8, TP8, 75 Mil"}));
  EXPECT_EQ(ChildTexts(tree, boardA + "PTSK|"), (std::vector<std::string>{"10, TP10, 100 Mil"}));
  EXPECT_EQ(ChildTexts(tree, boardA + "PRP|"), (std::vector<std::string>{"11, TP11, 100 Mil"}));
  // Board B: its pair, other categories with their placeholder.
  const std::string boardB = "CB|" + b->Key() + "|";
  EXPECT_EQ(ChildTexts(tree, boardB + "PSP|").size(), 2u);
  EXPECT_EQ(tree.Find(boardB + "PRP|")->Text(), "Part Spacing: 0");
  EXPECT_TRUE(tree.Find(boardB + "PRP|")->HasChildren());
  // The labels show the last board; the analysis changes no probe.
  EXPECT_EQ(window->CountCaption(0), "2");
  EXPECT_EQ(window->CountCaption(1), "2");
  EXPECT_EQ(window->CountCaption(2), "0");
  EXPECT_EQ(Types(set), (std::vector<int16_t>{1, 2, 3, 3, 3, 3, 3, 2, 2, 1, 1}));
  EXPECT_TRUE(window->PrintEnabled(0));
  EXPECT_FALSE(window->PrintEnabled(1));
  EXPECT_FALSE(Program().flags.gbDataChanged);
}

TEST_F(ProbeAnalysisTest, SpacingReportHeadsEachBoardsOwnLinesLastBoardFirst) {
  window->cmdOK_Click();
  window->cmdPrint_Click(0);
  EXPECT_EQ(reportsShown, 1);
  // Each board's block goes in front of the earlier boards' blocks and holds its own lines.
  const std::string expected =
      "Quorvex Probes Spacing Report 2026-12-19, Tab Delimitted\r\n\r\n"
      // probe spacing, board B then board A
      "Circuit Board: B(1)\r\nProbe Spacing: 2\r\n\r\n\r\nCircuit Board B(1) Invalid Probe Separation\r\n"
      "21\tTP21\t\t100 Mil\tTop\tcollides with \t22\tTP22\t100 Mil\tSep = 50 mils\r\n"
      "22\tTP22\t\t100 Mil\tTop\tcollides with \t21\tTP21\t100 Mil\tSep = 50 mils\r\n"
      "Circuit Board: A(1)\r\nProbe Spacing: 6\r\n\r\n\r\nCircuit Board A(1) Invalid Probe Separation\r\n"
      "2\tTP2\tGND\t75 Mil\tTop\tcollides with \t3\tTP3\t50 Mil\tSep = 41 mils\r\n"
      "3\tTP3\t\t50 Mil\tTop\tcollides with \t2\tTP2\t75 Mil\tSep = 41 mils\r\n"
      "4\tTP4\t\t50 Mil\tTop\tcollides with \t5\tTP5\t50 Mil\tSep = 50 mils\r\n"
      "5\tTP5\t\t50 Mil\tTop\tcollides with \t4\tTP4\t50 Mil\tSep = 50 mils\r\n"
      "6\tTP6\t\t50 Mil\tTop\tcollides with \t4\tTP4\t50 Mil\tSep = 50 mils\r\n"
      "7\tTP7\t\t50 Mil\tTop\tcollides with \t4\tTP4\t50 Mil\tSep = 50 mils\r\n"
      "\r\n"
      // part spacing
      "Circuit Board: B(1)\r\nPart Spacing: 0\r\n\r\n"
      "Circuit Board: A(1)\r\nPart Spacing: 1\r\n\r\n"
      "11\tTP11\t\t100 Mil\tTop\t0.07 In From Part U1\r\n"
      "\r\n"
      // undersized probes
      "Circuit Board: B(1)\r\nUndersized Probes: 0\r\n\r\n"
      "Circuit Board: A(1)\r\nUndersized Probes: 1\r\n\r\n"
      "8\tTP8\t\t75 Mil\tTop\r\n"
      "\r\n"
      // undersized pads
      "Circuit Board: B(1)\r\nUndersized Pads, Min Size: 0.024: 0\r\n\r\n"
      "Circuit Board: A(1)\r\nUndersized Pads, Min Size: 0.024: 1\r\n\r\n"
      "10\tTP10\t\t100 Mil\tTop\tPad: " +
      gfGetSideLayer(a.get(), 1)->PadType(1) + " (0.02 X 0.018)\r\n";
  EXPECT_EQ(frmGeneralPrint().ReportText(), expected);
}

TEST_F(ProbeAnalysisTest, SeparationInOtherUnitsAndCommaLines) {
  Program().tables.gDisplayUnits = 3;  // millimetres
  window->mnuFormat_Click(1);
  EXPECT_TRUE(window->FormatTicked(1));
  EXPECT_FALSE(window->FormatTicked(0));
  window->cmdOK_Click();
  Program().tables.gDisplayUnits = 0;
  const std::string& text = window->Text(ProbeResizeWindow::kProbeSpacing);
  EXPECT_NE(text.find("2,TP2,GND,75 Mil,Top,collides with ,3,TP3,50 Mil,Sep = 1.0414\r\n"), std::string::npos)
      << text;
  // The format changes later headers, not the lines already written.
  window->mnuFormat_Click(0);
  window->cmdPrint_Click(0);
  const std::string& report = frmGeneralPrint().ReportText();
  EXPECT_EQ(report.rfind("Quorvex Probes Spacing Report 2026-12-19, Tab Delimitted\r\n\r\n", 0), 0u);
  EXPECT_NE(report.find("2,TP2,GND"), std::string::npos);
}

TEST_F(ProbeAnalysisTest, FixRunLeavesUndersizedPadsEmpty) {
  window->cmdFix_Click();
  const std::string boardA = "CB|" + a->Key() + "|";
  EXPECT_EQ(window->tvAnalyze().Find(boardA + "PTSK|")->Text(), "Undersized Pads, Min Size: 0.024: 0");
  EXPECT_TRUE(window->PrintEnabled(1));
  EXPECT_TRUE(window->UndoEnabled());
  EXPECT_TRUE(Program().flags.gbDataChanged);
}

TEST_F(ProbeResizeTest, BoardWithoutProbesYieldsPlaceholdersAndZeroBlocks) {
  auto board = Board("E");
  Open();
  window->cmdOK_Click();
  const std::string key = "CB|" + board->Key() + "|";
  for (const char* tag : {"PSP|", "PRP|", "PBSU|", "PTSK|"}) {
    const platform::TreeNode* node = window->tvAnalyze().Find(key + tag);
    ASSERT_NE(node, nullptr);
    ASSERT_EQ(node->Children().size(), 1u);
    EXPECT_EQ(node->Children()[0]->Tag(), "");
  }
  EXPECT_EQ(window->CountCaption(0), "0");
  window->cmdPrint_Click(0);
  EXPECT_EQ(frmGeneralPrint().ReportText(),
            "Quorvex Probes Spacing Report 2026-12-19, Tab Delimitted\r\n\r\n"
            "Circuit Board: E(1)\r\nProbe Spacing: 0\r\n\r\n\r\nCircuit Board E(1) Invalid Probe Separation\r\n\r\n"
            "Circuit Board: E(1)\r\nPart Spacing: 0\r\n\r\n\r\n"
            "Circuit Board: E(1)\r\nUndersized Probes: 0\r\n\r\n\r\n"
            "Circuit Board: E(1)\r\nUndersized Pads, Min Size: 0.024: 0\r\n\r\n");
}

// The analyzer as the program opens it: its report headers carry today's date as the locale writes
// it, in the "C" locale and in a German one where the system has it.
// Report dates are written as YYYY-MM-DD whatever the locale's own form.
TEST_F(ProbeResizeTest, ReportHeadersCarryTodayAsAnIsoDateInEveryLocale) {
  Board("E");
  ProbeResizeWindow analyzer;
  analyzer.Form_Load();
  analyzer.SetProduct(product);
  analyzer.cmdOK_Click();
  const std::string before = std::setlocale(LC_TIME, nullptr);
  for (const char* locale : {"C", "de_DE.utf8", "en_US.utf8"}) {
    if (!std::setlocale(LC_TIME, locale)) continue;
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char date[32];
    std::strftime(date, sizeof date, "%Y-%m-%d", &local);
    analyzer.cmdPrint_Click(0);
    const std::string& report = frmGeneralPrint().ReportText();
    EXPECT_EQ(report.substr(0, report.find("\r\n")),
              std::string("Quorvex Probes Spacing Report ") + date + ", Tab Delimitted")
        << locale;
  }
  std::setlocale(LC_TIME, before.c_str());
}

// ---- The spacing fix ----

struct FixCase {
  const char* name;
  std::vector<int16_t> types;  // the probes' types, in a row on top
  std::vector<float> xs;
  std::vector<bool> allow;     // 75, 50, 39, 25 Mil
  bool part = false;           // a part whose body starts 0.07 in above the first probe
  bool upsize = false;
  std::vector<int16_t> after;
  std::vector<std::string> probeSpacing;  // texts under "Probe Spacing"
  std::vector<std::string> partSpacing;
};

class ProbeFixTest : public ProbeResizeTest, public ::testing::WithParamInterface<FixCase> {};

TEST_P(ProbeFixTest, ResizesWithinTheAllowedTypes) {
  const FixCase& c = GetParam();
  auto board = Board("F");
  for (size_t i = 0; i < c.types.size(); ++i)
    AddPoint(Main(board), static_cast<int32_t>(i + 1), c.xs[i], 0, 1, c.types[i]);
  if (c.part) AddPart(board, "U1", -0.5f, 0.07f);
  Open();
  for (int32_t i = 0; i < 4; ++i) window->chkAllowProbes_Click(i, c.allow[static_cast<size_t>(i)]);
  window->chkUpsize = c.upsize;
  window->cmdFix_Click();
  EXPECT_EQ(Types(Main(board)), c.after);
  const std::string key = "CB|" + board->Key() + "|";
  EXPECT_EQ(ChildTexts(window->tvAnalyze(), key + "PSP|").size(), c.probeSpacing.size());
  if (!c.probeSpacing.empty()) {
    EXPECT_EQ(ChildTexts(window->tvAnalyze(), key + "PSP|"), c.probeSpacing);
  }
  EXPECT_EQ(ChildTexts(window->tvAnalyze(), key + "PRP|").size(), c.partSpacing.size());
  if (!c.partSpacing.empty()) {
    EXPECT_EQ(ChildTexts(window->tvAnalyze(), key + "PRP|"), c.partSpacing);
  }
  // No part spacing line is written in a fix run.
  EXPECT_EQ(window->Text(ProbeResizeWindow::kPartSpacing).find("\tTop\t"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProbeFixTest,
    ::testing::Values(
        FixCase{"only75AllowedBothFit", {1, 1}, {0, 0.085f}, {true, false, false, false}, false, false, {2, 2}, {}, {}},
        FixCase{"only75AllowedNoFit", {1, 1}, {0, 0.075f}, {true, false, false, false}, false, false, {1, 1},
                {"1, TP1, 100 Mil", "2, TP2, 100 Mil"}, {}},
        FixCase{"fiftyNeverEnlarged", {3, 3}, {0, 0.05f}, {true, true, false, false}, false, false, {3, 3},
                {"1, TP1, 50 Mil", "2, TP2, 50 Mil"}, {}},
        FixCase{"noTypeTicked", {1, 1}, {0, 0.085f}, {false, false, false, false}, false, false, {1, 1},
                {"1, TP1, 100 Mil", "2, TP2, 100 Mil"}, {}},
        FixCase{"partClearanceFirstAllowedThatClears", {1}, {0}, {true, true, false, false}, true, false, {3}, {}, {}},
        FixCase{"partClearanceNoneClears", {1}, {0}, {true, false, false, false}, true, false, {1}, {},
                {"1, TP1, 100 Mil"}},
        // The "39 Mil" probe needs more room from parts than a "50 Mil" one: each takes the larger
        // type that clears the part, even where it then stands too near its neighbour.
        FixCase{"partClearanceLargerTypeBesideAProbe", {4, 4}, {0, 0.055f}, {true, true, false, false}, true, false,
                {3, 3}, {}, {}},
        // The second collides with the first, now "50 Mil", before its own part check: it cannot be
        // made smaller, is listed under "Probe Spacing" and still takes "50 Mil" for the part.
        FixCase{"partClearanceLargerTypeAfterACollision", {4, 4}, {0, 0.045f}, {true, true, false, false}, true, false,
                {3, 3}, {"2, TP2, 39 Mil"}, {}},
        FixCase{"upsizeNotTicked", {2}, {0}, {true, true, false, false}, false, false, {2}, {}, {}},
        FixCase{"upsizeTicked", {2}, {0}, {true, true, false, false}, false, true, {1}, {}, {}}),
    [](const ::testing::TestParamInfo<FixCase>& info) { return std::string(info.param.name); });

TEST_F(ProbeResizeTest, AllowedTypesComeFromTheSettingsAndAreSaved) {
  window->Form_Load();
  EXPECT_TRUE(window->AllowProbe(0));
  EXPECT_TRUE(window->AllowProbe(1));
  EXPECT_FALSE(window->AllowProbe(2));
  EXPECT_FALSE(window->AllowProbe(3));
  EXPECT_EQ(window->AllowProbeTag(2), 4);
  window->chkAllowProbes_Click(1, false);
  window->chkAllowProbes_Click(3, true);
  EXPECT_EQ(GetTarnwickSetting("AllowDownSize1", ""), "0");
  EXPECT_EQ(GetTarnwickSetting("AllowDownSize3", ""), "1");
  ProbeResizeWindow again;
  again.Form_Load();
  EXPECT_TRUE(again.AllowProbe(0));
  EXPECT_FALSE(again.AllowProbe(1));
  EXPECT_TRUE(again.AllowProbe(3));
  EXPECT_FALSE(again.chkUpsize);
}

// Board R: a "100 Mil" pair 85 mils apart (both can be "75 Mil") and a lone "75 Mil" probe.
class ProbeResizeRunTest : public ProbeResizeTest {
 protected:
  void SetUp() override {
    ProbeResizeTest::SetUp();
    board = Board("R");
    AddPoint(Main(board), 1, 0, 0, 1, 1);
    AddPoint(Main(board), 2, 0.085f, 0, 1, 1);
    AddPoint(Main(board), 3, 1, 0, 1, 2);
    Open();
  }
  std::shared_ptr<qsb::CircuitBoard> board;
};

TEST_F(ProbeResizeRunTest, ResizeTreeAndReport) {
  window->chkUpsize = true;
  window->cmdFix_Click();
  EXPECT_EQ(Types(Main(board)), (std::vector<int16_t>{2, 2, 1}));
  platform::TreeView& tree = window->tvProbeResize();
  const std::string key = "CB|" + board->Key() + "|";
  EXPECT_EQ(tree.Find(key)->Text(), "R(1) Probes Resized");
  EXPECT_EQ(ChildTexts(tree, key), (std::vector<std::string>{"Probes Downsized: 2", "Probes Upsized: 1"}));
  EXPECT_EQ(ChildTexts(tree, key + "PRDW|"),
            (std::vector<std::string>{"75 Mil: 2", "50 Mil: 0", "39 Mil: 0", "25 Mil: 0"}));
  EXPECT_EQ(ChildTexts(tree, key + "PRDW|PRDW|75|"),
            (std::vector<std::string>{"1, TP1, 100 Mil, Resized To: 75 Mil", "2, TP2, 100 Mil, Resized To: 75 Mil"}));
  EXPECT_EQ(ChildTexts(tree, key + "PRUP|"), (std::vector<std::string>{"3, TP3, 75 Mil, Resized To: 100 Mil"}));
  window->cmdPrint_Click(1);
  EXPECT_EQ(frmGeneralPrint().ReportText(),
            "Quorvex Probes Resize Report 2026-12-19, Tab Delimitted\r\n\r\n"
            "Probes Upsized: 1\r\n\r\n3\t TP3\t 75 Mil\t Resized To: 100 Mil\r\n"
            "Probes Downsized To 75Mil: 2\r\n\r\n1\t TP1\t 100 Mil\t Resized To: 75 Mil\r\n"
            "2\t TP2\t 100 Mil\t Resized To: 75 Mil\r\n\r\n"
            "Probes Downsized To 50Mil: 0\r\n\r\n\r\n"
            "Probes Downsized To 39Mil: 0\r\n\r\n"
            "Probes Downsized To 25Mil: 0\r\n");
  // The size node's pop-up prints its own text; the "Probes Downsized" node prints nothing.
  window->TreeMouseDown(2);
  messages->QueuePopup({"Print"});
  window->tvProbeResize_NodeClick(*tree.Find(key + "PRDW|PRDW|75|"));
  EXPECT_EQ(frmGeneralPrint().ReportText(),
            "Quorvex Probes Analyzer Report 2026-12-19, Tab Delimitted\r\n\r\n" +
                window->ResizeText(ProbeResizeWindow::kTo75));
  const int shown = reportsShown;
  messages->QueuePopup({"Print"});
  window->tvProbeResize_NodeClick(*tree.Find(key + "PRDW|"));
  EXPECT_EQ(reportsShown, shown);
}

// The undo moves the bar the window shows while it runs, not the main window's.
TEST_F(ProbeResizeRunTest, UndoMovesTheWindowsOwnBar) {
  window->chkUpsize = true;
  window->cmdFix_Click();
  int32_t top = 0;
  for (int32_t i = 1; i <= Main(board).TPCount(); ++i) top = std::max(top, Main(board).TPID(i));
  std::vector<std::pair<int32_t, int32_t>> shown;  // max, value while the bar shows
  window->hooks.stateChanged = [&] {
    if (window->ProgressShown()) shown.emplace_back(window->ProgressMax(), window->ProgressValue());
  };
  messages->QueueAnswer(platform::MsgBoxResult::Yes);
  window->cmdUndo_Click();
  window->hooks.stateChanged = nullptr;
  ASSERT_EQ(messages->Last().text, "Restored 3 probes to original size.");
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown.back(), std::make_pair(top, top));
  EXPECT_FALSE(window->ProgressShown());
}

TEST_F(ProbeResizeRunTest, UndoRestoresEveryTypeAndOnlyTheLastFix) {
  window->chkUpsize = true;
  window->cmdFix_Click();
  ASSERT_EQ(Types(Main(board)), (std::vector<int16_t>{2, 2, 1}));
  // A second fix: probe 3 back to "75 Mil" by hand first, then upsized again.
  auto my = gfGetMyCB(board.get());
  my->InitResizeArray();
  gfResizeTestPoint(*my, &Main(board), nullptr, 3, 2, "");
  window->cmdFix_Click();
  EXPECT_EQ(Types(Main(board)), (std::vector<int16_t>{2, 2, 1}));
  messages->QueueAnswer(platform::MsgBoxResult::Yes);
  window->cmdUndo_Click();
  EXPECT_EQ(messages->Last().text, "Restored 1 probes to original size.");
  EXPECT_EQ(Types(Main(board)), (std::vector<int16_t>{2, 2, 2}));
  EXPECT_FALSE(window->UndoEnabled());
  EXPECT_TRUE(window->tvAnalyze().TopNodes().empty());
  EXPECT_EQ(window->CountCaption(1), "");
  // No: nothing happens.
  window->cmdFix_Click();
  messages->QueueAnswer(platform::MsgBoxResult::No);
  window->cmdUndo_Click();
  EXPECT_TRUE(window->UndoEnabled());
}

// The analysis and the optimisation trees describe sizes that Undo took back: they are emptied
// and hidden until their next run, while the resize tree stays shown.
TEST_F(ProbeResizeRunTest, UndoHidesTheAnalysisAndOptimisationTrees) {
  // On the "Analyze" panel: a fix, then an analysis.
  window->cmdFix_Click();
  window->cmdOK_Click();
  ASSERT_TRUE(window->TreeVisible(window->tvAnalyze()));
  messages->QueueAnswer(platform::MsgBoxResult::Yes);
  window->cmdUndo_Click();
  EXPECT_FALSE(window->TreeVisible(window->tvAnalyze()));
  EXPECT_TRUE(window->TreeVisible(window->tvProbeResize()));
  // On the "Optimize" panel: an optimisation.
  window->TabStrip1_Click("Optimize");
  window->cmdOptimize_Click();
  ASSERT_TRUE(window->TreeVisible(window->tvOptimize()));
  messages->QueueAnswer(platform::MsgBoxResult::Yes);
  window->cmdUndo_Click();
  EXPECT_FALSE(window->TreeVisible(window->tvOptimize()));
  // The next optimisation shows its tree again.
  window->cmdOptimize_Click();
  EXPECT_TRUE(window->TreeVisible(window->tvOptimize()));
}

TEST_F(ProbeResizeRunTest, UndoAfterAFixThatChangedNothing) {
  for (int32_t i = 0; i < 4; ++i) window->chkAllowProbes_Click(i, false);
  window->cmdFix_Click();
  messages->QueueAnswer(platform::MsgBoxResult::Yes);
  window->cmdUndo_Click();
  EXPECT_EQ(messages->Last().text, "Restored 0 probes to original size.");
}

// A fix run reads no key: Esc pressed while it shows its progress does not stop it, every board
// is fixed, and Undo takes back what the whole run changed.
TEST_F(ProbeResizeRunTest, EscDoesNotStopTheFixAndUndoRestoresEveryBoard) {
  auto second = Board("S");
  AddPoint(Main(second), 1, 0, 0, 1, 1);
  AddPoint(Main(second), 2, 0.085f, 0, 1, 1);
  window->SetProduct(product);
  bool shown = false;
  int32_t max = 0;
  platform::SetEventPump(std::make_shared<platform::ScriptedEventPump>(1, [&] {
    shown = window->ProgressShown();
    max = window->ProgressMax();
    window->Form_KeyDown(27, 0);
  }));
  window->cmdFix_Click();
  platform::SetEventPump(nullptr);
  EXPECT_TRUE(shown);
  EXPECT_EQ(max, 6);
  EXPECT_FALSE(window->ProgressShown());
  EXPECT_EQ(Types(Main(board)), (std::vector<int16_t>{2, 2, 2}));
  EXPECT_EQ(Types(Main(second)), (std::vector<int16_t>{2, 2}));  // the second board is fixed too
  messages->QueueAnswer(platform::MsgBoxResult::Yes);
  window->cmdUndo_Click();
  EXPECT_EQ(messages->Last().text, "Restored 4 probes to original size.");
  EXPECT_EQ(Types(Main(board)), (std::vector<int16_t>{1, 1, 2}));
  EXPECT_EQ(Types(Main(second)), (std::vector<int16_t>{1, 1}));
}

// ---- Optimisation ----

TEST_F(ProbeResizeTest, OptimisationEvensOutFittingPairs) {
  auto board = Board("O");
  qsb::Fixture& set = Main(board);
  AddPoint(set, 1, 0, 0, 1, 1);       // "100 Mil" beside
  AddPoint(set, 2, 0.085f, 0, 1, 3);  // a "50 Mil": both fit at "75 Mil"
  AddPoint(set, 3, 1, 0, 1, 1);       // "100 Mil" beside
  AddPoint(set, 4, 1.075f, 0, 1, 3);  // a "50 Mil" too near for "75 Mil" pairs
  AddPoint(set, 5, 2, 0, 1, 1);       // "100 Mil" beside
  AddPoint(set, 6, 2.05f, 0, 1, 5);   // a "25 Mil": no row pairs them
  auto empty = Board("Z");
  Open();
  window->cmdOptimize_Click();
  EXPECT_EQ(Types(set), (std::vector<int16_t>{2, 2, 1, 3, 1, 5}));
  const std::string key = "CB|" + board->Key() + "|";
  EXPECT_EQ(window->tvOptimize().Find(key)->Text(), "O(1) Probes Optimized");
  EXPECT_EQ(ChildTexts(window->tvOptimize(), key),
            (std::vector<std::string>{"1, TP1, 100 Mil, Resized To: 75 Mil", "2, TP2, 50 Mil, Resized To: 75 Mil"}));
  const platform::TreeNode* none = window->tvOptimize().Find("CB|" + empty->Key() + "|");
  ASSERT_NE(none, nullptr);
  ASSERT_EQ(none->Children().size(), 1u);
  EXPECT_EQ(none->Children()[0]->Tag(), "");
  EXPECT_TRUE(window->UndoEnabled());
  // Undo takes the optimisation back too.
  messages->QueueAnswer(platform::MsgBoxResult::Yes);
  window->cmdUndo_Click();
  EXPECT_EQ(Types(set), (std::vector<int16_t>{1, 3, 1, 3, 1, 5}));
  EXPECT_TRUE(window->tvOptimize().TopNodes().empty());
}

TEST_F(ProbeResizeTest, AFailingCheckLeavesThePairsTypesAndIsReported) {
  auto board = Board("O");
  qsb::Fixture& set = Main(board);
  AddPoint(set, 1, 0, 0, 1, 1);
  AddPoint(set, 2, 0.085f, 0, 1, 3);
  AddPart(board, "U1", 5, 5);  // far away, but the part check builds the keep-outs first
  Open();
  HeightKeepoutTableHook() = []() -> const ProbeKeepout* { throw std::runtime_error("height table unreadable"); };
  window->cmdOptimize_Click();
  HeightKeepoutTableHook() = nullptr;
  EXPECT_EQ(Types(set), (std::vector<int16_t>{1, 3}));
  EXPECT_EQ(messages->Last().text, "The probe size optimisation stopped: height table unreadable");
  EXPECT_FALSE(window->Busy());
  EXPECT_FALSE(window->ProgressShown());
  // The next run works.
  PartKeepouts() = {};
  window->cmdOptimize_Click();
  EXPECT_EQ(Types(set), (std::vector<int16_t>{2, 2}));
}

TEST_F(ProbeResizeTest, FamilyTableDefaultsAndGridRows) {
  window->Form_Load();
  platform::FakeDataGrid grid({"Probe1", "Probe2", "Resize1", "Resize2"});
  grid.SetSource(window.get());
  grid.Refresh();
  EXPECT_EQ(grid.ShownRows(), (std::vector<std::vector<std::string>>{{"100 Mil", "50 Mil", "75 Mil", "75 Mil"},
                                                                      {"75 Mil", "39 Mil", "50 Mil", "50 Mil"}}));
  EXPECT_EQ(grid.ShownBookmarks(), (std::vector<std::string>{"0", "1"}));
  // Backwards from the end, and after a bookmark.
  const platform::GridRowBuffer back = grid.Fetch("", 5, true);
  ASSERT_EQ(back.RowsFilled(), 2);
  EXPECT_EQ(back.Bookmark(0), "1");
  EXPECT_EQ(grid.Fetch("0", 5, false).RowsFilled(), 1);
  // A row with no replacement shows empty cells.
  ProbeLib().ResizeOptimizePairs = {{1, 3, 0, 0}, {2, 4, 3, 3}, {5, 4, 0, 0}};
  window->InitProbeResize();
  grid.Refresh();
  ASSERT_EQ(grid.ShownRows().size(), 3u);
  EXPECT_EQ(grid.ShownRows()[0], (std::vector<std::string>{"100 Mil", "50 Mil", "", ""}));
  EXPECT_GT(window->cmbProbes().ListCount(), 0);
}

// ---- The window ----

TEST_F(ProbeAnalysisTest, TabsMenusAndCaption) {
  EXPECT_EQ(window->ShownPanel(), 2);
  EXPECT_TRUE(window->TreeVisible(window->tvAnalyze()));
  EXPECT_FALSE(window->TreeVisible(window->tvOptimize()));
  const struct {
    const char* key;
    int32_t panel;
    platform::TreeView* tree;
  } tabs[] = {{"Spacing", 0, &window->tvProbeResize()},
              {"Optimize", 1, &window->tvOptimize()},
              {"Analyze", 2, &window->tvAnalyze()}};
  for (const auto& tab : tabs) {
    window->TabStrip1_Click(tab.key);
    EXPECT_EQ(window->ShownPanel(), tab.panel) << tab.key;
    for (platform::TreeView* t : {&window->tvAnalyze(), &window->tvProbeResize(), &window->tvOptimize()})
      EXPECT_EQ(window->TreeVisible(*t), t == tab.tree) << tab.key;
  }
  window->TabStrip1_Click("Other");
  EXPECT_EQ(window->ShownPanel(), 2);
  // The minimum pad size: 0.024 on opening, a typed value kept, a refused one not.
  EXPECT_EQ(window->MinPadSizeCaption(), "Minimum Probed Pad Size (0.024)");
  messages->QueueText("0.03");
  window->mnuSettings_Click();
  EXPECT_EQ(window->MinPadSizeCaption(), "Minimum Probed Pad Size (0.03)");
  messages->QueueText("5");
  window->mnuSettings_Click();
  EXPECT_FLOAT_EQ(gMinPadSize(), 0.03f);
  window->cmdOK_Click();
  EXPECT_EQ(window->tvAnalyze().Find("CB|" + a->Key() + "|PTSK|")->Text(), "Undersized Pads, Min Size: 0.03: 1");
  // The separation rules window.
  int rulesShown = 0;
  window->hooks.showSeparationRules = [&] { ++rulesShown; };
  window->mnuTools_Click();
  EXPECT_EQ(rulesShown, 1);
}

TEST_F(ProbeAnalysisTest, CategoryPopupSelectsOrPrintsItsProbes) {
  window->cmdOK_Click();
  platform::TreeView& tree = window->tvAnalyze();
  const std::string boardA = "CB|" + a->Key() + "|";
  qsb::CircuitBoard* current = nullptr;
  window->hooks.setTestPointBoard = [&](qsb::CircuitBoard* b) { current = b; };
  std::vector<std::string> clicked;
  window->hooks.treeItemNodeClick = [&](platform::TreeView&, const platform::TreeNode& node, clsMyCircuitBoard*,
                                        int32_t) { clicked.push_back(node.Key()); };
  // The left button on a category does nothing.
  window->TreeMouseDown(1);
  window->tvAnalyze_NodeClick(*tree.Find(boardA + "PSP|"));
  EXPECT_TRUE(messages->Shown().empty());
  EXPECT_TRUE(clicked.empty());
  // Select the listed probes of "Probe Spacing".
  window->TreeMouseDown(2);
  messages->QueuePopup({"Select Listed Probes"});
  window->tvAnalyze_NodeClick(*tree.Find(boardA + "PSP|"));
  EXPECT_EQ(messages->Last().text, "Selected 6 probes.");
  EXPECT_EQ(SelectedNumbers(Main(a)), (std::vector<int32_t>{2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(current, a.get());
  EXPECT_GT(redraws, 0);
  // An empty category selects nothing.
  current = nullptr;
  messages->QueuePopup({"Select Listed Probes"});
  window->tvAnalyze_NodeClick(*tree.Find("CB|" + b->Key() + "|PRP|"));
  EXPECT_EQ(messages->Last().text, "Selected 0 probes.");
  EXPECT_EQ(current, nullptr);
  EXPECT_TRUE(SelectedNumbers(Main(a)).empty());
  // Print: each category its own text.
  const struct {
    const char* tag;
    ProbeResizeWindow::Category text;
  } prints[] = {{"PSP|", ProbeResizeWindow::kProbeSpacing},
                {"PRP|", ProbeResizeWindow::kPartSpacing},
                {"PBSU|", ProbeResizeWindow::kUndersizedProbes},
                {"PTSK|", ProbeResizeWindow::kUndersizedPads}};
  for (const auto& p : prints) {
    messages->QueuePopup({"Print"});
    window->tvAnalyze_NodeClick(*tree.Find(boardA + p.tag));
    EXPECT_EQ(frmGeneralPrint().ReportText(),
              "Quorvex Probes Analyzer Report 2026-12-19, Tab Delimitted\r\n\r\n" + window->Text(p.text))
        << p.tag;
  }
  // A dismissed menu does nothing; probe nodes go to the shared click.
  messages->ClearShown();
  window->tvAnalyze_NodeClick(*tree.Find(boardA + "PSP|"));
  const std::string probeKey = tree.Find(boardA + "PSP|")->Children()[0]->Key();
  window->tvAnalyze_NodeClick(*tree.Find(probeKey));
  EXPECT_EQ(clicked, (std::vector<std::string>{probeKey}));
}

}  // namespace
}  // namespace qx::test
