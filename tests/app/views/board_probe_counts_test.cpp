// The probe counts of the current board (lvCB) and the board probes report.
#include "app/views/board_probe_counts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "app/base/fixture_lookups.h"
#include "app/base/general_report.h"
#include "app/base/model_lookups.h"
#include "app/base/net_part_tests.h"
#include "app/model/probe_counts_list.h"
#include "app/probes/spring_force.h"
#include "app/probes/probes_grid.h"
#include "app/testers/tester_list.h"
#include "app/testers/tester_selection.h"
#include "platform/core/conversions.h"
#include "platform/ui/fake_data_grid.h"
#include "platform/ui/list_view.h"
#include "platform/ui/settings.h"
#include "tests/app/model/probe_model_fixture.h"
#include "tests/common/gencad_import.h"
#include "tests/common/shared_data.h"
#include "tests/common/temp_folder.h"

namespace qx::test {
namespace {

class BoardProbeCounts : public ProbeModelTest {};

// count / total as a percentage with one decimal; empty for no total.
std::string CBPercentText(int64_t count, int64_t total) {
  if (total <= 0) return "";
  char text[32];
  std::snprintf(text, sizeof text, "%.1f%%", std::round(count * 1000.0 / total) / 10);
  return text;
}

std::string CountRowText(const platform::ListView& list, const std::string& key, size_t column) {
  for (const auto& item : list.Items())
    if (item.key == key) return item.Column(column);
  return "?";
}

TEST_F(BoardProbeCounts, VideoBoardRowsFollowThePlacedSetAndTheOptions) {
  QUORVEX_REQUIRE_SHARED_DATA("gencad");
  quorvex::test::TempFolder folder("qx_cb_probe_counts");
  const auto video = quorvex::test::ImportSharedGenCad("video.cad", folder.Path());
  ASSERT_TRUE(video.read);
  product = video.product;
  board = video.Board();
  ASSERT_TRUE(board);
  // Probes on pads of both sides, four series, springs of 4 and 8 ounces.
  auto set = gfGetFixture(board.get(), "MFK|");
  ASSERT_TRUE(set);
  int32_t added = 0;
  for (int32_t side : {1, 2}) {
    auto layer = gfGetSideLayer(board.get(), side);
    ASSERT_TRUE(layer);
    for (int32_t i = 1; i <= layer->PadCount() && i <= 120; i += 3) {
      const int32_t at = set->TPAdd(++added, "", layer->PadX(i), layer->PadY(i),
                                    side == 1 ? qsb::qviSides::qvTop : qsb::qviSides::qvBottom, 0.05f);
      set->SetTPFamily(at, static_cast<int16_t>(1 + added % 4));
      set->SetTPSpring(at, added % 3 == 0 ? 8.0f : 4.0f);
    }
  }
  auto my = Load();
  my->UpdateProbeCounts(nullptr, false);
  ASSERT_EQ(my->movCBTestPoints, set);

  // Expectations counted from the set itself.
  int32_t sides[3] = {}, families[5] = {};
  double springs[3] = {};
  std::set<int32_t> probedNets;
  for (int32_t i = 1; i <= set->TPCount(); ++i) {
    const int32_t side = static_cast<int32_t>(set->TPSide(i));
    ++sides[side];
    ++families[set->TPFamily(i)];
    springs[side] += set->TPSpring(i);
    probedNets.insert(set->TPNetID(i));
  }
  const CBProbeCounts c = gfComputeCBProbeCounts(my.get(), {false, false, true});
  ASSERT_EQ(c.counts.size(), 21u);
  const int32_t total = set->TPCount();
  EXPECT_EQ(c.counts[4], std::to_string(total));
  EXPECT_EQ(c.runResults, "Total Probes: " + std::to_string(total));
  EXPECT_EQ(c.percents[4], "");
  EXPECT_EQ(c.counts[5], std::to_string(sides[1]));
  EXPECT_EQ(c.counts[6], std::to_string(sides[2]));
  EXPECT_EQ(c.percents[5], CBPercentText(sides[1], total));
  for (int f = 1; f <= 4; ++f) {
    EXPECT_EQ(c.counts[6 + static_cast<size_t>(f)], std::to_string(families[f])) << "series " << f;
    EXPECT_EQ(c.percents[6 + static_cast<size_t>(f)], CBPercentText(families[f], total));
  }
  EXPECT_EQ(c.counts[11], platform::FormatDouble(std::round(springs[1] * 10) / 10));
  EXPECT_EQ(c.counts[12], platform::FormatDouble(std::round(springs[2] * 10) / 10));
  EXPECT_EQ(c.percents[11], "");
  EXPECT_NE(c.counts[13], "");
  // Pad kinds and springs in their rows; the spring rows are shares of their own sum.
  std::vector<int32_t> tally;
  int32_t standard = 0, low = 0;
  gsCountProbePadTypesAndSprings(set.get(), 4, tally, standard, low);
  EXPECT_EQ(c.counts[15], std::to_string(tally[1]));
  EXPECT_EQ(c.counts[16], std::to_string(tally[2]));
  EXPECT_EQ(c.counts[17], std::to_string(tally[3]));
  EXPECT_EQ(c.counts[18], std::to_string(tally[8]));
  EXPECT_EQ(c.counts[19], std::to_string(standard));
  EXPECT_EQ(c.percents[19], CBPercentText(standard, standard + low));
  EXPECT_GT(tally[1] + tally[2] + tally[3], 0);
  // The nets: every net of either side counted, the probed ones a share of them.
  const int32_t counted = my->colNets()->CountNets(4, false, 0);
  EXPECT_EQ(c.counts[1], std::to_string(counted));
  EXPECT_EQ(c.percents[1], "");
  EXPECT_EQ(c.counts[2], std::to_string(my->NetsWithProbesCount(4, 0, 0, false)));
  EXPECT_GT(std::stoi(c.counts[2]), 0);
  EXPECT_LE(std::stoi(c.counts[2]), static_cast<int>(probedNets.size()));
  EXPECT_EQ(c.percents[2], CBPercentText(std::stoi(c.counts[2]), counted));
  EXPECT_EQ(c.counts[3], std::to_string(my->NetsWithoutProbesCount(4, 0, 0, false)));
  // The no-connect option names itself in the first row with the board's no-connect nets.
  int32_t trueNC = 0;
  const std::string nc = std::to_string(gfCountNoConnectNets(board.get(), trueNC));
  EXPECT_EQ(c.firstRowText, "All Nets, Exc NC: " + nc);
  const CBProbeCounts inc = gfComputeCBProbeCounts(my.get(), {true, false, true});
  EXPECT_EQ(inc.firstRowText, "All Nets, Inc NC: " + nc);
  EXPECT_EQ(inc.counts[2], std::to_string(my->NetsWithProbesCount(4, 2, 0, false)));
  // Counted by both sides: the both-sides entry and the one-side-only unprobed nets.
  const CBProbeCounts both = gfComputeCBProbeCounts(my.get(), {false, true, true});
  EXPECT_EQ(both.counts[2], std::to_string(my->NetsWithProbesCount(3, 0, 0, false)));
  EXPECT_EQ(both.counts[3], std::to_string(my->NetsWithoutProbesCount(3, 0, 0, false) +
                                           my->NetsWithoutProbesCount(1, 0, 0, true) +
                                           my->NetsWithoutProbesCount(2, 0, 0, true)));
  // Bottom nets only: the counted nets are those the bottom reaches.
  const CBProbeCounts bottom = gfComputeCBProbeCounts(my.get(), {false, false, false});
  EXPECT_EQ(bottom.counts[1], std::to_string(my->colNets()->CountNets(2, false, 0)));
  EXPECT_EQ(bottom.counts[3], std::to_string(my->NetsWithoutProbesCount(2, 0, 0, false)));

  // Into the program's list: first row text and tool tip, its "%" empty.
  Program().flags.completionOptions = {false, false};
  gsListCBProbeCounts(my.get());
  const platform::ListView& list = gCBProbeCountsList();
  EXPECT_EQ(CountRowText(list, "Included", 0), "All Nets, Exc NC: " + nc);
  EXPECT_EQ(CountRowText(list, "Included", 2), "");
  EXPECT_EQ(CountRowText(list, "TotalProbes", 1), std::to_string(total));
  EXPECT_EQ(CountRowText(list, "50Mil", 1), std::to_string(families[3]));
  EXPECT_EQ(gCBProbeCountsRunResults(), "Total Probes: " + std::to_string(total));
  const auto toolTip = [&](const std::string& key) {
    for (const auto& item : list.Items())
      if (item.key == key) return item.toolTip;
    return std::string("?");
  };
  EXPECT_EQ(toolTip("Included"), "All Nets, Exc NC: " + nc);
  // No board: the rows stay without figures, the run results caption is cleared, and the first
  // row's text and tool tip both read "All Nets" (not the gone board's no-connect count).
  gsListCBProbeCounts(nullptr);
  EXPECT_EQ(CountRowText(list, "Included", 0), "All Nets");
  EXPECT_EQ(toolTip("Included"), "All Nets");
  EXPECT_EQ(CountRowText(list, "TotalProbes", 1), "");
  EXPECT_EQ(CountRowText(list, "TopProbes", 2), "");
  EXPECT_EQ(gCBProbeCountsRunResults(), "");
}

TEST_F(BoardProbeCounts, NoProbesGiveZeroCountsWithEmptyPercentagesAndTheReportIsTheList) {
  MakeBoard();
  auto my = Load();
  my->UpdateProbeCounts(nullptr, false);
  const CBProbeCounts c = gfComputeCBProbeCounts(my.get(), {false, false, true});
  for (size_t row : {4, 5, 6, 7, 8, 9, 10, 15, 16, 17, 18, 19, 20}) {
    EXPECT_EQ(c.counts[row], "0") << row;
    EXPECT_EQ(c.percents[row], "") << row;
  }
  EXPECT_EQ(gfComputeCBProbeCounts(nullptr, {}).counts[4], "");

  gsListCBProbeCounts(my.get());
  ASSERT_TRUE(psShowCBProbesReport(my.get(), "12/18/2026"));
  const GeneralReportWindow& report = frmGeneralPrint();
  EXPECT_EQ(report.Caption(), "Circuit Board Probes Report");
  EXPECT_EQ(report.SaveFilePrompt(), "Save Circuit Board Probes Report");
  EXPECT_EQ(report.ReportTitle(), "ProbesReport_B(1)");
  EXPECT_EQ(report.FileExtension(), "txt");
  // Columns at 29 and 44: each starts one blank after the width before it.
  const std::string heading = "Type" + std::string(25, ' ') + "Count" + std::string(10, ' ') + "%";
  std::string expected = "Quorvex Probes Report, B(1), 12/18/2026\r\n\r\n" + heading + "\r\n" +
                         std::string(heading.size() + 20, '-') + "\r\n";
  const platform::ListView& list = gCBProbeCountsList();
  for (const auto& item : list.Items()) {
    std::string line = item.Column(0);
    line.resize(29, ' ');
    line += item.Column(1);
    if (!item.Column(2).empty()) {
      line.resize(44, ' ');
      line += item.Column(2);
    }
    expected += line + "\r\n";
  }
  EXPECT_EQ(report.ReportText(), expected);
  // The temporary file is gone: nothing of the report is left in the temporary folder.
  for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::temp_directory_path()))
    EXPECT_EQ(entry.path().filename().string().rfind("QuorvexProbesReport-", 0), std::string::npos);
  // The report needs no file: without a usable temporary folder it is shown all the same.
  frmGeneralPrint().NewReport();
  const char* tmp = std::getenv("TMPDIR");
  const std::string keptTmp = tmp ? tmp : "";
  setenv("TMPDIR", "/nonexistent/qx-no-temp-folder", 1);
  const bool shown = psShowCBProbesReport(my.get(), "12/18/2026");
  if (keptTmp.empty())
    unsetenv("TMPDIR");
  else
    setenv("TMPDIR", keptTmp.c_str(), 1);
  EXPECT_TRUE(shown);
  EXPECT_EQ(report.ReportText(), expected);
}

