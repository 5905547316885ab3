/*
 * Keeps the main bead design in the program state and runs the bead menu commands on it. A command
 * first goes through gfBeadDesignOnCurrentBoard, which chooses the design and binds it to the
 * current board, and then calls the design's own methods. Results end up in a report window, in
 * the caller's list, or on the board, where added beads mark the project as changed. The program
 * state's slot is shared with the bead windows, so replacing the design there changes what later
 * callers get.
 */
#include "app/probes/bead_design.h"

#include <memory>

#include "app/base/general_report.h"
#include "app/base/main_window_services.h"
#include "app/base/program_state.h"
#include "app/base/report_columns.h"
#include "app/base/session.h"
#include "app/base/unbound_data_grid.h"
#include "app/base/units.h"
#include "app/model/my_cb_lookups.h"
#include "app/model/my_circuit_board.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/views/quorvex.h"
#include "platform/ui/list_view.h"
#include "platform/ui/messages.h"
#include "platform/ui/progress_bar.h"

namespace qx {

// Makes the design on first use. The cast is not checked at run time, so whatever is put into the
// slot must be a clsBeadEdit.
std::shared_ptr<clsBeadEdit> MainBeadDesignShared() {
  auto& slot = Program().beadDesign;
  if (!slot) slot = std::make_shared<clsBeadEdit>();
  return std::static_pointer_cast<clsBeadEdit>(slot);
}

// The reference is good only while something still holds the design; a reset or a change of board
// can replace it in the slot, so take it afresh instead of storing it.
clsBeadEdit& MainBeadDesign() { return *MainBeadDesignShared(); }

// Only the slot lets go; a window that holds the shared reference keeps the old design alive.
void ResetMainBeadDesign() { Program().beadDesign.reset(); }

// Returned by reference so that a page can assign its function; it starts empty, which is why the
// caller tests it before the call.
std::function<bool(qsb::CircuitBoard*)>& BeadDesignBoardMovedHook() {
  static std::function<bool(qsb::CircuitBoard*)> hook;
  return hook;
}

void gsResetBeadDesignBoard(qsb::CircuitBoard* board) {
  if (!board) return;
  if (BeadDesignBoardMovedHook() && BeadDesignBoardMovedHook()(board)) return;
  // Tested before MainBeadDesign, which would otherwise make a design just to find it has no
  // board.
  if (!Program().beadDesign) return;
  clsBeadEdit& design = MainBeadDesign();
  if (design.CB() != board) return;
  // Turns the plain pointer into a shared one for the second SetCB and keeps the board alive while
  // the design lets it go. The board must already be owned by a shared_ptr, or shared_from_this
  // throws.
  auto held = board->shared_from_this();
  design.SetCB(nullptr);
  design.SetCB(held);
}

clsBeadEdit& gfBeadDesignOnCurrentBoard() {
  const auto board = CurrentSession().CurrentBoard();
  // A board with a per-board object works through its own design, which becomes the main one;
  // another board's design is never bound to it.
  if (board)
    if (const auto my = gfGetMyCB(board.get())) {
      const auto own = my->BeadsEdit();
      Program().beadDesign = own;
      // Binding is skipped when the board is already the right one, so repeated commands do not
      // rebind the design.
      if (own->CB() != board.get()) own->SetCB(board);
      return *own;
    }
  clsBeadEdit& design = MainBeadDesign();
  // Without a current board the design comes back with whatever binding it had, perhaps none, so
  // callers that need a board test CB() themselves.
  if (board && design.CB() != board.get()) design.SetCB(board);
  return design;
}

namespace {

// The analysis list as column-aligned text: the first column 32 wide, the others 16.
std::string BeadAnalysisReportText(const platform::ListView& list) {
  std::string text, line;
  // Takes a function from column index to text, so the caption line and the item lines share the
  // same positions: 0, 32, 48, 64 and so on.
  auto appendRow = [&](auto column) {
    line.clear();
    for (size_t i = 0; i < list.Columns().size(); ++i)
      gsAppendAtColumn(line, column(i), i == 0 ? 0 : 32 + 16 * static_cast<int64_t>(i - 1));
    text += line + "\r\n";
  };
  appendRow([&](size_t i) { return list.Columns()[i].caption; });
  for (const auto& item : list.Items()) appendRow([&](size_t i) { return item.Column(i); });
  return text;
}

}  // namespace

// The bar is taken down on both ways out of the analysis, with the exception passed on afterwards.
// The report window is touched only after a successful run, so a failed one leaves the earlier
// report as it was.
bool gfRunBeadAnalysis(platform::ListView& list) {
  clsBeadEdit& design = gfBeadDesignOnCurrentBoard();
  if (!design.CB()) return false;
  clsBeadEdit::InitBeadAnalysisListView(list);
  platform::ProgressBar progress;
  MainWindow().ShowProgressBar("Analyzing Bead Counts", true);
  bool ran = false;
  try {
    ran = design.RunAnalysis(list, progress);
  } catch (...) {
    MainWindow().ShowProgressBar("", false);
    throw;
  }
  MainWindow().ShowProgressBar("", false);
  if (!ran) return false;
  GeneralReportWindow& report = frmGeneralPrint();
  report.NewReport();
  report.ShowReport(BeadAnalysisReportText(list));
  report.SetCaption("Quorvex Bead Analysis");
  report.SetReportTitle("BeadAnalysis");
  report.SetSaveFilePrompt("Save Quorvex Bead Analysis");
  return true;
}

void gsFillBeadNetRows(platform::ListView& netRows) {
  clsBeadEdit& design = gfBeadDesignOnCurrentBoard();
  netRows.SetCheckBoxes(true);
  design.InitBeadsOnNetsListView(netRows);
  design.RefreshBeadCountsListView(netRows);
}

bool gfRunBeadDesignCommand(const std::string& key, const platform::ListView* netRows) {
  static const char* const kDeleteKeys[] = {"DSB", "DBOTL", "DBOBL", "DUPB"};
  int32_t index = -1;
  // The position in kDeleteKeys is the number handed to RunEditBeadsMenu below, so the order of
  // the keys must not change.
  for (int32_t i = 0; i < 4; ++i)
    if (key == kDeleteKeys[i]) index = i;
  if (key == "PBR" || key == "LBDR") {
    clsBeadEdit& design = gfBeadDesignOnCurrentBoard();
    const std::string units = gfGetUnitsLabel(Program().tables.gDisplayUnits, false);
    return key == "PBR" ? design.PrintBeadsReport(true, units, "")
                        : design.PrintListedBeadsReport(true, units, "");
  }
  if (key == "PBOA") {
    // Every admitted net, on traces and blind micro vias of the side the main view shows.
    clsBeadEdit& design = gfBeadDesignOnCurrentBoard();
    if (!design.CB()) return false;
    design.PlaceOnNets = 0;
    design.Cancel = false;
    platform::ListItem placedRow, traces, vias;
    traces.checked = vias.checked = true;
    // Sides are numbered 1 for top and 2 for bottom, as in BeadsCount; a view that is not on top
    // counts as bottom.
    const int32_t side = MainView().Side() == qsb::qviSides::qvTop ? 1 : 2;
    std::string error;
    const int32_t placed = design.PlaceBeads(side, nullptr, &placedRow, &traces, &vias, nullptr, &error);
    // An error does not end the command: beads placed before it still mark the project as changed,
    // and the view is redrawn in any case.
    if (!error.empty()) platform::MsgBox("Bead placement stopped: " + error, platform::MsgBoxStyle::OK);
    if (placed > 0) CurrentSession().SetProjectChanged(true);
    MainWindow().RedrawViewPorts();
    return placed > 0;
  }
  if (key == "RBA") {
    platform::ListView list;
    return gfRunBeadAnalysis(list);
  }
  if (key == "PBMK1") {
    const bool added = gfBeadDesignOnCurrentBoard().PlaceBeadAtMark1(MainView(), nullptr, nullptr);
    if (added) CurrentSession().SetProjectChanged(true);
    return added;
  }
  if (key == "SSBNR") return netRows && gfBeadDesignOnCurrentBoard().PrintSelectedNetsItem(*netRows, false);
  if (key == "SCBNR") {
    // Every net row of the counts list, counted now (the bead panel will hand its own list).
    clsBeadEdit& design = gfBeadDesignOnCurrentBoard();
    platform::ListView counts;
    design.InitBeadsOnNetsListView(counts);
    design.RefreshBeadCountsListView(counts);
    return design.PrintSelectedNetsItem(counts, true);
  }
  // Unknown keys leave here, before a design is made or bound. From here on a negative index can
  // only mean "CBS".
  if (index < 0 && key != "CBS") return false;
  clsBeadEdit& design = gfBeadDesignOnCurrentBoard();
  if (index < 0) {
    design.ClearSelectedBeads();
    MainWindow().RedrawViewPorts();
    return true;
  }
  // Until the bead panel hosts its lists, the trace-length rows live only for the command.
  clsDataGrid traceLengths;
  traceLengths.SetColCount(3);
  design.RunEditBeadsMenu(index, traceLengths, nullptr, nullptr, nullptr);
  return true;
}

}  // namespace qx
