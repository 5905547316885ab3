/*
 * Holds the probes editor's state and carries out its commands: numbering, locking, deleting,
 * printing and selecting probes. The selection itself lives in the boards' sets, and the grid and
 * the frame caption are filled from it. A typical selection command marks its option, resets the
 * old selections, selects in the sets of the edit scope and ends in AfterSelection, which redraws
 * and copies the result to the grid. In the other direction SelChange reads the rows the user
 * marked back into the shown set, unless refreshGuard_ is set. SetProbesDisplay chooses the shown
 * set, so it has to run before the grid or the report has anything to show.
 */
#include "app/probes/probes_editor.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <iterator>

#include "app/base/board_nudge.h"
#include "app/base/busy_pointer.h"
#include "app/base/captions.h"
#include "app/base/code_names.h"
#include "app/base/general_report.h"
#include "app/base/probe_types.h"
#include "app/base/units.h"
#include "app/base/fixture_lookups.h"
#include "app/base/grid_helpers.h"
#include "app/base/main_window_services.h"
#include "app/base/program_state.h"
#include "app/base/session.h"
#include "app/model/my_circuit_board.h"
#include "app/model/my_circuit_boards.h"
#include "app/model/my_fixture.h"
#include "app/probes/place_probes.h"
#include "app/probes/probe_bulk_edits.h"
#include "app/probes/probe_number_commands.h"
#include "app/probes/probe_library_state.h"
#include "app/probes/probe_selection.h"
#include "app/probes/probes_grid.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/fixtures/fixtures.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "boardlib/views/quorvex.h"
#include "platform/core/checked_integer.h"
#include "platform/core/conversions.h"
#include "platform/ui/messages.h"

