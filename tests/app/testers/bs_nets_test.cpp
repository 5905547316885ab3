// Boundary-scan net coverage as the design-for-test panel shows it: categories, entries, list
// view counts, grid rows, highlighting and report lines on a hand-made board; the series record's
// scan type rule.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/model/bscan_coverage.h"
#include "app/model/connected_nets.h"
#include "app/testers/bs_nets.h"
#include "app/testers/bs_part.h"
#include "boardlib/devices/part_test.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "platform/core/text_file.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/list_view.h"
#include "tests/common/gencad_import.h"
#include "tests/common/shared_data.h"
#include "tests/common/temp_folder.h"

#include <algorithm>
#include <fstream>
#include <map>

namespace qx::test {
namespace {

using BST = qsb::qviBoundaryScanType;
using Texts = std::vector<std::string>;

class BsNetsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    product = std::make_shared<qsb::Product>();
    board = product->CircuitBoards().Add("B");
    for (int i = 1; i <= 8; ++i) {
      auto net = board->Nets()->Add("N" + std::to_string(i));
      net->SetNoConnect(i == 8);  // N8 is no-connect
    }
    // U1 (scan test): N1 In, N2 Out, N3 InOut, N4 TDI, N5 Buffer, N6 Linkage. U2 (scan test): N1 Out.
    // U3 without a scan test: N7 Out.
    Part("U1", {1, 2, 3, 4, 5, 6},
         {BST::qvBSTIn, BST::qvBSTOut, BST::qvBSTInOut, BST::qvBSTTDI, BST::qvBSTBuffer, BST::qvBSTLinkage}, true);
    Part("U2", {1}, {BST::qvBSTOut}, true);
    Part("U3", {7}, {BST::qvBSTOut}, false);
    gsComputeBScanNetCoverage(board.get(), nullptr);
  }
  void Part(const std::string& name, std::vector<int> nets, std::vector<BST> types, bool scanTest) {
    auto p = board->Parts()->Add(name, qsb::qviSides::qvTop, 1, 1, 0.1f, 0.1f);
    for (size_t i = 0; i < nets.size(); ++i) {
      p->PinAdd1(std::to_string(i + 1), static_cast<float>(i), 0, qsb::qviSides::qvTop,
                 board->Nets()->LookUp("N" + std::to_string(nets[i]))->ID(), {}, {});
      p->SetPinBoundaryScanType(static_cast<int32_t>(i + 1), types[i]);
    }
    if (scanTest) {
      auto t = std::make_shared<qsb::PartTest>();
      t->SetTestType(qsb::qviPartTestType::qvPTTBoundaryScan);
      p->Tests().Add(t, "T14");
    }
  }
  void Refresh(clsBSNets& bs) {
    bs.Clear();
    bs.SetCB(board);
    bs.FillNetPinsArray(board);
    bs.FillNetScanArrays(board);
  }
  std::shared_ptr<qsb::Product> product;
  std::shared_ptr<qsb::CircuitBoard> board;
};

TEST_F(BsNetsTest, CategoriesEntriesAndCounts) {
  clsBSNets bs;
  Refresh(bs);
  EXPECT_EQ(bs.CategoryEntries(0), (Texts{"N1|Interconnect|U1-1 (In), U2-1 (Out)"}));
  EXPECT_EQ(bs.CategoryEntries(1),
            (Texts{"N2|Out Only|U1-2 (Out)", "N3|Bidir|U1-3 (InOut)", "N5|Out Only|U1-5 (Buffer)"}));
  // A TAP pin and a Linkage pin list nothing; a part without a scan test neither.
  EXPECT_EQ(bs.CategoryEntries(2), (Texts{"N4|TAP Port|", "N6|None|", "N7|None|"}));
  EXPECT_EQ(bs.CategoryEntries(3), (Texts{""}));  // nothing probed: one empty entry
  EXPECT_EQ(bs.CategoryEntries(4), bs.CategoryEntries(2));
  EXPECT_EQ((std::vector<int32_t>{bs.NetsCount(0), bs.NetsCount(1), bs.NetsCount(2), bs.NetsCount(3),
                                  bs.NetsCount(4), bs.NetsCount(5), bs.NetsCount(-1)}),
            (std::vector<int32_t>{1, 3, 3, 0, 3, 0, 0}));

  platform::ListView list;
  clsBSNets::InitBoundaryScanListView(list);
  bs.ListBSCounts(list);
  ASSERT_EQ(list.Count(), 5u);
  struct Row {
    const char* key;
    const char* text;
    const char* count;
    const char* percent;
    int32_t color;
  } const rows[] = {{"Connected", "Interconnect (Testable) BScan Nets", "1", "14.3", 65280},
                    {"Partial", "Nets With BScan Pins", "3", "42.9", 16744703},
                    {"WOScanPins", "Nets Without BScan Pins", "3", "42.9", 255},
                    {"ProbedWOScanPins", "Probed Nets W/O BScan Pins", "0", "0", 65280},
                    {"UnProbedWOScanPins", "Un-Probed Nets W/O BScan Pins", "3", "42.9", 255}};
  for (size_t i = 0; i < 5; ++i) {
    const auto& item = list.At(i);
    EXPECT_EQ(item.key, rows[i].key);
    EXPECT_EQ(item.text, rows[i].text);
    EXPECT_EQ(item.Column(1), rows[i].count) << i;
    EXPECT_EQ(item.Column(2), rows[i].percent) << i;
    EXPECT_EQ(item.color, rows[i].color) << i;
  }
  // The no-connect net counts when the switch is on.
  bs.SetIncludeNoConnectNets(true);
  Refresh(bs);
  EXPECT_EQ(bs.NetsCount(2), 4);
  bs.ListBSCounts(list);
  EXPECT_EQ(list.At(0).Column(2), "12.5");
}

