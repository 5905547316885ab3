// A compare of a board and its revision with pads and probes, in the real main window offscreen:
// the part report of undersized pads, the pins of a net pair, the pin pairs of the net
// list and its find, the pad report's columns and the revision page's "Save Revision Report"
// when no report file can be made.
#include <QAction>
#include <QMenu>
#include <QToolButton>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/analysis/board_alignment.h"
#include "app/analysis/compare_catalogue.h"
#include "app/analysis/compare_report_find.h"
#include "app/analysis/compare_report_grids.h"
#include "app/analysis/compare_report_select.h"
#include "app/analysis/compare_report_text.h"
#include "app/analysis/compare_run.h"
#include "app/analysis/compare_state.h"
#include "app/analysis/revision_products.h"
#include "app/base/fixture_lookups.h"
#include "app/model/compare_layer.h"
#include "app/model/compare_part.h"
#include "app/model/compare_records.h"
#include "app/model/my_circuit_board.h"
#include "app/model/my_circuit_boards.h"
#include "app/model/my_fixture.h"
#include "app/model/probe_net.h"
#include "app/base/main_window_services.h"
#include "app/shell/qt/main_window.h"
#include "app/views/design_centre.h"
#include "app/views/main_views.h"
#include "app/views/qt/revision_page_widget.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "platform/ui/list_view.h"
#include "tests/app/shell/qt/design_centre_clicks.h"
#include "tests/app/shell/shell_fixture.h"
#include "tests/common/temp_folder.h"

namespace qx::test {
namespace {

// A two-pin part: pin 1 at x with the round pad under it (size 0: no pad) and its name, pin 2
// 0.05 to the right; both pins on the net.
struct PinSpec {
  std::string part;
  float x;
  std::string net;
  float pad;
  std::string pin = "1";
};

// The pad type of the pad at x = 4: longer than the 26 characters of its column.
constexpr char kLongPadType[] = "Pad Of A Type Named At Length";

class CompareProbePadsMainTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    window = std::make_unique<MainForm>();
    window->resize(1000, 700);
    window->show();
    main = gfGetOrAddProduct("Fixture", "FX|");
    messages->QueueText("Rev B");
    rev = gfAddRevision();
  }
  void TearDown() override {
    gCompareShown() = {};
    gCompareReport() = {};
    window.reset();
    ShellTest::TearDown();
  }
  // A board of the parts at y = 1 with their pads on the top layer and its per-board object.
  static std::shared_ptr<qsb::CircuitBoard> Board(const std::shared_ptr<qsb::Product>& product,
                                                  const std::string& key, const std::vector<PinSpec>& pins) {
    auto board = product->CircuitBoards().Add("Board", key);
    auto top = board->Layers()->Add("Top", qsb::qviLayerTypes::qvLTTrace, "Top");
    for (const PinSpec& p : pins) {
      auto net = board->Nets()->LookUp(p.net);
      if (!net) net = board->Nets()->Add(p.net);
      auto part = board->Parts()->Add(p.part, qsb::qviSides::qvTop, p.x, 1, 0.1f, 0.1f);
      part->PinAdd1(p.pin, p.x, 1, qsb::qviSides::qvTop, net->ID(), {}, {});
      part->PinAdd1("2", p.x + 0.05f, 1, qsb::qviSides::qvTop, net->ID(), {}, {});
      if (p.pad > 0) {
        const int32_t shape = board->pfGetBoardShapeCode(qsb::qviShapesTypes::qvSTCircle, p.pad, p.pad, 0, 0);
        top->pfAddPad(p.x, 1, shape, net->ID(), 0, 0, 0, p.x == 4 ? kLongPadType : "Pad", "", 0, 0);
      }
    }
    board->Nets()->psCountNetPins();
    auto record = gfGetProductFixture(product.get())->MyCircuitBoards().Add(key);
    record->InitializeCB(board, "Fixture");
    record->GetAllCBValues(true);
    return board;
  }
  // A probe of board 1's test-point set at the pin of the part.
  static void Probe(const std::shared_ptr<qsb::CircuitBoard>& board, int32_t number, const std::string& part,
                    const std::string& net) {
    auto p = board->Parts()->LookUp(part);
    auto set = gfGetFixture(board.get(), "MFK|");
    ASSERT_NE(set, nullptr);
    set->TPAddWithNet(number, "TP" + std::to_string(number), p->XCenter(), 1, qsb::qviSides::qvTop, 0.05f,
                      board->Nets()->LookUp(net)->ID());
  }
  void Compare() {
    gCompareState().CBsAligned = true;
    gsAlignCompareBoards(b1, b2, false, true);
    ASSERT_TRUE(gCompareState().CompareRunDone);
    gsInitCompareReportGroups();
    gsSetCurrentCompareGroup(1);  // "Standard Reports"
  }
  // Lists the report of the caption as the report list does when its entry is chosen.
  void Choose(int32_t family, const std::string& caption) {
    const auto& sections = CompareReportGroups()[1].Sections;
    for (size_t i = 0; i < sections.size(); ++i)
      if (sections[i].SectionFamily == family) gsSelectCompareReport(static_cast<int32_t>(i), list);
    const platform::ListItem* item = nullptr;
    for (const auto& entry : list.Items())
      if (entry.text == caption) item = &entry;
    ASSERT_NE(item, nullptr) << caption;
    gsSelectCompareListItem(*item);
  }
  static std::string PartNames() {
    std::string text;
    for (const auto& p : gCompareReport().Parts) text += (text.empty() ? "" : " ") + p->Name();
    return text;
  }
  std::unique_ptr<MainForm> window;
  std::shared_ptr<qsb::Product> main, rev;
  std::shared_ptr<qsb::CircuitBoard> b1, b2;
  platform::ListView list;
};

