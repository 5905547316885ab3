/*
 * Computes a board's probe figures as text cells and shows them. gfComputeCBProbeCounts fills the
 * cells from the board's nets and its test-point set; gsListCBProbeCounts hands them to the shared
 * list, the run results caption and the coverage tree. The report prints that same list without
 * counting again, so a listing has to come first for its figures to be current.
 */
#include "app/views/board_probe_counts.h"

#include <cmath>
#include <cstdint>
#include <memory>

#include "app/probes/placement_state.h"
#include "app/probes/probes_panel.h"
#include "app/base/calc_percent.h"
#include "app/base/captions.h"
#include "app/base/fixture_lookups.h"
#include "app/base/general_report.h"
#include "app/base/list_view_report.h"
#include "app/base/net_part_tests.h"
#include "app/base/program_state.h"
#include "app/base/project_trees.h"
#include "app/base/today.h"
#include "app/base/tree_nodes.h"
#include "app/model/my_circuit_board.h"
#include "app/model/probe_counts_list.h"
#include "app/model/probe_nets.h"
#include "app/probes/spring_force.h"
#include "app/views/main_views.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/model/circuit_board.h"
#include "platform/core/conversions.h"
#include "platform/services.h"
#include "platform/ui/settings.h"
#include "platform/ui/list_view.h"
#include "platform/ui/tree_view.h"

