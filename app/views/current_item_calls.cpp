// The board views' calls that fill the current-item page: the shown net and part pairs.
#include <functional>
#include <string>

#include "app/analysis/compare_report_grids.h"
#include "app/base/program_state.h"
#include "app/base/project_trees.h"
#include "app/base/session.h"
#include "app/model/net_clicks.h"
#include "app/model/net_display.h"
#include "app/model/part_queries.h"
#include "app/probes/rule_panels.h"
#include "app/tree/project_tree.h"
#include "app/views/current_item_page.h"
#include "app/views/main_views_calls.h"
#include "app/views/main_views.h"
#include "app/views/my_part_lookup.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "boardlib/views/quorvex.h"
#include "platform/ui/tree_view.h"

namespace qx {

// A missing net is passed on as null without a lookup, and two nulls empty the pair. Errors end
// here, so a failed lookup leaves the caller running.
void MainViewsCalls::gsShowNetCompare(qsb::Net* net1, qsb::Net* net2) {
  try {
    CurrentPage().ShowNetPair(net1 ? gfGetMyNet(net1) : nullptr, net2 ? gfGetMyNet(net2) : nullptr);
  } catch (...) {
  }
}

// Works like gsShowNetCompare: one null part leaves its half empty, two nulls clear the part half
// of the page.
void MainViewsCalls::gsShowPartCompare(qsb::Part* part1, qsb::Part* part2) {
  try {
    CurrentPage().ShowPartPair(part1 ? gfGetMyPart(part1) : nullptr, part2 ? gfGetMyPart(part2) : nullptr);
  } catch (...) {
  }
}

// After the counts list: the current net pair's probes and alternates grids read anew.
void MainViewsCalls::ListCBProbeCounts() {
  const auto board = CurrentSession().CurrentBoard();
  // Nothing is read anew unless the board has a current first net; the check below also wants at
  // least one net on the page.
  if (!board || !board->Nets() || !board->Nets()->Current(qsb::qviWhichNet::qvNet1)) return;
  const CompareShownPairs& shown = gCompareShown();
  if (!shown.Net1 && !shown.Net2) return;
  try {
    // Copies, because ShowNetPair takes references and writes to this same record; passing its
    // fields directly would let the arguments change during the call.
    const std::shared_ptr<clsNet> net1 = shown.Net1, net2 = shown.Net2;
    CurrentPage().ShowNetPair(net1, net2);
  } catch (...) {
  }
}

void MainViewsCalls::RefreshNetGrid() {
  try {
    CurrentPage().RefreshNetGrids();
  } catch (...) {
  }
}

void MainViewsCalls::TabToPads() {
  MainViews* views = gfMainViews();
  if (!views || !views->gNetDisplay) return;
  try {
    // Does nothing until a window has given the page its pads grid.
    if (platform::DataGrid* pads = CurrentPage().NetGrid(kNetPadsGrid))
      views->gNetDisplay->TabToPads(*pads, &views->Quorvex1(), &views->Quorvex2(), views->Quorvex2Visible(),
                                    views->gMyCB.get());
  } catch (...) {
  }
}

namespace {

// Each step of a clearing goes on when another failed.
void ClearStepAlone(const std::function<void()>& step) {
  try {
    step();
  } catch (...) {
  }
}

void ClearPanelTexts(const std::string& key) {
  // Both ports are cleared, also when the second view is hidden, so no old text appears when it is
  // shown again.
  if (MainViews* views = gfMainViews())
    for (int32_t i = 0; i < 2; ++i) views->Port(i).sbViewPort.SetText(key, "");
}

}  // namespace

// Five independent steps: the tree, the rules list, the pads rows, the page's pair and the panel
// texts. A failure in one leaves the others to run.
void MainViewsCalls::ClearCurrentNetDisplay() {
  ClearStepAlone([] {
    if (platform::TreeView* tree = ProjectTree(trees::kCurrentNets)) tree->Clear();
  });
  ClearStepAlone([] { gsResetGroupRulesList(RulePanels().lsvPadRules[1]); });
  // The pads rows go before the grids read their rows again below.
  ClearStepAlone([] {
    MainViews* views = gfMainViews();
    if (views && views->gNetDisplay) views->gNetDisplay->Clear();
  });
  ClearStepAlone([] { CurrentPage().ShowNetPair(nullptr, nullptr); });
  ClearStepAlone([] { ClearPanelTexts("Net"); });
}

// The page drops its part pair first, then the panels and the tree follow, each step on its own.
void MainViewsCalls::ClearCurrentPartDisplay() {
  ClearStepAlone([] { CurrentPage().ShowPartPair(nullptr, nullptr); });
  ClearStepAlone([] { ClearPanelTexts("Part"); });
  ClearStepAlone([] {
    if (platform::TreeView* tree = ProjectTree(trees::kCurrentParts)) qx::gsClearTree(*tree);
  });
}

void MainViewsCalls::psSetPartPanels() {
  MainViews* views = gfMainViews();
  if (!views) return;
  for (int32_t i = 0; i < 2; ++i) {
    // A hidden second view keeps its old panel text.
    if (i == 1 && !views->Quorvex2Visible()) break;
    ViewPortControls& port = views->Port(i);
    auto board = port.view ? port.view->CurrentCircuitBoard() : nullptr;
    if (!board) continue;
    auto part = board->Parts()->Current();
    // The part is named only in a view that shows its side: a current part on the bottom gives an
    // empty text in a view of the top. A view without a board keeps its text.
    port.sbViewPort.SetText("Part", part && part->Side() == port.view->Side() ? gfGetPartSummaryText(part.get()) : "");
  }
}

// Unlike the part panels this fills the second port even while its view is hidden, and it ignores
// the side. A board without a current first net shows "None", whereas a cleared display shows an
// empty text.
void MainViewsCalls::psSetNetPanels() {
  MainViews* views = gfMainViews();
  if (!views) return;
  for (int32_t i = 0; i < 2; ++i) {
    ViewPortControls& port = views->Port(i);
    auto board = port.view ? port.view->CurrentCircuitBoard() : nullptr;
    if (!board) continue;
    auto net = board->Nets()->Current(qsb::qviWhichNet::qvNet1);
    port.sbViewPort.SetText("Net", net ? net->Name() : "None");
  }
}

}  // namespace qx