TEST_F(CompareProbePadsMainTest, UndersizedPadsAreTheRevisionsPads) {
  ASSERT_NE(rev, nullptr);
  // R1's pad shrinks on the revision; R2's pad grows; R3 keeps a large pad on both.
  b1 = Board(main, "B1", {{"R1", 1, "A1", 0.05f}, {"R2", 2, "A2", 0.01f}, {"R3", 3, "A3", 0.05f}});
  b2 = Board(rev, "B2", {{"R1", 1, "A1", 0.01f}, {"R2", 2, "A2", 0.05f}, {"R3", 3, "A3", 0.05f}});
  Probe(b1, 1, "R1", "A1");
  Probe(b1, 2, "R2", "A2");
  Probe(b1, 3, "R3", "A3");
  Compare();
  ASSERT_EQ(gfGetMyCB(b1.get())->CompareProbes()->Count(), 3);
  Choose(kFamilyParts, "Probing Undersized Pads");
  EXPECT_EQ(PartNames(), "R1");
  // The report list's count says the same.
  const platform::ListItem* entry = nullptr;
  for (const auto& item : list.Items())
    if (item.text == "Probing Undersized Pads") entry = &item;
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->Column(1), "1");
}

TEST_F(CompareProbePadsMainTest, ANetPairShowsThePinsOfItsOwnTwoNets) {
  ASSERT_NE(rev, nullptr);
  // On the revision U1's pins moved from N1 to N2; U2 stays on N1, which N1 of board 1 matches.
  // N9 is on board 1 only, with a probe.
  b1 = Board(main, "B1", {{"U1", 1, "N1", 0.05f}, {"U2", 2, "N1", 0.05f}, {"U9", 9, "N9", 0.05f}});
  b2 = Board(rev, "B2", {{"U1", 1, "N2", 0.05f}, {"U2", 2, "N1", 0.05f}});
  Probe(b1, 1, "U9", "N9");
  Compare();
  // The main window makes the pair current, as a probe row of "Probe Net Change" asks it to.
  auto n1 = b1->Nets()->LookUp("N1"), n2 = b2->Nets()->LookUp("N2");
  window->Views().SetCurrentNet(n1, false, n2);
  const CompareShownPairs& shown = gCompareShown();
  ASSERT_NE(shown.Net2, nullptr);
  EXPECT_EQ(shown.Net2->Name, "N2");
  EXPECT_EQ(shown.NetCaption, "Net 1: N1, 2: N2");
  // The pin rows are those of N1 beside N2: U1's pins pair, U2's pins have no partner on N2.
  std::vector<std::string> rows;
  for (const NetListRow& r : shown.NetPinRows)
    rows.push_back(r.Part1 + "." + r.Pin1 + "=" + r.Part2 + "." + r.Pin2);
  EXPECT_EQ(rows, (std::vector<std::string>{"U1.1=U1.1", "U1.2=U1.2", "U2.1=.", "U2.2=."}));

  // In the probes design view a board-1 net without a partner tells its probes.
  ClickDesignHeader(*window, kDesignProbes);
  ASSERT_EQ(MainWindow().DesignPanel(), kDesignProbes);
  window->Views().SetCurrentNet(b1->Nets()->LookUp("N9"), false, nullptr);
  EXPECT_EQ(shown.Net2, nullptr);
  EXPECT_EQ(shown.NetCaption, "Net: N9, Probes: 1");
}

