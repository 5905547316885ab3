// The pads of the current net: rows for one board and for a comparison, filters, the pad
// location read back from a row, the grid's row change, and the Net Pads Report.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "app/model/net_display.h"

#include "app/model/dft_pads.h"
#include "app/base/general_report.h"
#include "boardlib/views/quorvex.h"
#include "platform/core/error.h"
#include "platform/core/text_file.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/fake_data_grid.h"
#include "tests/app/model/probe_model_fixture.h"

namespace qx::test {
namespace {

class NetPads : public ProbeModelTest {
 protected:
  // Board 1 as the fixture makes it, with probe 12 "TP1" on BOTHNET's pad at (3, 1) and an
  // alternate 40 at (3, 2); board 2 the same board with one more BOTHNET pad at (7, 2) and
  // without the top pad at (3, 2).
  void MakeBoards() {
    MakeBoard();
    board1 = board;
    net1 = nets[2];
    auto set = board1->Fixtures()->Add("MFK|");
    set->TPAddWithNet(12, "TP1", 3, 1, qsb::qviSides::qvTop, 0.05f, net1->ID());
    auto alt = board1->Fixtures()->Add("ALTF|", "ALTF|");
    alt->TPAddWithNet(40, "", 3, 2, qsb::qviSides::qvTop, 0.05f, net1->ID());
    top->SetPadName(top->FindPad(3, 1), "U1-3");
    top->SetPadName(top->FindPad(3, 2), "A|B");  // a name with the row's separator
    const auto keepProduct = product;
    top1 = top;
    MakeBoard();
    product1 = keepProduct;
    board2 = board;
    net2 = nets[2];
    Pad(top, 7, 2, 2);
    top->SetPadName(top->FindPad(3, 1), "U1-3X");
    top->DeletePad(top->FindPad(3, 2));
  }
  std::shared_ptr<qsb::Product> product1;
  std::shared_ptr<qsb::Layer> top1;
  std::shared_ptr<qsb::CircuitBoard> board1, board2;
  std::shared_ptr<qsb::Net> net1, net2;
};

TEST_F(NetPads, RowsOfOneBoardAndFilters) {
  MakeBoards();
  clsNetDisplay d;
  EXPECT_EQ(d.RowCount(), 1);
  d.SetLastGridRow(4, 3);
  d.BuildPadsOnNetArray(nullptr, nullptr);
  EXPECT_EQ(d.RowCount(), 1);
  EXPECT_EQ(d.PadOnNet(0), "|||||||||");
  EXPECT_EQ(d.LastGridRow(4), -1);
  EXPECT_THROW(d.LastGridRow(5), platform::Error);

  d.BuildPadsOnNetArray(net1.get(), nullptr);
  ASSERT_EQ(d.RowCount(), 3);
  EXPECT_EQ(d.NetName(), "BOTHNET");
  const std::string type = d.RowFields(0)[2];
  EXPECT_EQ(d.PadOnNet(0), "1|U1-3|" + type + "||0.05|Top|3|1|12, TP1|");
  EXPECT_EQ(d.RowFields(1)[1], "A|B");
  EXPECT_EQ(d.RowFields(1)[6], "3");
  EXPECT_EQ(d.RowFields(1)[9], "40, ");
  EXPECT_EQ(d.RowFields(2)[5], "Bottom");
  EXPECT_EQ(d.PadOnNet(3), "");

  platform::ComboBox box;
  d.FillPadTypeCombo(box);
  ASSERT_EQ(box.ListCount(), 12);
  EXPECT_EQ(box.List(0), "All Pads");
  EXPECT_EQ(box.ItemData(1), -2);
  EXPECT_EQ(box.List(2), "Pad");
  EXPECT_EQ(box.ItemData(11), 10);
  EXPECT_EQ(box.ListIndex(), 0);
  // Only vias: the pad at (3, 2) made one.
  top1->SetQVPadType(top1->FindPad(3, 2), qsb::qviPadType::qvPTVia);
  box.SetListIndex(3);
  d.PadTypeComboClick(box);
  EXPECT_EQ(d.FilterText(), "Via");
  d.BuildPadsOnNetArray(net1.get(), nullptr);
  ASSERT_EQ(d.RowCount(), 1);
  EXPECT_EQ(d.RowFields(0)[1], "A|B");
  // No ICT access pad definitions: nothing is an access pad, one empty row.
  box.SetListIndex(1);
  d.PadTypeComboClick(box);
  d.BuildPadsOnNetArray(net1.get(), nullptr);
  EXPECT_EQ(d.RowCount(), 1);
  EXPECT_EQ(d.PadOnNet(0), "|||||||||");
  // With definitions the access field names the pad's status in words.
  clsDFTPads pads;
  pads.InitPads();
  gsSetDFTPads(&pads);
  box.SetListIndex(0);
  d.PadTypeComboClick(box);
  d.BuildPadsOnNetArray(net1.get(), nullptr);
  gsSetDFTPads(nullptr);
  ASSERT_EQ(d.RowCount(), 3);
  EXPECT_EQ(d.RowFields(0)[3], "EXCLUDE");
  EXPECT_EQ(d.RowFields(1)[3], "OK");
}

TEST_F(NetPads, ComparisonRowsAndLocations) {
  MakeBoards();
  clsNetDisplay d;
  d.BuildPadsOnNetArray(net1.get(), net2.get());
  // Top: (3, 1) on both, (3, 2) on board 1 only, then (7, 2) on board 2 only; bottom: (3, 1).
  ASSERT_EQ(d.RowCount(), 4);
  const auto& both = d.RowFields(0);
  EXPECT_EQ(both[0], "1\r2");
  EXPECT_EQ(both[1], "U1-3\rU1-3X");
  EXPECT_EQ(both[5], "Top\rTop");
  EXPECT_EQ(both[6], "3\r3");
  EXPECT_EQ(both[8], "12, TP1");
  EXPECT_EQ(d.RowFields(1)[5], "Top");
  EXPECT_EQ(d.RowFields(1)[1], "A|B");
  const auto& second = d.RowFields(2);
  EXPECT_EQ(second[1], "\r");
  EXPECT_EQ(second[6], "\r7");
  EXPECT_EQ(second[5], "\rTop");
  EXPECT_EQ(second[8], "");
  EXPECT_EQ(d.RowFields(3)[5], "Bottom\rBottom");

  // Locations read back in inches from rows written in millimetres and in inches.
  for (const int32_t units : {3, 0}) {
    Program().tables.gDisplayUnits = units;
    d.BuildPadsOnNetArray(net1.get(), net2.get());
    EXPECT_EQ(d.RowFields(2)[6], units == 3 ? "\r177.8" : "\r7");
    platform::FakeDataGrid grid;
    grid.SetSource(&d);
    grid.Refresh();
    struct Case {
      int32_t row;
      float x, y;
      int32_t side;
      bool viewPort;
    };
    for (const Case& c : {Case{0, 3, 1, 1, false}, Case{2, 7, 2, 1, true}, Case{3, 3, 1, 2, false}}) {
      grid.SetRow(c.row);
      float x = -1, y = -1;
      int32_t side = 0;
      bool viewPort = false;
      ASSERT_TRUE(d.GetNetPadLocation(&grid, x, y, side, viewPort));
      EXPECT_NEAR(x, c.x, 1e-5) << units << " row " << c.row;
      EXPECT_NEAR(y, c.y, 1e-5) << units << " row " << c.row;
      EXPECT_EQ(side, c.side);
      EXPECT_EQ(viewPort, c.viewPort);
    }
  }
}

TEST_F(NetPads, RowChangeAndNextPad) {
  MakeBoards();
  auto b = Load();  // the per-board object of board 2
  clsNetDisplay d;
  d.BuildPadsOnNetArray(net1.get(), net2.get());
  platform::FakeDataGrid grid({"CB", "Name", "Type", "ICT Access", "Size", "Side", "X", "Y", "Probe", "Alt"});
  grid.SetSource(&d);
  grid.Refresh();
  ASSERT_EQ(grid.ShownRows().size(), 4u);
  EXPECT_EQ(grid.ShownRows()[1][1], "A|B");
  EXPECT_EQ(grid.ShownBookmarks()[3], "3");
  std::vector<int32_t> rulesShown;
  clsNetDisplay::ShowPadRules() = [&](int32_t pad, int32_t, clsMyCircuitBoard* board, int32_t side) {
    EXPECT_EQ(board, b.get());
    rulesShown.push_back(pad * 10 + side);
  };
  auto view1 = qsb::Quorvex::Create();
  auto view2 = qsb::Quorvex::Create();
  grid.SetRow(2);  // only on board 2
  EXPECT_TRUE(d.NetPadsSelectChange(grid, view1.get(), view2.get(), true, b.get()));
  EXPECT_EQ(grid.Selected(), std::vector<std::string>{"2"});
  EXPECT_TRUE(view1->Arrow(1));
  EXPECT_TRUE(view2->Arrow(1));
  ASSERT_EQ(rulesShown.size(), 1u);
  EXPECT_EQ(rulesShown[0], top->FindPad(7, 2) * 10 + 1);

  d.SetLastGridRow(4, 3);  // the last row: wraps to the first
  EXPECT_TRUE(d.TabToPads(grid, view1.get(), nullptr, false, b.get()));
  EXPECT_EQ(d.LastGridRow(4), 0);
  EXPECT_TRUE(d.TabToPads(grid, view1.get(), nullptr, false, b.get()));
  EXPECT_EQ(d.LastGridRow(4), 1);
  EXPECT_EQ(grid.Selected(), std::vector<std::string>{"1"});
  d.Clear();
  grid.Refresh();
  grid.SetRow(0);
  float x = 0, y = 0;
  int32_t side = 0;
  bool viewPort = false;
  EXPECT_TRUE(d.GetNetPadLocation(&grid, x, y, side, viewPort));  // the empty row reads 0, 0
  EXPECT_FALSE(d.GetNetPadLocation(nullptr, x, y, side, viewPort));
  clsNetDisplay::ShowPadRules() = nullptr;
}

std::string Golden(const std::string& name, const std::string& actual) {
  const std::string path = std::string(QUORVEX_TEST_DATA) + "/app/" + name;
  if (std::getenv("QUORVEX_UPDATE_GOLDEN")) std::ofstream(path, std::ios::binary) << actual;
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST_F(NetPads, ReportInThreeLayouts) {
  MakeBoards();
  clsNetDisplay d;
  d.ReportDate = [] { return std::string("12/17/2026"); };
  d.BuildPadsOnNetArray(net1.get(), net2.get());
  const struct {
    const char* delim;
    const char* golden;
    const char* extension;
  } layouts[] = {{"\t", "net_pads_report_tab.txt", "prn"},
                 {",", "net_pads_report_comma.txt", "csv"},
                 {"|", "net_pads_report_column.txt", "txt"}};
  for (const auto& layout : layouts) {
    ASSERT_TRUE(d.PrintNetPadsReport(layout.delim));
    GeneralReportWindow& viewer = frmGeneralPrint();
    EXPECT_EQ(viewer.ReportText(), Golden(layout.golden, viewer.ReportText())) << layout.golden;
    EXPECT_EQ(viewer.FileExtension(), layout.extension);
    EXPECT_EQ(viewer.Caption(), "Net Pads Report");
    EXPECT_EQ(viewer.ReportTitle(), "BOTHNET_Pads");
    EXPECT_EQ(viewer.SaveFilePrompt(), "Save Net Pads Report");
    // The comma layout quotes a field holding a comma.
    if (std::string(layout.delim) == ",") {
      EXPECT_NE(viewer.ReportText().find(",\"12, TP1\","), std::string::npos);
    }
  }
}

// A line that cannot be written is passed over: the lines after it, the pad lines and the
// viewer's settings all follow as usual.
TEST_F(NetPads, ReportGoesOnPastALineThatFails) {
  MakeBoards();
  clsNetDisplay d;
  d.ReportDate = []() -> std::string { platform::Raise(platform::err::kDiskFull, "date"); };
  d.BuildPadsOnNetArray(net1.get(), net2.get());
  ASSERT_TRUE(d.PrintNetPadsReport("\t"));
  GeneralReportWindow& viewer = frmGeneralPrint();
  const std::string& text = viewer.ReportText();
  EXPECT_EQ(text.find("Net Pads Report, "), std::string::npos) << text;
  EXPECT_EQ(text.rfind("Circuit Board: ", 0), 0u) << text;
  EXPECT_NE(text.find("Format: Tab Delimitted"), std::string::npos) << text;
  EXPECT_NE(text.find("CB\tName\t"), std::string::npos) << text;
  EXPECT_NE(text.find("U1-3"), std::string::npos) << text;
  EXPECT_EQ(viewer.Caption(), "Net Pads Report");
  EXPECT_EQ(viewer.FileExtension(), "prn");
  EXPECT_EQ(viewer.ReportTitle(), "BOTHNET_Pads");
  EXPECT_EQ(viewer.SaveFilePrompt(), "Save Net Pads Report");
}

// With no folder for the working file the report stops with the open error, not unseen.
TEST_F(NetPads, ReportWithoutAWorkingFileSaysSo) {
  MakeBoards();
  clsNetDisplay d;
  d.BuildPadsOnNetArray(net1.get(), net2.get());
  const char* old = std::getenv("QUORVEX_DATA_DIR");
  const std::string saved = old ? old : "";
  setenv("QUORVEX_DATA_DIR", "/dev/null/no-data-folder", 1);
  const bool printed = d.PrintNetPadsReport("\t");
  if (old)
    setenv("QUORVEX_DATA_DIR", saved.c_str(), 1);
  else
    unsetenv("QUORVEX_DATA_DIR");
  EXPECT_FALSE(printed);
  ASSERT_FALSE(messages->Shown().empty());
  EXPECT_EQ(messages->Last().text.rfind("Error opening file: ", 0), 0u) << messages->Last().text;
}

}  // namespace
}  // namespace qx::test
