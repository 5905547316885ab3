// The report tree of the reports window: keys, captions and Tags for a hand-made product (plates
// with the five drill objects and a transfer set) and for video.cad, the dispatch of every node
// kind, routing by a node's own key words, and reports that leave the model as it was.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/base/captions.h"
#include "tests/app/reports/reports_fixture.h"
#include "tests/common/gencad_import.h"
#include "tests/common/shared_data.h"

namespace qx::test {
namespace {

using ReportTreeTest = ReportsTest;

std::vector<std::string> RttChildTexts(const platform::TreeView& tree, const std::string& key) {
  std::vector<std::string> texts;
  if (const platform::TreeNode* node = tree.Find(key))
    for (const platform::TreeNode* child : node->Children()) texts.push_back(child->Text());
  return texts;
}

template <typename T>
std::shared_ptr<T> RttTaggedObject(const frmReports& form, const std::string& key) {
  const auto* held = std::get_if<std::shared_ptr<T>>(&form.ObjectAt(form.TagOf(key)));
  return held ? *held : nullptr;
}

TEST_F(ReportTreeTest, HandMadeProductKeysCaptionsAndTags) {
  LoadForm();
  const platform::TreeView& tree = form.tvReports;
  ASSERT_NE(tree.Find("System"), nullptr);
  EXPECT_EQ(tree.Find("System")->Text(), "Quorvex Reports");
  const std::string productKey = product->Key() + "PRReport|";
  EXPECT_EQ(tree.Find(productKey)->Text(), "Product: PROD");
  EXPECT_EQ(RttChildTexts(tree, productKey), (std::vector<std::string>{"Plates", "CircuitBoards", "Standard Probes List"}));
  EXPECT_EQ(RttTaggedObject<qsb::Plate>(form, PlateKey()), plate);
  EXPECT_EQ(RttChildTexts(tree, PlateKey()),
            (std::vector<std::string>{"Transfer Probes", "Standard Plate Drill", "Pressure Rods Drill",
                                      "TestJet Drill", "Guide Pins Drill", "Tooling Holes Drill"}));
  const std::string transferKey = PlateKey() + "TRPK|1";
  EXPECT_EQ(RttChildTexts(tree, transferKey),
            (std::vector<std::string>{"NC Drill Test Point Report", "Standard Test Point Report", "Drill Report",
                                      "Combination Report"}));
  EXPECT_EQ(RttTaggedObject<qsb::Fixture>(form, transferKey + "SWTCombo|"), plate->Fixtures().Item(1));
  EXPECT_EQ(form.TagOf(transferKey), 0);
  const std::string jetsKey = PlateKey() + "TJP|";
  EXPECT_EQ(RttChildTexts(tree, jetsKey),
            (std::vector<std::string>{"NC Drill Report", "Standard Drill Report", "TestJet Plate Report"}));
  EXPECT_EQ(RttChildTexts(tree, PlateKey() + "MNDK|"),
            (std::vector<std::string>{"NC Drill Report", "Standard Drill Report"}));
  EXPECT_EQ(RttTaggedObject<qsb::DrawingObject>(form, PlateKey() + "PGPK|NCDrill|"),
            plate->DrawingObjects().Item(std::string_view("PGPK|")));

  EXPECT_EQ(tree.Find(BoardKey())->Text(), "Circuit Board: B1(1)");
  EXPECT_EQ(RttTaggedObject<qsb::CircuitBoard>(form, BoardKey()), board);
  EXPECT_TRUE(tree.Find(BoardKey())->Expanded());
  EXPECT_EQ(RttChildTexts(tree, BoardKey()),
            (std::vector<std::string>{"Outline", "Parts", "Nets", "Probes", "Drill", "Testers", "IPC"}));
  EXPECT_EQ(RttChildTexts(tree, BoardKey() + "|Outline"), std::vector<std::string>{"Standard Report"});
  EXPECT_EQ(RttChildTexts(tree, BoardKey() + "IPC|"), std::vector<std::string>{"IPC-D-356A"});
  EXPECT_EQ(RttTaggedObject<qsb::CircuitBoard>(form, BoardKey() + "IPC|I356|"), board);
  EXPECT_EQ(RttChildTexts(tree, BoardKey() + "POS|"), std::vector<std::string>{"Standard"});
  EXPECT_EQ(RttChildTexts(tree, SetKey()).size(), 6u);
  EXPECT_EQ(RttChildTexts(tree, SetKey() + "CPTModified|"),
            (std::vector<std::string>{"Top", "Bottom", "Both Sides"}));
  EXPECT_EQ(RttTaggedObject<qsb::Fixture>(form, SetKey() + "CPTModified|BothSides|"), MainSet());
  EXPECT_EQ(RttChildTexts(tree, BoardKey() + "Drill|"), (std::vector<std::string>{"Electrical, ", "Tooling, "}));
  EXPECT_EQ(RttChildTexts(tree, DrillFileKey("TOOL")),
            (std::vector<std::string>{"NC Drill Report", "Standard Drill Report", "XY Prefix Drill Report"}));
  EXPECT_EQ(RttTaggedObject<qsb::Drill>(form, DrillFileKey("TOOL") + "NCDrill|"),
            board->DrillCollection()->Item(std::string_view("TOOL")));
  // The board entry comes before everything below it, so each node finds its board.
  EXPECT_EQ(form.GetCB(form.TagOf(SetKey() + "SWTDrill|TopSide|")), board);
  EXPECT_FALSE(form.allBoardsEnabled);
  EXPECT_TRUE(form.appendToolingEnableFlag);
  // A drill table of another hole type shows its layer span.
  auto inner = board->DrillCollection()->Add("INNER", "INNER");
  inner->SetHoleType(qsb::qviGCHoleType::qvHTNone);
  inner->SetFromLayer("L2");
  inner->SetToLayer("L3");
  LoadForm();
  EXPECT_EQ(tree.Find(DrillFileKey("INNER"))->Text(), "Electrical, L2-L3");
}

TEST_F(ReportTreeTest, VideoBoardTree) {
  QUORVEX_REQUIRE_SHARED_DATA("gencad");
  auto video = CurrentSession().System().Products().Add("VIDEO");
  ASSERT_TRUE(qdr::test::RunGenCADImportOfCopy(
      std::filesystem::path(quorvex::test::SharedDataDir()) / "gencad" / "video.cad", dir, video));
  ASSERT_EQ(video->CircuitBoards().Count(), 1);
  auto b = video->CircuitBoards().Item(1);
  LoadForm();
  const std::string boardKey = video->Key() + "CBReport|" + b->Key() + "|";
  ASSERT_NE(form.tvReports.Find(boardKey), nullptr);
  EXPECT_EQ(form.tvReports.Find(boardKey)->Text(), "Circuit Board: " + gfGetCircuitBoardCaption(b.get(), false));
  EXPECT_EQ(RttChildTexts(form.tvReports, video->Key() + "PRReport|Plates|"), std::vector<std::string>{});
  // One drill file node per drill table, in collection order, each reporting its own table.
  auto drills = b->DrillCollection();
  const auto files = RttChildTexts(form.tvReports, boardKey + "Drill|");
  ASSERT_EQ(static_cast<int32_t>(files.size()), drills->Count());
  ASSERT_GT(files.size(), 0u);
  int32_t position = 0;
  for (const auto& drill : *drills) {
    const std::string key = boardKey + "Drill|" + std::to_string(drill->ID());
    EXPECT_EQ(files[static_cast<size_t>(position++)], form.tvReports.Find(key)->Text());
    EXPECT_EQ(RttTaggedObject<qsb::Drill>(form, key + "StandardDrill|"), drill);
    const auto lines = Run(key + "StandardDrill|");
    const std::string count = drill->DrillCount() > 0
                                  ? "! Total Drill Points: " + std::to_string(drill->DrillCount())
                                  : "No Records To Print";
    EXPECT_NE(std::find(lines.begin(), lines.end(), count), lines.end()) << key;
  }
  const auto sets = b->Fixtures();
  const auto probes = RttChildTexts(form.tvReports, boardKey + "POS|");
  if (!sets || sets->Count() == 0) {
    EXPECT_EQ(probes, std::vector<std::string>{"None"});
  } else {
    EXPECT_EQ(static_cast<int32_t>(probes.size()), sets->Count());
  }
  // Two products: the current product is the last one with boards.
  EXPECT_EQ(form.currentProduct, video);
}

TEST_F(ReportTreeTest, DispatchByNodeKind) {
  LoadForm();
  form.page.preview = {"kept"};
  // Nodes that run nothing leave the preview and the current report node alone.
  for (const std::string& key : {std::string("System"), product->Key() + "PRReport|",
                                 product->Key() + "PRReport|Plates|", PlateKey(), PlateKey() + "MNDK|",
                                 PlateKey() + "TRPK|1", BoardKey(), SetKey(), SetKey() + "StandardTestPoints|",
                                 BoardKey() + "Drill|", BoardKey() + "IPC|"}) {
    form.SelectPrintReport(key, ReportPage::kPreview);
    EXPECT_EQ(form.page.preview, std::vector<std::string>{"kept"}) << key;
    EXPECT_EQ(form.currentReportNode, "") << key;
  }
  // Plate drill, TestJet, transfer probe, board test point and drill file nodes.
  struct Case {
    std::string key;
    std::string line;  // a line the report holds
    bool current;      // the node becomes the current report node
  } cases[] = {
      {PlateKey() + "TJP|NCDrill|", "M48", true},
      {PlateKey() + "MNDK|StandardDrill|", "! Plate Drill Standard Drill Report", true},
      {PlateKey() + "TJP|TestJet|", "!TJP| TestJet Probe Report", false},
      {PlateKey() + "TRPK|1SWTDrill|", "! Transfer Probe Report", true},
      {SetKey() + "StandardTestPoints|TopSide|", "! Test Points On Top Side: 2", true},
      {DrillFileKey("TOOL") + "XYPrefixDrill|", "! Total Drill Points: 2", true},
      {product->Key() + "PRReport|ProbePartNums|", "! Standard Probe Part Numbers Report", false},
  };
  for (const Case& c : cases) {
    form.currentReportNode.clear();
    const auto lines = Run(c.key);
    EXPECT_NE(std::find(lines.begin(), lines.end(), c.line), lines.end()) << c.key;
    EXPECT_EQ(form.currentReportNode, c.current ? c.key : "") << c.key;
  }
  // Append Tooling is offered by the drill and test point forms 2 to 6 (the board has tooling).
  Run(SetKey() + "SWTCombo|BothSides|");
  EXPECT_TRUE(form.appendToolingEnabled);
  Run(SetKey() + "NCTestPoints|BothSides|");
  EXPECT_FALSE(form.appendToolingEnabled);
  // An IPC node offers "ipc" for the file; other board reports "rpt".
  form.SelectPrintReport(BoardKey() + "IPC|I356|", ReportPage::kPreview);
  EXPECT_EQ(form.reportFileExtension, "ipc");
  form.SelectPrintReport(SetKey() + "SWTCombo|BothSides|", ReportPage::kPreview);
  EXPECT_EQ(form.reportFileExtension, "rpt");
  // The probes list keeps the report node chosen before it: Print prints that one.
  form.currentReportNode.clear();
  Run(product->Key() + "PRReport|ProbePartNums|");
  EXPECT_EQ(form.PrintToFile((dir / "list.rpt").string()), "No Report Selected!");
}

TEST_F(ReportTreeTest, RoutingReadsTheNodesOwnWordsNotModelKeys) {
  // Board keys holding "Top" and "Parts|" words and a product key holding "CBReport".
  product->CircuitBoards().Remove(1);
  board = AddBoard("B1", "TopBoard");
  auto spare = AddBoard("B2", "SpareParts");
  LoadForm();
  form.allBoards = false;
  auto lines = Run(SetKey() + "StandardTestPoints|BothSides|");
  EXPECT_NE(std::find(lines.begin(), lines.end(), "! Test Points On Both Side: 3"), lines.end());
  lines = Run(DrillFileKey("ELEC") + "StandardDrill|");
  EXPECT_NE(std::find(lines.begin(), lines.end(), "! Total Drill Points: 3"), lines.end());
  const std::string spareDrill =
      BoardKey(spare) + "Drill|" + std::to_string(spare->DrillCollection()->Item(std::string_view("TOOL"))->ID());
  lines = Run(spareDrill + "StandardDrill|");
  EXPECT_NE(std::find(lines.begin(), lines.end(), "! Total Drill Points: 2"), lines.end());
  lines = Run(SetKey(spare) + "SWTDrill|BottomSide|");
  EXPECT_NE(std::find(lines.begin(), lines.end(), "! Test Points On Bottom Side: 1"), lines.end());
  // Letter case of the words does not matter.
  EXPECT_TRUE(form.WordsOf(SetKey(spare) + "SWTDrill|BottomSide|").size() > 4);
  // A board's transfer probe set writes the transfer probe report, under any of its side nodes.
  auto transfer = board->Fixtures()->Add("TRPK|2", "TRPK|2");
  transfer->TPAdd(7, "T7", 0.5f, 0.5f, qsb::qviSides::qvTop, 0.05f);
  LoadForm();
  for (const char* side : {"TopSide|", "BothSides|"}) {
    lines = Run(BoardKey() + "POS|TRPK|2StandardTestPoints|" + side);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "! Transfer Probe Report"), lines.end()) << side;
    EXPECT_NE(std::find(lines.begin(), lines.end(), "! Total Probes: 1"), lines.end()) << side;
  }
}