namespace qx {

namespace {

// A whole 32-bit number, blanks around it allowed.
bool ProbesEditorWholeNumber(const std::string& text, int32_t& value) {
  const size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return false;
  const size_t last = text.find_last_not_of(" \t");
  const char* begin = text.data() + first;
  const char* end = text.data() + last + 1;
  // from_chars accepts a minus sign but no plus sign, so a plus is stepped over here.
  if (*begin == '+') ++begin;
  const auto result = std::from_chars(begin, end, value);
  // The whole text must have been used, so "12a" and "12.5" are refused, as is a number that does
  // not fit 32 bits.
  return result.ec == std::errc() && result.ptr == end;
}

// The whole number an answer starts with: its leading number rounded half to even ("12.6" reads
// 13, "5 probes" 5). False for a text that starts with no number, or with one beyond 32 bits.
bool ProbesEditorLeadingWhole(const std::string& text, int32_t& value) {
  constexpr const char* kBlanks = " \t\r\n";
  size_t i = text.find_first_not_of(kBlanks);
  // Blanks between the sign and the digits are allowed, so "- 5" passes this check.
  if (i != std::string::npos && (text[i] == '+' || text[i] == '-')) i = text.find_first_not_of(kBlanks, i + 1);
  if (i == std::string::npos) return false;
  const auto digit = [&](size_t at) { return at < text.size() && text[at] >= '0' && text[at] <= '9'; };
  // A number may start with its decimal point, as in ".5", but a point with no digit after it is
  // refused. The digit test checks the length itself, so looking one place ahead is within bounds.
  if (!digit(i) && !(text[i] == '.' && digit(i + 1))) return false;
  return platform::TryRoundToInteger(platform::LeadingNumber(text), value);
}

std::string ProbesEditorTrimmed(const std::string& text) {
  const size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// Every set in the edit scope of every board of the current product; how many `select` took.
template <typename Select>
int32_t SelectInEditedSets(Select select) {
  auto product = gfCurrentProduct();
  if (!product) return 0;
  int32_t count = 0;
  for (const auto& board : product->CircuitBoards()) {
    // Empty entries and boards without sets are passed over, so they add nothing to the count.
    if (!board || !board->Fixtures()) continue;
    for (const auto& set : *board->Fixtures())
      if (set && gfIsTestPointSetInEditScope(set.get())) count += select(*set);
  }
  return count;
}

// The edited sets of one board.
template <typename Select>
int32_t SelectInBoardEditedSets(qsb::CircuitBoard* board, Select select) {
  if (!board || !board->Fixtures()) return 0;
  int32_t count = 0;
  for (const auto& set : *board->Fixtures())
    if (set && gfIsTestPointSetInEditScope(set.get())) count += select(*set);
  return count;
}

// Indexed by the position in the net class list: position 0 gives code 4 and position 5 gives code
// 5. The order must stay that of the list, and psSelectOnNetClass relies on there being six
// entries.
constexpr int32_t kEditorNetClassCodes[] = {4, 3, 2, 1, 0, 5};  // "Ground" .. "Unused"

}  // namespace

// The default hooks look up the session and the main window each time they run, so they follow a
// change of board. Numbering is set up here as well, so it exists before the first Load.
ProbesEditor::ProbesEditor() {
  // Until a window installs its own: the session's current board and the main window's views.
  hooks.currentBoard = [] { return CurrentSession().CurrentBoard(); };
  hooks.redrawViews = [] { MainWindow().RedrawViewPorts(); };
  hooks.listProbeCounts = [] { MainWindow().ListCBProbeCounts(); };
  // "On Mouse Click": cursor mode 39 with the add-probe pointer (10) of the views.
  hooks.startAddProbeClicks = [] { MainWindow().SetCursor(39, 10); };
  // A grid row made current: arrow 1 of the board views points at its probe.
  hooks.pointArrowAt = [](float x, float y) { MainWindow().SetViewArrow(x, y, 4, true); };
  // "In Area": the main window's box selection (27 current side, 68 both sides), the crosshair
  // pointer and no snap, so the box starts where the user presses.
  hooks.startAreaSelection = [](int32_t mode) {
    MainWindow().SetCursor(mode, 2);
    MainView().SetMouseClickSnap(0);
  };
  // Nudges follow the main view: on a flipped bottom view left and right (or up and down) swap.
  hooks.boardNudgeDirection = [](int32_t direction) { return gfGetBoardNudgeDirection(MainView(), direction); };
  // After a paste the target board is the current one.
  hooks.setCurrentBoard = [](const std::shared_ptr<qsb::CircuitBoard>& board) {
    MainWindow().SetCurrentCB(CurrentSession().CurrentProduct(), board, false);
  };
  CurrentMyFixture().InitNumbersTaken();
  LoadNumbering();
  CheckEditTargetMenu();
}

ProbesEditor::~ProbesEditor() = default;

void ProbesEditor::Load() {
  // A second Load while the editor is open changes nothing, so the user's options and numbering
  // settings survive it.
  if (gProbesEditorOpen()) return;
  framNetIncrementEnabled = true;
  editWhatText_ = "Probes";
  netMode_ = false;
  optProbes = 0;
  pasteIncrement = 0;
  // The selection lists start on their first entries, as their new combos show them.
  cmbNetClassIndex = 0;
  cmbBScanIndex = 0;
  CurrentMyFixture().InitNumbersTaken();
  LoadNumbering();
  gProbesEditorOpen() = true;
  CheckEditTargetMenu();
}

// Lets go of the shown set and board, so a closed editor does not keep them alive. The numbering
// object and the options stay until the next Load.
void ProbesEditor::Unload() {
  shownSet_.reset();
  shownBoard_.reset();
  frameCaption_.clear();
  gProbesEditorOpen() = false;
}

// Replaces the numbering object with a new one that has nothing to undo, which is why the undo
// button is switched off too.
void ProbesEditor::LoadNumbering() {
  numbering_ = std::make_unique<clsPlaceProbes>();
  numbering_->StepType = 1;
  numbering_->SetNumberFrom(2);
  numbering_->SetUnlockZero(true);
  numbering_->SetNumberSide(4);
  cmdUndoEnabled = false;
  SetWiringDisplay();
}

// The one editor is created at the first call, and its constructor already uses the current
// fixture and the probe library.
ProbesEditor& gProbesEditor() {
  static ProbesEditor editor;
  return editor;
}

// Program state, so a program reset closes the editor's record with the rest.
bool& gProbesEditorOpen() { return Program().flags.probesEditorOpen; }

bool& gProbesChanged() { return Program().flags.probesChanged; }

int32_t ProbesEditor::RunNumberSelectedMenu(int32_t index) {
  struct Ask {
    const char* prompt;
    const char* title;
  };
  static const Ask kAsks[] = {{"Enter the offset amount", "Add Offset To Selected Probes"},
                              {"Enter the start number", "Number Sequentially"},
                              {"Enter the number", "Number All The Same"}};
  if (index < 0 || index > 2) return 0;
  const std::string answer = platform::InputBox(kAsks[index].prompt, kAsks[index].title, "");
  // An empty answer, whether cancelled or left blank, ends the command without a message.
  if (answer.empty()) return 0;
  int32_t value = 0;
  if (!ProbesEditorLeadingWhole(answer, value)) {
    platform::MsgBox(answer + " is not a valid integer!");
    return 0;
  }
  int32_t count = 0;
  if (index == 0) count = gfAddOffsetToAllSelectedNumbers(value);
  if (index == 1) count = gfNumberAllSelectedSequentially(value, numbering_ && numbering_->UnlockZero());
  if (index == 2) count = gfSetAllSelectedNumbers(value);
  // A negative result is reported and returned as 0.
  count = std::max(count, 0);
  platform::MsgBox("Renumbered " + std::to_string(count) + " probes");
  Redraw();
  // The numbers are shown in the grid as well, so it is read again while keeping the user's place.
  if (grid_) gsRefreshGridKeepPosition(*grid_);
  return count;
}

// Index 0 asks for an offset per board, while index 1 leaves the offset at 0, the value that makes
// gfOffsetPanelNumbers continue from the previous board's last number.
int32_t ProbesEditor::RunNumberPanelMenu(int32_t index) {
  int32_t offset = 0;
  if (index == 0) {
    const std::string answer = platform::InputBox(
        "Enter the numbering offset for each CB. Probe numbers will be incremented in index order.", "", "");
    // The answer's leading number, rounded.
    const double leading = std::strtod(answer.c_str(), nullptr);
    // Written as a negated comparison so that a NaN is refused too. Anything under 0.5 would round
    // to 0, which is the value index 1 uses for its own kind of numbering; 2.5 becomes 3.
    if (!(leading >= 0.5) || leading > 2147483647.0) return 0;
    offset = static_cast<int32_t>(std::llround(leading));
  } else if (index == 1) {
    if (platform::MsgBox("This will number each CB from last number of previous CB in index order.  Continue?",
                         platform::MsgBoxStyle::YesNo) != platform::MsgBoxResult::Yes)
      return 0;
  } else {
    return 0;
  }
  const int32_t count = std::max(gfOffsetPanelNumbers(offset), 0);
  platform::MsgBox("Incremented " + std::to_string(count) + " probe numbers.");
  return count;
}

// Index 0 locks and index 1 unlocks the selected probes. Indices 2 and 3 both clear the locks of
// every board of the fixture, whatever is selected, and therefore ask first.
void ProbesEditor::psSetProbeLocks(int32_t index) {
  if (index == 0 || index == 1) {
    gfLockAllSelectedTestPoints(index == 0);
    if (grid_) gsRefreshGridKeepPosition(*grid_);
    return;
  }
  if (index != 2 && index != 3) return;
  if (platform::MsgBox("Clear all the probe locks?", platform::MsgBoxStyle::YesNo) != platform::MsgBoxResult::Yes)
    return;
  for (const auto& board : CurrentMyFixture().MyCircuitBoards()) {
    if (!board) continue;
    board->ClearAllLockedProbes();
    if (grid_) gsRefreshGridKeepPosition(*grid_);
  }
}

void ProbesEditor::RunDeleteProbesMenu(int32_t index) {
  const std::string what = editWhatText_.empty() ? "probes" : editWhatText_;
  auto board = hooks.currentBoard ? hooks.currentBoard() : nullptr;
  if (index == 0) {
    if (platform::MsgBox("Delete all the " + what + " on the fixture?", platform::MsgBoxStyle::YesNo,
                         "Edit Probes") != platform::MsgBoxResult::Yes)
      return;
    BusyPointerScope busy;
    // The edit scope is 0 for probes, 1 for alternates and 2 for both, so with 2 both deletions
    // below run.
    const int32_t target = ProbeLib().giProbeEditScope;
    clsMyFixture& fixture = CurrentMyFixture();
    if (target == 0 || target == 2) fixture.DeleteAllTestPoints(false);
    if (target == 1 || target == 2) fixture.DeleteAllAlternates();
  } else if (index == 1) {
    const int32_t count = gfCountAllSelectedTestPoints();
    if (platform::MsgBox("About to delete " + std::to_string(count) + " " + what + "!  Continue?",
                         platform::MsgBoxStyle::YesNo, "Edit Probes") != platform::MsgBoxResult::Yes)
      return;
    {
      BusyPointerScope busy;
      gfDeleteAllSelectedTestPoints();
      // The selected probes no longer exist, so the board recorded for the selection is dropped
      // with them.
      SetSelectionBoard(nullptr);
    }
    CurrentMyFixture().UpdateProbeCounts();
  } else {
    return;
  }
  Redraw();
  // Builds the caption again with the new total and refreshes the grid; without a current board it
  // does nothing.
  SetProbesDisplay(board.get());
}

void ProbesEditor::PrintProbes(qsb::Fixture* set, bool selectedOnly, const std::string& delimiter) const {
  if (!set) return;
  GeneralReportWindow& report = frmGeneralPrint();
  const char* header[] = {"Number", "Name", "Net", "Net Class", "Series", "Locked", "Side", "X", "Y"};
  std::string line;
  for (const char* h : header) line += (line.empty() ? "" : delimiter) + std::string(h);
  report.AddReportLine(line);
  report.AddReportLine(std::string(70, '-'));
  // Net names and classes are looked up by ID on the current board, so the set passed in should be
  // one of that board's. A probe whose net is not found gets two empty fields.
  auto board = hooks.currentBoard ? hooks.currentBoard() : nullptr;
  for (int32_t i = 1; i <= set->TPCount(); ++i) {
    if (selectedOnly && !set->TPSelected(i)) continue;
    std::shared_ptr<qsb::Net> net;
    if (board && board->Nets()) net = board->Nets()->LookUpID(set->TPNetID(i));
    const auto side = static_cast<int32_t>(set->TPSide(i));
    // The order must match the header above, nine fields in both. A side outside 0 to 5 is left
    // empty, which keeps the later columns in place.
    const std::string fields[] = {
        std::to_string(set->TPNumber(i)),
        set->TPName(i),
        net ? net->Name() : std::string(),
        net ? gfGetNetClassName(static_cast<int32_t>(net->Class()), false) : std::string(),
        gfGetProbeTypeName(set->TPFamily(i)),
        set->TPLocked(i) ? "Yes" : "No",
        side >= 0 && side <= 5 ? gfGetSideName(side) : std::string(),
        platform::FormatSingle(gfConvInchesToDisplayUnits(set->TPX(i), 4)),
        platform::FormatSingle(gfConvInchesToDisplayUnits(set->TPY(i), 4))};
    line.clear();
    for (size_t f = 0; f < std::size(fields); ++f) line += (f ? delimiter : std::string()) + fields[f];
    report.AddReportLine(line);
  }
}

// PrintProbes appends to the same report window, so the report is started and its heading lines
// are written before it is called. False means that no set is shown.
bool ProbesEditor::PrintSelectedProbes(const std::string& date) {
  if (!shownSet_) return false;
  GeneralReportWindow& report = frmGeneralPrint();
  report.NewReport();
  report.AddReportLine("Quorvex Selected Probes Report, " + date);
  report.AddReportLine("Circuit Board: " + gfGetCircuitBoardCaption(shownBoard_.get(), false));
  report.AddReportLine("Units: " + gfGetUnitsLabel(static_cast<int32_t>(MainView().Units()), true));
  report.AddReportLine("Tab Delimited");
  report.AddReportLine("");
  PrintProbes(shownSet_.get(), true, "\t");
  report.ShowReport("");
  if (hooks.showReport) hooks.showReport();
  return true;
}

// The order matters: SetProbesDisplay chooses the set and builds a new caption, and
// SetProbesSelected then reads that set and adds the selected count to that caption.
void ProbesEditor::SetCB(qsb::CircuitBoard* board) {
  ClearSelectOptionControls();
  SetProbesDisplay(board);
  SetProbesSelected(board);
}

void ProbesEditor::SetProbesDisplay(qsb::CircuitBoard* board) {
  // Without a board the previous set stays on show.
  if (!board) return;
  const bool alternates = optProbes == 1;
  const std::string word = alternates ? "Alternates" : "Probes";
  // The main set is the board's set of that key or else its first; alternates only by key.
  shownSet_ = gfGetFixture(board, alternates ? "ALTF|" : "MFK|");
  auto product = gfCurrentProduct();
  // Finds the shared pointer that belongs to the raw one, so the board stays alive while it is
  // shown. A board that is not in the current product leaves shownBoard_ empty.
  shownBoard_.reset();
  if (product)
    for (const auto& b : product->CircuitBoards())
      if (b.get() == board) shownBoard_ = b;
  frameCaption_ = shownSet_ ? word + ": " + gfGetCircuitBoardCaption(board, false) +
                                  ", Total: " + std::to_string(shownSet_->TPCount())
                            : word;
  // Sorted before the grid is refreshed, because a grid row stands for a position in the set: row
  // 0 is test point 1.
  if (shownSet_ && numbering_) gsSortSetForNumbering(*shownSet_, numbering_->NumberSortOrder());
  // Set before the refresh so that a selection event from the grid makes SelChange return, instead
  // of resetting the selection held in the set.
  refreshGuard_ = true;
  if (grid_) grid_->Refresh();
  if (hooks.stateChanged) hooks.stateChanged();
}

// A bookmark is the row number counted from 0, so test point 3 gives "2". With nothing selected
// the list still holds one blank entry, so callers must go by the returned count and not by the
// size.
int32_t ProbesEditor::BuildBookMarksArray(std::vector<std::string>& bookmarks) const {
  bookmarks.clear();
  for (int32_t i = 1; shownSet_ && i <= shownSet_->TPCount(); ++i)
    if (gfIsTestPointSelected(*shownSet_, i)) bookmarks.push_back(std::to_string(i - 1));
  const auto count = static_cast<int32_t>(bookmarks.size());
  if (count == 0) bookmarks.assign(1, "");
  return count;
}

// The board passed in is not used; the selection comes from the set chosen by SetProbesDisplay.
void ProbesEditor::SetProbesSelected(qsb::CircuitBoard*) {
  std::vector<std::string> bookmarks;
  const int32_t count = BuildBookMarksArray(bookmarks);
  refreshGuard_ = true;
  if (grid_) {
    gsClearGridSelection(grid_);
    if (count > 0) {
      // The selected rows are marked first, then the grid is moved to them.
      gsSetGridSelBookmarks(*grid_, bookmarks);
      gsSetGridRowFromBookmark(*grid_, bookmarks);
    }
  }
  ShowSelectedCount(count);
}

// Cuts off an earlier count before adding the new one, so repeated calls do not lengthen the
// caption: ", Selected: 3" is replaced by ", Selected: 5".
void ProbesEditor::ShowSelectedCount(int32_t count) {
  const size_t at = frameCaption_.find(", Selected:");
  if (at != std::string::npos) frameCaption_.erase(at);
  frameCaption_ += ", Selected: " + std::to_string(count);
  if (hooks.stateChanged) hooks.stateChanged();
}

// A visible window already shows the count in its caption, so the message appears only when the
// window is hidden or no hook can tell.
void ProbesEditor::ReportSelectedCount(int32_t count) const {
  const bool shown = hooks.visible && hooks.visible();
  if (!shown) platform::MsgBox("Selected " + std::to_string(count) + " Probes");
}

void ProbesEditor::Redraw() const {
  if (hooks.redrawViews) hooks.redrawViews();
}

// The positions in the two combos are kept, so choosing an option again starts from the same
// entry.
void ProbesEditor::ClearSelectOptionControls() {
  cmbNetClassEnabled = cmbBScanEnabled = false;
  netMode_ = false;
  optSelect.fill(false);
}

void ProbesEditor::CheckEditTargetMenu() {
  const int32_t target = ProbeLib().giProbeEditScope;
  for (size_t i = 0; i < mnuSelectWhatChecked.size(); ++i)
    mnuSelectWhatChecked[i] = static_cast<int32_t>(i) == target;
}

void ProbesEditor::UnboundReadData(platform::GridRowBuffer& buffer, const std::string& startBookmark,
                                   bool readPriorRows) {
  ReadProbes(shownSet_.get(), shownBoard_ ? shownBoard_.get() : nullptr, buffer, startBookmark, readPriorRows);
}

// Column 0 is the probe number and column 1 its name; the other columns can only be read.
bool ProbesEditor::BeforeColEdit(int32_t column) const { return shownSet_ && column >= 0 && column <= 1; }

bool ProbesEditor::BeforeColUpdate(int32_t column, std::string& text, const std::string& oldText) {
  if (!shownSet_ || !grid_) return false;
  // Grid rows count from 0 and test points from 1. With no current row or a row beyond the set,
  // the range check below refuses the edit.
  const int32_t tp = gfGetGridRow(grid_) + 1;
  if (tp < 1 || tp > shownSet_->TPCount()) return false;
  if (column == 0) {
    int32_t number = 0;
    if (!ProbesEditorWholeNumber(text, number)) {
      platform::MsgBox("Enter a valid integer!");
      // Puts the old value back into the cell's text before the edit is refused.
      text = oldText;
      return false;
    }
    // RenumberProbe decides whether the new number is accepted.
    return RenumberProbe(tp, number);
  }
  if (column == 1) {
    shownSet_->SetTPName(tp, ProbesEditorTrimmed(text));
    gProbesChanged() = true;
    return true;
  }
  return false;
}

void ProbesEditor::RowColChange() {
  if (!grid_ || !shownSet_) return;
  const int32_t tp = gfGetGridRow(grid_) + 1;
  if (tp >= 1 && tp <= shownSet_->TPCount() && hooks.pointArrowAt)
    hooks.pointArrowAt(shownSet_->TPX(tp), shownSet_->TPY(tp));
}

void ProbesEditor::SelChange() {
  // While the guard is set, the change comes from the editor's own updates and must not be read
  // back as the user's choice.
  if (refreshGuard_) return;
  const int32_t count = ReadGridSelection();
  ShowSelectedCount(count);
  // In net mode a single marked row is passed on through the setCurrentNet hook, and no redraw is
  // asked for here.
  if (!netMode_) Redraw();
}

int32_t ProbesEditor::ReadGridSelection() {
  if (!grid_) return 0;
  // The marks in the set are cleared first, so rows the user has unmarked do not stay selected.
  if (shownSet_) gsResetTestPointSelection(shownSet_.get());
  std::vector<std::string> bookmarks;
  int32_t count = gfGetGridSelBookmarks(*grid_, bookmarks);
  // In net mode one marked row stands for its whole net: row 4 is test point 5, and that point's
  // net is handed to the hook as the new current net.
  if (netMode_ && count == 1 && shownSet_) {
    const int32_t row = std::stoi(bookmarks[0]);
    auto board = shownBoard_;
    std::shared_ptr<qsb::Net> net;
    if (board && board->Nets()) net = board->Nets()->LookUpID(shownSet_->TPNetID(row + 1));
    // Set before the hook runs, because a change of net can lead back to SetCurrentNet, which
    // marks grid rows itself.
    refreshGuard_ = true;
    if (net && hooks.setCurrentNet) hooks.setCurrentNet(net.get());
    // The hook may have changed the marked rows, so they are counted again, and the row the user
    // picked is made current once more.
    count = gfGetGridSelBookmarks(*grid_, bookmarks);
    gsSetGridRow(row, *grid_);
    return count;
  }
  for (int32_t i = 0; i < count && shownSet_; ++i) {
    int32_t row = 0;
    // Bookmarks that are not numbers or lie outside the set are skipped, so no point beyond its
    // end is touched.
    if (ProbesEditorWholeNumber(bookmarks[static_cast<size_t>(i)], row) && row >= 0 &&
        row < shownSet_->TPCount())
      gsSelectTestPoint(*shownSet_, row + 1, true);
  }
  return count;
}

// Ignored outside net mode, so that a change of the current net does not replace another kind of
// selection. The selections of all sets are reset, but the net's probes are then selected in the
// shown set alone.
void ProbesEditor::SetCurrentNet(qsb::Net* net) {
  if (!netMode_ || !net) return;
  gsResetAllTestPointSelections();
  gfSelectTestPointsOnNet(shownSet_.get(), net->ID());
  SetProbesSelected(nullptr);
}

// The index counts test points from 1, and a smaller one leaves the grid row as it is. In net mode
// the option and the selection are kept.
void ProbesEditor::SetProbe(int32_t index) {
  if (!netMode_) {
    ClearSelectOptionControls();
    SetProbesSelected(nullptr);
  }
  if (grid_ && index >= 1) gsSetGridRow(index - 1, *grid_);
}

// Commands with an option button of their own pass false for clearOptions so that it stays marked;
// selecting by number, side, size or lock has none and clears the options. The grid comes last,
// since SetProbesSelected reads the finished selection.
void ProbesEditor::AfterSelection(int32_t count, bool report, bool clearOptions) {
  if (report) ReportSelectedCount(count);
  Redraw();
  if (clearOptions) ClearSelectOptionControls();
  auto board = hooks.currentBoard ? hooks.currentBoard() : nullptr;
  SetProbesSelected(board.get());
}

// Marks one selection option as chosen, whichever way the user chose it (the option button or the
// Select menu): only the chosen option's combo box stays enabled, and the current-net mode belongs
// to option 2 alone.
void ProbesEditor::ChooseSelectOption(int32_t index) {
  // The index is not checked here; the callers pass the constants 0 to 4.
  optSelect.fill(false);
  optSelect[index] = true;
  cmbNetClassEnabled = index == 0;
  cmbBScanEnabled = index == 1;
  netMode_ = index == 2;
}

void ProbesEditor::psSelectOnNetClass(int32_t index) {
  ChooseSelectOption(0);
  gsResetAllTestPointSelections();
  int32_t count = 0;
  // An index outside the list selects nothing, so the old selections are gone and a count of 0 is
  // reported.
  if (index >= 0 && index < 6) {
    const int32_t code = kEditorNetClassCodes[index];
    count = SelectInEditedSets([&](qsb::Fixture& set) { return gfSelectTestPointsByNetClass(&set, code); });
  }
  AfterSelection(count, true, false);
}

void ProbesEditor::psSelectOnBScanNets(int32_t index) {
  gsResetAllTestPointSelections();
  ChooseSelectOption(1);
  // "Any" takes the nets of either coverage.
  std::vector<int32_t> coverages;
  // The first entry stands for coverage 2 and the second for coverage 1, the reverse of their
  // order in the list.
  if (index == 0) coverages = {2};
  if (index == 1) coverages = {1};
  if (index == 2) coverages = {2, 1};
  int32_t count = 0;
  for (int32_t coverage : coverages)
    count += SelectInEditedSets([&](qsb::Fixture& set) { return gfSelectTestPointsByCoverage(&set, coverage); });
  if (coverages.empty()) return;
  AfterSelection(count, true, false);
}

void ProbesEditor::psSelectOnCurrentNet() {
  auto board = hooks.currentBoard ? hooks.currentBoard() : nullptr;
  if (!board) return;
  // Net mode is switched on before the net is looked up, so a board without a current net still
  // leaves the editor ready for the next call of SetCurrentNet.
  ChooseSelectOption(2);
  auto net = board->Nets() ? board->Nets()->Current(qsb::qviWhichNet::qvNet1) : nullptr;
  if (!net) return;
  gsResetAllTestPointSelections();
  gfSelectTestPointsOnNet(shownSet_.get(), net->ID());
  Redraw();
  SetProbesSelected(board.get());
}

void ProbesEditor::psSelectOnNoConnectNets() {
  ChooseSelectOption(3);
  gsResetAllTestPointSelections();
  const int32_t count = SelectInEditedSets([](qsb::Fixture& set) { return gfSelectTestPointsOnNoConnectNets(&set); });
  AfterSelection(count, true, false);
}

// The prompt comes before any reset, so an empty answer leaves the selected probes as they were
// and just takes the mark off this option.
void ProbesEditor::psSelectOnNetsLike() {
  const std::string text = platform::InputBox("Enter the nets selection string", "Select Probes On Nets Like", "");
  if (text.empty()) {
    optSelect[4] = false;
    return;
  }
  ChooseSelectOption(4);
  gsResetAllTestPointSelections();
  const int32_t count =
      SelectInEditedSets([&](qsb::Fixture& set) { return gfSelectTestPointsOnNetsLike(&set, text); });
  AfterSelection(count, true, false);
  // With no match the option is unmarked again, since no selection stands behind it.
  if (count == 0) optSelect[4] = false;
}

// Index 0 to 3 means family 1 to 4, so index 2 selects family 3. The search covers the current
// board, unlike the selections by net class, which go through every board of the product.
void ProbesEditor::psSelectBySize(int32_t index) {
  if (index < 0 || index > 3) return;
  gsResetAllTestPointSelections();
  auto board = hooks.currentBoard ? hooks.currentBoard() : nullptr;
  const int32_t count = board ? gfSelectTestPointsByFamily(board.get(), static_cast<int16_t>(index + 1)) : 0;
  AfterSelection(count, true, true);
}

// Besides the selections this ends net mode and unmarks the options, while ClearSelectionsOnly
// leaves both as they are.
void ProbesEditor::psClearSelections() {
  gsResetAllTestPointSelections();
  netMode_ = false;
  cmbNetClassEnabled = cmbBScanEnabled = false;
  optSelect.fill(false);
  SetSelectionBoard(nullptr);
  AfterSelection(0, false, false);
}

void ProbesEditor::ClearSelectionsOnly() {
  gsResetAllTestPointSelections();
  SetSelectionBoard(nullptr);
  AfterSelection(0, false, false);
}

void ProbesEditor::SelectTPMenu(int32_t index) {
  auto board = hooks.currentBoard ? hooks.currentBoard() : nullptr;
  // If no board is recorded for the selection yet, the current one is taken before any command
  // runs.
  if (!SelectionBoard()) SetSelectionBoard(board);
  MainWindow().EndPlateCursor();
  switch (index) {
    // Selects every test point in the edited sets of the current board; no message follows, as the
    // caption shows the count.
    case 0: {
      SetSelectionBoard(board);
      if (board)
        SelectInBoardEditedSets(board.get(), [](qsb::Fixture& set) {
          gsSelectAllTestPoints(set);
          return set.TPCount();
        });
      Redraw();
      ClearSelectOptionControls();
      SetProbesSelected(board.get());
      return;
    }
    case 2:
    case 3:
      // This just starts the box; the probes are selected later, when the user has drawn it.
      if (hooks.startAreaSelection) hooks.startAreaSelection(index == 2 ? 27 : 68);
      return;
    case 5: {
      int32_t numbers[2] = {0, 0};
      const char* prompts[2] = {"Enter From Probe Number", "Enter To Probe Number"};
      for (int i = 0; i < 2; ++i) {
        const std::string answer = platform::InputBox(prompts[i], "Select Probes", "0");
        // An empty answer to either prompt ends the command before anything is selected.
        if (answer.empty()) return;
        if (!ProbesEditorWholeNumber(answer, numbers[i])) {
          platform::MsgBox("Number must be an integer!");
          return;
        }
      }
      // The two numbers may be given in either order: 20 and then 5 selects 5 to 20.
      const int32_t low = std::min(numbers[0], numbers[1]), high = std::max(numbers[0], numbers[1]);
      SetSelectionBoard(board);
      const int32_t count =
          SelectInEditedSets([&](qsb::Fixture& set) { return gfSelectTestPointsByNumber(&set, low, high); });
      AfterSelection(count, true, true);
      return;
    }
    case 6:
    case 7: {
      gsResetAllTestPointSelections();
      const int32_t side = index == 6 ? 1 : 2;
      const int32_t count = SelectInBoardEditedSets(
          board.get(), [&](qsb::Fixture& set) { return gfSelectTestPointsOnSide(&set, side); });
      AfterSelection(count, true, true);
      return;
    }
    case 8: psSelectOnNoConnectNets(); return;
    case 11: psSelectOnCurrentNet(); return;
    case 12: {
      gsResetAllTestPointSelections();
      const int32_t count = board ? gfSelectLockedTestPoints(board.get()) : 0;
      AfterSelection(count, true, true);
      return;
    }
    case 15: psClearSelections(); return;
    // The selections are not reset here, because they are the pattern that is repeated on the
    // other boards.
    case 17: {
      if (platform::MsgBox("This will repeat the current selections on all circuit boards with the same name.  "
                           "Continue?",
                           platform::MsgBoxStyle::YesNo) != platform::MsgBoxResult::Yes)
        return;
      const int32_t count =
          SelectInBoardEditedSets(board.get(), [](qsb::Fixture& set) { return gfSelectOnSameBoards(&set); });
      platform::MsgBox("Selected " + std::to_string(count) + " Probes");
      Redraw();
      return;
    }
    default: return;
  }
}

// Both combos and net mode are switched off first, so they stay off when the chosen command ends
// early, as psSelectOnNetsLike does on an empty answer.
void ProbesEditor::OptSelectClick(int32_t index) {
  cmbNetClassEnabled = cmbBScanEnabled = false;
  netMode_ = false;
  switch (index) {
    case 0:
      cmbNetClassEnabled = true;
      psSelectOnNetClass(cmbNetClassIndex);
      break;
    case 1:
      cmbBScanEnabled = true;
      psSelectOnBScanNets(cmbBScanIndex);
      break;
    case 2:
      // Set before the call, because psSelectOnCurrentNet returns early without a board and the
      // mode is then still on.
      netMode_ = true;
      psSelectOnCurrentNet();
      break;
    case 3: psSelectOnNoConnectNets(); break;
    case 4: psSelectOnNetsLike(); break;
    default: break;
  }
}

void ProbesEditor::FindMenuClick(int32_t index) {
  if (index != 0 && index != 1) return;
  auto board = hooks.currentBoard ? hooks.currentBoard() : nullptr;
  if (!board) return;
  // SetCurrentNet ignores a net outside net mode, so the mode is switched on before the net search
  // opens.
  if (index == 1) netMode_ = true;
  if (hooks.showSearch) hooks.showSearch(index == 0 ? 1 : 0);
}

// The scope is stored in the probe library, where the delete command reads it too; the text is the
// wording that command's prompts use.
void ProbesEditor::SelectWhatClick(int32_t index) {
  if (index < 0 || index > 2) return;
  ProbeLib().giProbeEditScope = index;
  static const char* const kWhat[] = {"Probes", "Alternates", "Probes and Alternates"};
  editWhatText_ = kWhat[index];
  CheckEditTargetMenu();
}

void ProbesEditor::OptProbesClick(int32_t index) {
  if (index < 0 || index > 1) return;
  optProbes = index;
  int32_t& target = ProbeLib().giProbeEditScope;
  // A scope of 2 covers both kinds and is kept. Otherwise the scope follows the kind on show: with
  // scope 0, option 1 makes it 1 and the text "Alternates".
  if (target != 2) target = index;
  static const char* const kWhat[] = {"Probes", "Alternates", "Probes and Alternates"};
  // The scope comes from shared state, so it is limited to the three texts before it is used as an
  // index.
  editWhatText_ = kWhat[std::clamp(target, 0, 2)];
  CheckEditTargetMenu();
  auto board = hooks.currentBoard ? hooks.currentBoard() : nullptr;
  SetProbesDisplay(board.get());
  SetProbesSelected(board.get());
}

}  // namespace qx