namespace qx {

namespace {

constexpr size_t kCBProbeCountRows = 20;

std::string CBCountText(int64_t value) { return std::to_string(value); }

std::string CBCountPercent(int64_t count, int64_t total) {
  return gfFormatPercent(static_cast<double>(count), static_cast<double>(total), 1);
}

// The coverage tree's probe count nodes, all levels.
void SetCoverageTreeProbeCounts(platform::TreeView& tree, const std::vector<platform::TreeNode*>& level,
                                int32_t all, int32_t top, int32_t bottom) {
  // A matching tag does not stop the descent, so several nodes with the same tag all get the
  // figure. The recursion ends at a level without nodes.
  for (const platform::TreeNode* node : level) {
    if (node->Tag() == "TPA|") gsSetNodeCount(tree, *node, all);
    if (node->Tag() == "TPT|") gsSetNodeCount(tree, *node, top);
    if (node->Tag() == "TPB|") gsSetNodeCount(tree, *node, bottom);
    SetCoverageTreeProbeCounts(tree, node->Children(), all, top, bottom);
  }
}

}  // namespace

CBProbeCounts gfComputeCBProbeCounts(clsMyCircuitBoard* board, const CBProbeCountOptions& options) {
  CBProbeCounts out;
  // One element more than there are rows, so that row 20 is a valid index. Cells that no step
  // fills stay empty strings, which is different from a counted "0".
  out.counts.assign(kCBProbeCountRows + 1, "");
  out.percents.assign(kCBProbeCountRows + 1, "");
  if (!board) return out;
  auto& counts = out.counts;
  auto& percents = out.percents;
  const int32_t mode = options.includeNoConnect ? 2 : 0;
  // Side codes as used below: 1 and 2 are the single sides, 4 stands for every side.
  const int32_t side = options.everySide ? 4 : 2;
  // Each row stands on its own: a failing one leaves its cells empty and the rest go on.
  const auto row = [](auto&& fill) {
    // A step may fill several cells; those written before an exception keep their text and the
    // later ones stay empty.
    try {
      fill();
    } catch (...) {
    }
  };
  // Declared outside the steps because later rows take their percentages of it. If the first step
  // fails or the board has no nets collection, it stays 0.
  int64_t netsCounted = 0;
  row([&] {
    if (auto nets = board->colNets()) netsCounted = nets->CountNets(side, false, 0);
    counts[1] = CBCountText(netsCounted);
  });
  row([&] {
    const int64_t probed = board->NetsWithProbesCount(options.bothSides ? 3 : 4, mode, 0, false);
    counts[2] = CBCountText(probed);
    percents[2] = CBCountPercent(probed, netsCounted);
  });
  row([&] {
    int64_t unprobed = 0;
    if (options.bothSides) {
      // Counting by both sides adds three separate counts. The first operand is widened, so the
      // whole sum is done in 64 bits.
      unprobed = int64_t{board->NetsWithoutProbesCount(3, mode, 0, false)} +
                 board->NetsWithoutProbesCount(1, mode, 0, true) + board->NetsWithoutProbesCount(2, mode, 0, true);
    } else {
      unprobed = board->NetsWithoutProbesCount(side, mode, 0, false);
    }
    counts[3] = CBCountText(unprobed);
    percents[3] = CBCountPercent(unprobed, netsCounted);
  });
  // The set may be null: the total is then 0 and `listed` answers 0 without a lookup. `total` is
  // the base for the side, family and pad kind percentages.
  const qsb::Fixture* set = board->movCBTestPoints.get();
  const int64_t total = set ? set->TPCount() : 0;
  counts[4] = CBCountText(total);
  out.runResults = "Total Probes: " + CBCountText(total);
  // Scratch space for the lookup; the rows use the returned number, not the entries.
  std::vector<int32_t> list;
  const auto listed = [&](int16_t family, int32_t onSide) {
    return set ? gfGetFixtureTPList(set, family, onSide, list) : 0;
  };
  // Sides 1 and 2 go to rows 5 and 6, families 1 to 4 to rows 7 to 10; family 3, for example,
  // lands in 6 + 3 = 9.
  row([&] {
    for (int32_t s : {1, 2}) {
      const int32_t n = listed(0, s);
      counts[4 + static_cast<size_t>(s)] = CBCountText(n);
      percents[4 + static_cast<size_t>(s)] = CBCountPercent(n, total);
    }
    for (int16_t family = 1; family <= 4; ++family) {
      const int32_t n = listed(family, 4);
      counts[6 + static_cast<size_t>(family)] = CBCountText(n);
      percents[6 + static_cast<size_t>(family)] = CBCountPercent(n, total);
    }
  });
  row([&] {
    for (int32_t s : {1, 2}) {
      // Rounded to one decimal: 12.34 becomes 123.4, then 123, then 12.3. Rows 11 and 12 hold the
      // forces, rows 13 and 14 the densities as whole numbers. `at` is required by the density
      // call and not used afterwards.
      const double force = std::round(gfGetTotalSpringForce(set, s) * 10.0) / 10.0;
      counts[10 + static_cast<size_t>(s)] = platform::FormatDouble(force);
      int32_t at = 0;
      counts[12 + static_cast<size_t>(s)] =
          CBCountText(std::llround(gfGetMaxSpringForceDensity(set, s, at)));
    }
  });
  row([&] {
    std::vector<int32_t> tally(11, 0);
    int32_t standard = 0, low = 0;
    gsCountProbePadTypesAndSprings(set, 4, tally, standard, low);
    // These tally indexes fill rows 15 to 18 in this order, so kind 8, at position 3, lands in row
    // 18. The size test covers a tally that comes back shorter.
    const size_t kinds[] = {1, 2, 3, 8};
    for (size_t i = 0; i < 4; ++i) {
      const int32_t n = kinds[i] < tally.size() ? tally[kinds[i]] : 0;
      counts[15 + i] = CBCountText(n);
      percents[15 + i] = CBCountPercent(n, total);
    }
    // The spring percentages are shares of standard plus low, not of all probes: 30 standard and
    // 10 low give 75 and 25 percent.
    const int64_t springs = int64_t{standard} + low;
    counts[19] = CBCountText(standard);
    percents[19] = CBCountPercent(standard, springs);
    counts[20] = CBCountText(low);
    percents[20] = CBCountPercent(low, springs);
  });
  row([&] {
    int32_t trueNoConnects = 0;
    // The call also fills `trueNoConnects`, but the row shows the returned count.
    const int32_t noConnects = gfCountNoConnectNets(board->CB.get(), trueNoConnects);
    out.firstRowText =
        std::string(options.includeNoConnect ? "All Nets, Inc NC: " : "All Nets, Exc NC: ") + CBCountText(noConnects);
  });
  return out;
}

platform::ListView& gCBProbeCountsList() {
  static platform::ListView list;
  // An empty column set marks a list that has not been set up, so the setup is not repeated on
  // later calls.
  if (list.Columns().empty()) gsInitProbeCountsList(list);
  return list;
}

// Hands out the panel's own string, so assigning to the result changes the label text directly.
std::string& gCBProbeCountsRunResults() { return gProbesPanel().lblRunResults; }

void gsListCBProbeCounts(clsMyCircuitBoard* board) {
  gCBProbeCountsRunResults().clear();
  if (!board) {
    // Nothing to count: the list keeps its rows but shows no figures of a board that is gone.
    const CBProbeCounts none = gfComputeCBProbeCounts(nullptr, {});
    gsFillProbeCountsList(gCBProbeCountsList(), "", none.counts, none.percents);
    return;
  }
  const auto& flags = Program().flags;
  // The no-connect switch is the "NCN" button's; counting by both sides and counting the nets
  // of every side are the progress track's "Probe Both Sides Each Net" and "Allow Top Side
  // Probing".
  const CBProbeCountOptions options{flags.completionOptions[0], flags.probeOptions[1], flags.probeOptions[2]};
  const CBProbeCounts counts = gfComputeCBProbeCounts(board, options);
  gCBProbeCountsRunResults() = counts.runResults;
  gsFillProbeCountsList(gCBProbeCountsList(), counts.firstRowText, counts.counts, counts.percents);
  // The tree takes its numbers back from the cells instead of counting again: "12" becomes 12, and
  // an empty cell left by a failed step becomes 0. Rows 4, 5 and 6 are the total, side 1 and side
  // 2.
  if (platform::TreeView* coverage = ProjectTree(trees::kCurrentProbes)) {
    const auto number = [&](size_t row) {
      const std::string& text = counts.counts[row];
      return text.empty() ? 0 : static_cast<int32_t>(std::stol(text));
    };
    SetCoverageTreeProbeCounts(*coverage, coverage->TopNodes(), number(4), number(5), number(6));
  }
}

// The board supplies just the caption used in the title and file name; the figures are those the
// list holds at this moment. Without a settings store the viewer keeps its initial folder.
bool psShowCBProbesReport(clsMyCircuitBoard* board, const std::string& date) {
  ListViewReportViewer viewer;
  if (const auto& store = platform::Services().settings)
    viewer.folder = store->GetSetting("Quorvex", "Settings", "DefaultFixtureDir", "");
  const std::string caption = gfGetCircuitBoardCaption(board ? board->CB.get() : nullptr, false);
  viewer.caption = "Circuit Board Probes Report";
  viewer.savePrompt = "Save Circuit Board Probes Report";
  viewer.reportTitle = "ProbesReport_" + caption;
  viewer.extension = "txt";
  psShowListViewReport("Quorvex Probes Report, " + caption + ", " + date, gCBProbeCountsList(), 0, "", viewer);
  return true;
}

std::string gfCBProbesReportDate() { return gfTodayIsoDate(); }

void MainViews::ListCBProbeCounts() {
  // The board may be null here; the listing then blanks the figures.
  gsListCBProbeCounts(gMyCB.get());
  calls_->ListCBProbeCounts();
}

void MainViews::ListRunCount(int32_t count) {
  // Without a probes panel in the placement state the count is dropped.
  if (Placement().probesPanel) gProbesPanel().ListRunCount(count);
}

}  // namespace qx