TEST_F(CompareProbePadsMainTest, NetListPairsPinsThroughTheirAliasesAndFindsInShownColumns) {
  ASSERT_NE(rev, nullptr);
  // U5's pin "1" is named "A" on the revision, in the same place; the net keeps its name.
  b1 = Board(main, "B1", {{"R9", 2, "NA", 0}, {"U5", 1, "NA", 0}});
  b2 = Board(rev, "B2", {{"R9", 2, "NA", 0}, {"U5", 1, "NA", 0, "A"}});
  Compare();
  Choose(kFamilyNetList, "Net List - All Nets");
  const std::vector<NetListRow>& listed = gCompareReport().NetListRows;
  std::vector<std::string> rows;
  for (const NetListRow& r : listed)
    if (r.Net1 && r.Net1->Name == "NA") rows.push_back(r.Part1 + "." + r.Pin1 + "=" + r.Part2 + "." + r.Pin2);
  ASSERT_EQ(rows, (std::vector<std::string>{"R9.1=R9.1", "R9.2=R9.2", "U5.1=U5.A", "U5.2=U5.2"}));
  // The find reads each text under its own column: with "Pin" hidden the pin "A" is not found,
  // the part "U5" still is (rows from 0; 0 also when nothing is found).
  NetReportKind kind = gCompareReport().NetList;
  ASSERT_GE(kind.Columns.ColumnShown.size(), 5u);
  EXPECT_EQ(gfFindCompareRecordRow(kind, &listed, "A", true, 0), 2);
  kind.Columns.ColumnShown[4] = false;
  EXPECT_EQ(gfFindCompareRecordRow(kind, &listed, "A", true, 0), 0);
  EXPECT_EQ(gfFindCompareRecordRow(kind, &listed, "U5", true, 0), 2);
  // The written rows keep all four columns whatever the kind hides.
  gCompareReport().NetList.Columns.ColumnShown[4] = false;
  const std::string text = gfBuildCompareReportText(3, ",");
  EXPECT_NE(text.find("\r\n1,NA,U5,1\r\n2,NA,U5,A\r\n"), std::string::npos) << text;
}

TEST_F(CompareProbePadsMainTest, APadReportHasFiveColumnsAndWritesTheNetAfterThem) {
  ASSERT_NE(rev, nullptr);
  // R4's pad, of a pad type longer than its column, is gone on the revision; its net's name holds
  // the delimiter.
  b1 = Board(main, "B1", {{"R4", 4, "A,4", 0.05f}});
  b2 = Board(rev, "B2", {{"R4", 4, "A,4", 0}});
  Compare();
  Choose(kFamilyPads, "Missing Pads, Top");
  ASSERT_NE(gCompareReport().Layer, nullptr);
  ASSERT_EQ(gCompareReport().Layer->ReportCount, 1);
  const std::string text = gfBuildCompareReportText(3, ",");
  EXPECT_NE(text.find("\r\nCB,Type,Size,X,Y\r\n-\r\n"), std::string::npos) << text;
  EXPECT_NE(text.find("," + std::string(kLongPadType) + ",0.05,4,1,\"A,4\"\r\n2,Missing,,,,\r\n"),
            std::string::npos)
      << text;
  // Column-aligned, the size follows the long type after a blank, and the net comes last.
  const std::string aligned = gfBuildCompareReportText(3, "|");
  EXPECT_NE(aligned.find("1  " + std::string(kLongPadType) + " 0.05"), std::string::npos) << aligned;
  EXPECT_NE(aligned.find("A,4\r\n2  Missing\r\n"), std::string::npos) << aligned;
}

TEST_F(CompareProbePadsMainTest, SaveRevisionReportSaysWhenTheReportFileCannotBeMade) {
  ASSERT_NE(rev, nullptr);
  b1 = Board(main, "B1", {{"R1", 1, "A1", 0.05f}});
  b2 = Board(rev, "B2", {{"R1", 1, "A1", 0.05f}});
  Compare();
  RevisionPageWidget* page = ActiveRevisionPage();
  ASSERT_NE(page, nullptr);
  QToolButton* save = page->Button(0, "FileSave");
  ASSERT_NE(save, nullptr);
  ASSERT_NE(save->menu(), nullptr);
  auto* listReport = save->menu()->findChild<QAction*>("CLR");
  ASSERT_NE(listReport, nullptr);
  quorvex::test::TempFolder folder{"qx_compare_report_file"};
  const char* tmp = std::getenv("QUORVEX_DATA_DIR");
  const std::string keptTmp = tmp ? tmp : "";
  setenv("QUORVEX_DATA_DIR", "/dev/null/no-data-folder", 1);
  messages->ClearShown();
  listReport->trigger();
  if (keptTmp.empty())
    unsetenv("QUORVEX_DATA_DIR");
  else
    setenv("QUORVEX_DATA_DIR", keptTmp.c_str(), 1);
  ASSERT_FALSE(messages->Shown().empty());
  EXPECT_EQ(messages->Last().text.rfind("Error opening file: ", 0), 0u) << messages->Last().text;
}

}  // namespace
}  // namespace qx::test