// Building the tree and running reports leave the sets as they were: a board with no current set
// is reported with its first set, which stays not current.
TEST_F(ReportTreeTest, ReportsLeaveTheBoardsSetsAsTheyAre) {
  auto set = MainSet();
  board->Fixtures()->SetCurrent(nullptr);
  set->psClearFixtureChanged();
  const qsb::qviSortTestPoints sortBefore = set->Sort();
  std::vector<std::string> namesBefore;
  for (int32_t i = 1; i <= set->TPCount(); ++i) namesBefore.push_back(set->TPName(i));
  LoadForm();
  EXPECT_EQ(board->Fixtures()->Current(), nullptr);
  for (int32_t sort : {1, 2, 3, 10}) {
    form.probeSort = sort;
    for (const char* report : {"StandardTestPoints|BothSides|", "SWTCombo|TopSide|", "NCTestPoints|BottomSide|"})
      Run(SetKey() + report);
  }
  for (const char* selection : {"SortByProbeNumber|", "NWOP|", "AN|"})
    Run(BoardKey() + "Nets|StandardNetList|" + selection);
  const auto numbers = Run(product->Key() + "PRReport|ProbePartNums|");
  EXPECT_NE(std::find_if(numbers.begin(), numbers.end(),
                         [](const std::string& line) { return line.find("P-100") != std::string::npos; }),
            numbers.end());
  std::vector<std::string> namesAfter;
  for (int32_t i = 1; i <= set->TPCount(); ++i) namesAfter.push_back(set->TPName(i));
  EXPECT_EQ(namesAfter, namesBefore);
  EXPECT_EQ(set->Sort(), sortBefore);
  EXPECT_EQ(board->Fixtures()->Current(), nullptr);
  EXPECT_FALSE(set->pfGetFixtureChanged());
}