// The progress track's probe options, as its Apply publishes them, decide which nets the list
// counts: "Allow Top Side Probing" off counts only the nets the bottom reaches, and "Probe Both
// Sides Each Net" counts the nets probed and unprobed by both sides. "Define Power Supplies"
// changes no count.
TEST_F(BoardProbeCounts, TheProgressTrackProbeOptionsChooseTheCountedNets) {
  MakeBoard();
  // BOTHNET probed from the top alone, BOTNET from the bottom: probed by side, not by both sides.
  auto set = gfGetFixture(board.get(), "MFK|");
  ASSERT_TRUE(set);
  set->TPAdd(1, "", 3, 1, qsb::qviSides::qvTop, 0.05f);
  set->TPAdd(2, "", 2, 1, qsb::qviSides::qvBottom, 0.05f);
  auto my = Load();
  const TesterTrackState saved = TesterTrack();
  ASSERT_NE(my->colNets()->CountNets(4, false, 0), my->colNets()->CountNets(2, false, 0));  // TOPNET: top only
  struct Case {
    bool bothSides, topSide, powerSupplies;
  };
  for (const Case& c : {Case{false, true, true}, Case{false, false, false}, Case{true, true, false}}) {
    TesterTrack().gProbesList = {false, c.bothSides, c.topSide, false, true};
    TesterTrack().gTesterList = {false, c.powerSupplies, false, false};
    gsPublishTesterRules();
    my->UpdateProbeCounts(nullptr, false);
    const int32_t side = c.topSide ? 4 : 2;
    const int64_t bySide = my->NetsWithoutProbesCount(side, 0, 0, false);
    const int64_t byBoth = int64_t{my->NetsWithoutProbesCount(3, 0, 0, false)} +
                           my->NetsWithoutProbesCount(1, 0, 0, true) + my->NetsWithoutProbesCount(2, 0, 0, true);
    const int64_t probedBySide = my->NetsWithProbesCount(4, 0, 0, false);
    const int64_t probedByBoth = my->NetsWithProbesCount(3, 0, 0, false);
    ASSERT_NE(probedBySide, probedByBoth);
    gsListCBProbeCounts(my.get());
    const platform::ListView& list = gCBProbeCountsList();
    EXPECT_EQ(CountRowText(list, "Included", 1), std::to_string(my->colNets()->CountNets(side, false, 0)))
        << c.bothSides << c.topSide;
    EXPECT_EQ(CountRowText(list, "Probed", 1), std::to_string(c.bothSides ? probedByBoth : probedBySide))
        << c.bothSides << c.topSide;
    EXPECT_EQ(CountRowText(list, "Unprobed", 1), std::to_string(c.bothSides ? byBoth : bySide))
        << c.bothSides << c.topSide;
  }
  TesterTrack() = saved;
}

