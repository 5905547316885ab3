/*
 * Runs a boundary-scan command on a part and brings everything that depends on its scan settings
 * up to date. The order matters: coverage is computed first, then the pin rows are rebuilt, then
 * the grids and views that show them are refreshed.
 */
#include "app/views/bsdl_commands.h"

#include <memory>

#include "app/analysis/compare_lists.h"
#include "app/analysis/compare_report_grids.h"
#include "app/analysis/dft_panel.h"
#include "app/base/file_helpers.h"
#include "app/base/program_state.h"
#include "app/model/bscan_coverage.h"
#include "app/model/my_cb_lookups.h"
#include "app/model/my_circuit_board.h"
#include "app/testers/bs_part.h"
#include "app/views/current_item_page.h"
#include "app/views/main_views.h"
#include "boardlib/model/circuit_board.h"

namespace qx {

bool gfRunBSDLCommand(const std::string& key, qsb::Part* part) {
  MainViews* views = gfMainViews();
  std::shared_ptr<qsb::CircuitBoard> board = views ? views->CurrentCB() : nullptr;
  static CommonDialog dialog;  // keeps its folder between loads
  clsBSPart bsdl;
  const bool changed = bsdl.RunLoadBSDLMenu(key, part, dialog, board.get());
  // The report is shown even when no setting changed.
  if (bsdl.ReportShown() && views) views->Calls().ShowForm("frmGeneralPrint");
  // Without a board the change is still reported to the caller, but nothing is recomputed and the
  // project is not marked as changed.
  if (!changed || !board) return changed;
  auto my = gfGetMyCB(board.get());
  gsComputeBScanNetCoverage(board.get(), my ? &my->ConnectedNetsCollection() : nullptr);
  Program().flags.gbDataChanged = true;
  // The part panel's pin rows hold the scan types of the two shown parts: built again.
  CompareShownPairs& shown = gCompareShown();
  gsBuildComparePinRows(shown.Part1.get(), shown.Part2.get(), shown.PinRows);
  CurrentPage().RefreshPinsGrids();
  gsRefreshBScanNets();
  views->RedrawViewPorts();
  return true;
}

// Choice 2 has no command and gives the empty key.
std::string gfBSDLMenuKey(int32_t choice) {
  switch (choice) {
    case 0: return "LBSF";
    case 1: return "LBSFTAPN";
    case 3: return "DBS";
    case 4: return "DBSACPN";
    default: return {};
  }
}

}  // namespace qx