TEST_F(ReportTreeTest, FollowsTheModelAndForgetsGoneBoards) {
  LoadForm();
  Run(SetKey() + "SWTDrill|TopSide|");
  ASSERT_FALSE(form.currentReportNode.empty());
  std::weak_ptr<qsb::CircuitBoard> gone = board;
  product->CircuitBoards().Remove(1);
  board.reset();
  LoadForm();
  EXPECT_TRUE(form.currentReportNode.empty());
  EXPECT_TRUE(gone.expired());
  EXPECT_EQ(RttChildTexts(form.tvReports, product->Key() + "PRReport|CircuitBoards|"), std::vector<std::string>{"None"});
}

// The placeholders of a product without boards, a board without sets and a plate without
// transfer sets are the tree's shared placeholder nodes: key parent & "None", image "None"; a
// click on one runs nothing.
TEST_F(ReportTreeTest, PlaceholdersAreTheSharedPlaceholderNodes) {
  auto empty = CurrentSession().System().Products().Add("EMPTY");
  auto bare = AddBoard("B9");
  bare->Fixtures()->Remove("MFK|");
  auto plain = std::make_shared<qsb::Plate>();
  plain->SetKey("PL9|");
  plain->SetName("Bare plate");
  product->Plates().Add(plain, "PL9|");
  LoadForm();
  const std::string parents[] = {empty->Key() + "PRReport|CircuitBoards|", BoardKey(bare) + "POS|",
                                 product->Key() + "PRReport|Plates|PL9|PltReport|",
                                 BoardKey(bare) + "Testers|CheckSum|"};
  const std::string texts[] = {"None", "None", "No Transfer Probes", "None"};
  for (size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(parents[i]);
    const platform::TreeNode* node = form.tvReports.Find(parents[i] + "None");
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->Text(), texts[i]);
    EXPECT_EQ(node->Image(), "None");
    EXPECT_EQ(RttChildTexts(form.tvReports, parents[i]), std::vector<std::string>{texts[i]});
    form.currentReportNode.clear();
    EXPECT_TRUE(form.RunIntoPreview(parents[i] + "None"));
    EXPECT_TRUE(form.currentReportNode.empty());
  }
}

}  // namespace
}  // namespace qx::test