// The probes grid of the numbering page over the hand-made board: three test points.
TEST_F(BoardProbeCounts, ProbesGridColumnsPagesAndTheNumberingSort) {
  MakeBoard();
  nets[2]->SetClass(qsb::qviGCNetClass::qvNCSignal);
  auto set = gfGetFixture(board.get(), "MFK|");
  ASSERT_TRUE(set);
  const int32_t a = set->TPAdd(30, "TP30", 3, 1, qsb::qviSides::qvTop, 0.05f);     // BOTHNET
  const int32_t b = set->TPAdd(10, "TP10", 1, 1, qsb::qviSides::qvTop, 0.05f);     // TOPNET
  const int32_t c = set->TPAdd(20, "TP20", 2, 1, qsb::qviSides::qvBottom, 0.05f);  // BOTNET
  set->SetTPFamily(a, 1);
  set->SetTPFamily(b, 3);
  set->SetTPLocked(b, true);
  set->SetTPPNetID(c, 987654);  // a net ID of no net
  set->SetSort(qsb::qviSortTestPoints::qvSortTPNone);
  ProbesGridSource source([this] { return board.get(); });
  platform::FakeDataGrid grid({"Number", "Name", "Net", "Class", "Series", "Lock", "Side", "X", "Y"});
  grid.SetSource(&source);
  Program().tables.gDisplayUnits = 3;  // millimetres: X and Y to 4 decimals
  grid.Refresh();
  using Row = std::vector<std::string>;
  ASSERT_EQ(grid.ShownRows().size(), 3u);
  EXPECT_EQ(grid.ShownRows()[0], (Row{"30", "TP30", "BOTHNET", "Signal", "100 Mil", "No", "Top", "76.2", "25.4"}));
  EXPECT_EQ(grid.ShownRows()[1], (Row{"10", "TP10", "TOPNET", "Any", "50 Mil", "Yes", "Top", "25.4", "25.4"}));
  EXPECT_EQ(grid.ShownRows()[2][2], "");
  EXPECT_EQ(grid.ShownRows()[2][3], "");
  EXPECT_EQ(grid.ShownRows()[2][6], "Bottom");
  EXPECT_EQ(grid.ShownBookmarks(), (std::vector<std::string>{"0", "1", "2"}));
  Program().tables.gDisplayUnits = 0;
  // Pages: forward from the last row gives nothing, backwards from "2" the two before it.
  EXPECT_EQ(grid.Fetch("2", 5, false).RowsFilled(), 0);
  const platform::GridRowBuffer back = grid.Fetch("2", 5, true);
  ASSERT_EQ(back.RowsFilled(), 2);
  EXPECT_EQ(back.Bookmark(0), "1");
  EXPECT_EQ(back.Bookmark(1), "0");
  EXPECT_EQ(grid.Fetch("", 10, false).RowsFilled(), 3);
  // No board or no set: no rows.
  ProbesGridSource none([] { return static_cast<qsb::CircuitBoard*>(nullptr); });
  platform::GridRowBuffer empty(5, kProbesGridColumns);
  none.UnboundReadData(empty, "", false);
  EXPECT_EQ(empty.RowsFilled(), 0);
  ReadProbes(nullptr, board.get(), empty, "", false);
  EXPECT_EQ(empty.RowsFilled(), 0);

  // The numbering orders: by net name, none, by number, by location with the settings' channel.
  const auto numbers = [&] {
    std::vector<int32_t> out;
    for (int32_t i = 1; i <= set->TPCount(); ++i) out.push_back(set->TPNumber(i));
    return out;
  };
  ASSERT_TRUE(gsSortProbesForNumbering(board.get(), 2));
  EXPECT_EQ(set->Sort(), qsb::qviSortTestPoints::qvSortTPByNumber);
  EXPECT_EQ(numbers(), (std::vector<int32_t>{10, 20, 30}));
  ASSERT_TRUE(gsSortProbesForNumbering(board.get(), 0));
  EXPECT_EQ(set->Sort(), qsb::qviSortTestPoints::qvSortTPByNetName);
  ASSERT_TRUE(gsSortProbesForNumbering(board.get(), 1));
  EXPECT_EQ(set->Sort(), qsb::qviSortTestPoints::qvSortTPNone);
  quorvex::test::TempFolder folder("qx_probes_grid_sort");
  auto store = std::make_shared<platform::FileSettingsStore>((folder.Path() / "config").string());
  platform::Services().settings = store;
  store->SaveSetting("Quorvex", "Settings", "LocationSortChannelWidth", "0.5");
  store->SaveSetting("Quorvex", "Settings", "LocationSortType", "2");
  ASSERT_TRUE(gsSortProbesForNumbering(board.get(), 4));
  EXPECT_EQ(set->Sort(), qsb::qviSortTestPoints::qvSortTPByLocationLRBT);
  EXPECT_FLOAT_EQ(set->LocationSortChannelWidth(), 0.5f);
  EXPECT_EQ(set->LocationSortType(), qsb::qviLocationSortType::qvLSSnapBack);
  EXPECT_EQ(numbers(), (std::vector<int32_t>{10, 20, 30}));  // x 1, 2, 3 from the left
  ASSERT_TRUE(gsSortProbesForNumbering(board.get(), 42));  // not an order: left as it was
  EXPECT_EQ(set->Sort(), qsb::qviSortTestPoints::qvSortTPByLocationLRBT);
  EXPECT_FALSE(gsSortProbesForNumbering(nullptr, 0));

  // A series below the start of the probe type table fails its cell: the fill ends there and
  // only the rows before it are answered.
  set->SetSort(qsb::qviSortTestPoints::qvSortTPNone);
  set->SetTPFamily(2, -1);
  platform::GridRowBuffer rows(10, kProbesGridColumns);
  source.UnboundReadData(rows, "", false);
  EXPECT_EQ(rows.RowsFilled(), 1);
  EXPECT_EQ(rows.Bookmark(0), "0");
}

}  // namespace
}  // namespace qx::test