TEST_F(BsNetsTest, GridRowsHighlightingAndReportLines) {
  clsBSNets bs;
  Refresh(bs);
  EXPECT_EQ(bs.NetName(0), "");  // nothing shown before a row is ticked
  platform::ListView list;
  clsBSNets::InitBoundaryScanListView(list);
  board->Nets()->LookUp("N7")->SetColor(99);
  bs.BoundaryScanItemCheck(list.At(1), 2);  // "Partial"
  EXPECT_EQ(bs.NetName(1), "N3");
  EXPECT_EQ(bs.NetName(3), "");
  EXPECT_EQ(board->Nets()->LookUp("N2")->Color(), 16744703);
  EXPECT_EQ(board->Nets()->LookUp("N5")->Color(), 16744703);
  EXPECT_EQ(board->Nets()->LookUp("N7")->Color(), 0);

  platform::GridRowBuffer rows(2, 3);
  bs.ScannedNets_UnboundReadData(rows, "", false);
  ASSERT_EQ(rows.RowsFilled(), 2);
  EXPECT_EQ(rows.Value(1, 0).text, "N3");
  EXPECT_EQ(rows.Value(1, 2).text, "U1-3 (InOut)");
  EXPECT_EQ(rows.Bookmark(1), "1");
  bs.ScannedNets_UnboundReadData(rows, "1", false);
  ASSERT_EQ(rows.RowsFilled(), 1);
  EXPECT_EQ(rows.Value(0, 0).text, "N5");
  // Backwards without a start: from the list's last row, which is how the grid finds its count.
  bs.ScannedNets_UnboundReadData(rows, "", true);
  ASSERT_EQ(rows.RowsFilled(), 2);
  EXPECT_EQ(rows.Value(0, 0).text, "N5");
  EXPECT_EQ(rows.Bookmark(0), "2");
  EXPECT_EQ(rows.Value(1, 0).text, "N3");
  bs.ScannedNets_UnboundReadData(rows, "x", false);
  EXPECT_EQ(rows.RowsFilled(), 0);
  // An empty category has no rows; with highlighting off nothing is coloured.
  bs.SetHighlightNets(false);
  bs.BoundaryScanItemCheck(list.At(3), 4);
  bs.ScannedNets_UnboundReadData(rows, "", false);
  EXPECT_EQ(rows.RowsFilled(), 0);
  EXPECT_EQ(board->Nets()->LookUp("N2")->Color(), 16744703);
  EXPECT_EQ(bs.pfGetCategoryColor("Partial"), 0);

  platform::MemoryTextWriter tab, columns, empty;
  bs.PrintNets(tab, "\t", {}, 1);
  EXPECT_EQ(tab.Text(), "N2\tOut Only\tU1-2 (Out)\r\nN3\tBidir\tU1-3 (InOut)\r\nN5\tOut Only\tU1-5 (Buffer)\r\n");
  bs.PrintNets(columns, "|", {1, 10, 30}, 0);
  EXPECT_EQ(columns.Text(), "N1       Interconnect        U1-1 (In), U2-1 (Out)\r\n");
  bs.PrintNets(empty, ",", {}, 3);
  EXPECT_EQ(empty.Text(), "");
  // A refresh keeps the chosen category in the grid.
  bs.SetHighlightNets(true);
  bs.BoundaryScanItemCheck(list.At(1), 2);
  Refresh(bs);
  EXPECT_EQ(bs.NetName(2), "N5");
  bs.Clear();
  EXPECT_FALSE(bs.CB());
  EXPECT_EQ(bs.NetName(0), "");
}

TEST(BsNetsVideo, CategoryCountsOfTwoLoadedICsEqualThoseOfThePinsAndNets) {
  QUORVEX_REQUIRE_SHARED_DATA("gencad");
  quorvex::test::TempFolder folder{"quorvex_bsnets_video"};
  const auto video = quorvex::test::ImportSharedGenCad("video.cad", folder.Path());
  ASSERT_TRUE(video.read);
  auto board = video.Board();
  // The two parts with the most pins.
  std::vector<std::shared_ptr<qsb::Part>> parts;
  for (const auto& p : *board->Parts()) parts.push_back(p);
  std::sort(parts.begin(), parts.end(), [](const auto& a, const auto& b) { return a->PinCount() > b->PinCount(); });
  ASSERT_GE(parts.size(), 2u);
  const BST cycle[] = {BST::qvBSTIn, BST::qvBSTOut, BST::qvBSTInOut, BST::qvBSTBuffer};
  for (size_t k = 0; k < 2; ++k) {
    auto& part = parts[k];
    // A description of the part's own pins: four TAP ports, then In, Out, InOut, Buffer in turn.
    std::string ports, map;
    const char* const mode[] = {"in", "out", "inout", "buffer"};
    const char* const tap[] = {"TCK", "TMS", "TDI", "TDO"};
    for (int32_t i = 1; i <= part->PinCount(); ++i) {
      const std::string name = i <= 4 ? tap[i - 1] : "P" + std::to_string(i);
      ports += (i > 1 ? ";\n  " : "") + name + " : " + (i <= 4 ? (i == 4 ? "out" : "in") : mode[(i - 5) % 4]) + " bit";
      map += std::string(i > 1 ? ", " : "") + name + ":" + part->PinName(i);
    }
    const auto path = folder.Path() / (part->Name() + ".bsd");
    std::ofstream(path) << "entity D" << k << " is\n generic (PHYSICAL_PIN_MAP : string := \"PKG\");\n port (" << ports
                        << ");\n use STD_1149_1_2001.all;\n constant PKG : PIN_MAP_STRING := \"" << map << "\";\nend D"
                        << k << ";\n";
    clsBSPart bsdl;
    ASSERT_TRUE(bsdl.Load(path.string())) << ::testing::PrintToString(bsdl.Entries().size());
    bsdl.AddToPart(*part, false);
    ASSERT_EQ(bsdl.PinMatchCount(), part->PinCount());
  }
  gsComputeBScanNetCoverage(board.get(), nullptr);
  clsBSNets bs;
  bs.SetCB(board);
  bs.FillNetPinsArray(board);
  bs.FillNetScanArrays(board);

  // The categories derived from the two parts' scan pins on each counted net.
  std::map<int32_t, std::vector<BST>> scanPins;
  for (size_t k = 0; k < 2; ++k)
    for (int32_t i = 5; i <= parts[k]->PinCount(); ++i)
      scanPins[parts[k]->PinNetID(i)].push_back(cycle[(i - 5) % 4]);
  int32_t want[5] = {};
  for (const auto& net : *board->Nets()) {
    if (net->NoConnect()) continue;
    const auto& pins = scanPins[net->ID()];
    const bool allIn = std::all_of(pins.begin(), pins.end(), [](BST t) { return t == BST::qvBSTIn; });
    const bool allOut = std::all_of(pins.begin(), pins.end(), [](BST t) { return t == BST::qvBSTOut || t == BST::qvBSTBuffer; });
    const int category = pins.empty() ? 2 : (pins.size() >= 2 && !allIn && !allOut) ? 0 : 1;
    ++want[category];
    if (category == 2) ++want[net->IsProbed(qsb::qviSides::qvAny) > 0 ? 3 : 4];
  }
  for (int c = 0; c < 5; ++c) EXPECT_EQ(bs.NetsCount(c), want[c]) << c;
  EXPECT_GT(want[0] + want[1], 0);
}

// The record keeps the type of the last pin given, None and InOut alike.
TEST(ConnectedNetsRecord, ScanTypeIsTheLastTypeGiven) {
  clsConnectedNets r;
  struct Step {
    int32_t set, want;
  } const steps[] = {{2, 2}, {1, 1}, {0, 0}, {3, 3}, {1, 1}, {5, 5}, {0, 0}};
  for (const Step& s : steps) {
    r.SetPinBoundaryScanType(s.set);
    EXPECT_EQ(r.PinBoundaryScanType(), s.want) << s.set;
  }
  r.SetPartIsSeriesBScan(true);
  r.ResetScan();
  EXPECT_EQ(r.PinBoundaryScanType(), 0);
  EXPECT_FALSE(r.PartIsSeriesBScan());
  r.SetPin(2);
  EXPECT_EQ(r.Pin(), 2);
}

}  // namespace
}  // namespace qx::test
