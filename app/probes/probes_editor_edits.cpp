// The probes editor's edit commands beyond selection, locks and deletion: move, rotate and
// mirror, nudge, resize, undo of a paste, the paste increment and the paste onto the current board.
#include <charconv>

#include "app/base/board_selected_check.h"
#include "app/base/busy_pointer.h"
#include "app/base/fixture_lookups.h"
#include "app/base/geometry_text.h"
#include "app/base/grid_helpers.h"
#include "app/base/main_window_services.h"
#include "app/base/product_markers.h"
#include "app/base/view_markers.h"
#include "app/model/my_circuit_board.h"
#include "app/model/my_circuit_boards.h"
#include "app/model/my_fixture.h"
#include "app/model/tester_setup.h"
#include "app/probes/probe_bulk_edits.h"
#include "app/probes/probe_editing.h"
#include "app/probes/probe_helpers.h"
#include "app/probes/probe_selection.h"
#include "app/probes/probes_editor.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/fixtures/fixtures.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/views/quorvex.h"
#include "platform/ui/messages.h"

namespace qx {

namespace {

// Title of the yes/no questions asked through EditorEditAsked; the resize and undo questions go
// straight to MsgBox without it.
constexpr const char* kEditorEditTitle = "Edit Probes";

// Any answer other than Yes counts as a refusal, so a caller can return on false before it has
// touched a probe.
bool EditorEditAsked(const std::string& question) {
  return platform::MsgBox(question, platform::MsgBoxStyle::YesNo, kEditorEditTitle) == platform::MsgBoxResult::Yes;
}

}  // namespace

// An operation code outside 0, 3, 5 and 7 is dropped silently, before anything is edited or
// redrawn. The edit comes first because the views, the counts and the grid are then all refreshed
// from the moved probes.
void ProbesEditor::RunMoveMenu(int32_t operation, bool selectedOnly) {
  if (operation != 0 && operation != 3 && operation != 5 && operation != 7) return;
  if (operation == 3 && selectedOnly) return;  // aligning to a layer moves all probes only
  gsEditProbes(static_cast<int16_t>(operation), selectedOnly);
  Redraw();
  if (hooks.listProbeCounts) hooks.listProbeCounts();
  if (grid_) gsRefreshGridKeepPosition(*grid_);  // the editor's list shows the new places and sides
}

// Code 2 falls in the gap between turning (0, 1) and mirroring (3, 4) and is refused. Unlike
// RunMoveMenu, every accepted code may run on all probes or on the selected ones.
void ProbesEditor::RunRotateMenu(int32_t operation, bool selectedOnly) {
  if (operation != 0 && operation != 1 && operation != 3 && operation != 4) return;
  gfRotateOrMirrorProbes(static_cast<int16_t>(operation), selectedOnly);
  gProbesChanged() = true;
  Redraw();
  if (hooks.listProbeCounts) hooks.listProbeCounts();
  if (grid_) gsRefreshGridKeepPosition(*grid_);
}

// A result of -1 means that nothing was attempted, while 0 means the command ran and no board
// reported a moved probe. Callers should keep the two apart.
int32_t ProbesEditor::RunNudgeMenu(int32_t index) {
  const bool center = index == 5;
  if (!center && (index < 0 || index > 3)) return -1;
  if (!EditorEditAsked(center ? "Center the selected Probes on the pads?" : "Nudge the selected Probes?")) return -1;
  int32_t count = 0;
  {
    // The inner block ends this scope before the count message opens, so the busy state does not
    // last while the message waits for an answer.
    BusyPointerScope busy;
    // The direction is translated once, so every board gets the same one. With the bottom side in
    // view, index 2 (left) comes back from the hook as 3 (right). Centring bypasses the hook,
    // since 5 is no direction that could be swapped.
    const int32_t direction = center ? 5 : hooks.boardNudgeDirection ? hooks.boardNudgeDirection(index) : index;
    for (const auto& board : CurrentMyFixture().MyCircuitBoards())
      if (board) count += board->NudgeSelectedTestPointsOnCB(direction, center);
  }
  Redraw();
  platform::MsgBox((center ? "Centered " : "Nudged ") + std::to_string(count) + " probes.");
  if (grid_) gsRefreshGridKeepPosition(*grid_);
  return count;
}

int32_t ProbesEditor::RunResizeMenu(int32_t index) {
  if (index < 0 || index > 2) return -1;
  // Counted before the question, so that the user sees how many probes are at stake and an empty
  // selection ends here with -1.
  const int32_t selected = gfCountAllSelectedTestPoints();
  if (selected < 1) {
    platform::MsgBox("No Probes Selected!");
    return -1;
  }
  if (platform::MsgBox("About to resize " + std::to_string(selected) + " probes! Continue?",
                       platform::MsgBoxStyle::YesNo) != platform::MsgBoxResult::Yes)
    return -1;
  int32_t count = 0;
  for (const auto& board : CurrentMyFixture().MyCircuitBoards()) {
    // A board object may have no circuit board behind it, or one without sets; it is passed over
    // so that the others are still resized.
    if (!board || !board->CB || !board->CB->Fixtures()) continue;
    // Only sets inside the present edit target are resized. The size code passed on is the menu
    // index plus one: index 0 ("100 Mil") goes out as 1 and index 2 ("50 Mil") as 3.
    for (const auto& set : *board->CB->Fixtures())
      if (set && gfIsTestPointSetInEditScope(set.get()))
        count += gfResizeSelectedTestPoints(*board, set.get(), static_cast<int16_t>(index + 1));
  }
  Redraw();
  CurrentMyFixture().UpdateProbeCounts();
  if (grid_) gsRefreshGridKeepPosition(*grid_);
  return count;
}

// The entries are enabled whatever the selection is, so a command behind them cannot take an
// enabled entry as proof that probes are selected.
void ProbesEditor::SetEditProbesPermissions() {
  mnuDeleteSelectedEnabled = true;
  mnuEditTestPointsEnabled = {true, true, true};
}

std::string ProbesEditor::PasteIncrementCaption() const {
  return "Increment Pasted Probe Numbers By: " + std::to_string(pasteIncrement);
}

void ProbesEditor::EditMenuOpened() {
  mnuUndoPasteEnabled = true;
  SetEditProbesPermissions();
  // A set already on show is kept, even if it belongs to another board than the current one; the
  // lookup below only fills an empty editor.
  if (shownSet_) return;
  auto board = hooks.currentBoard ? hooks.currentBoard() : nullptr;
  if (!board) return;
  shownSet_ = gfGetFixture(board.get(), "MFK|");
  // The board is stored only together with a set, so a failed lookup leaves both the set and its
  // board as they were.
  if (shownSet_) shownBoard_ = board;
}

// Indexes other than 1 and 3 do nothing. The undo visits every board, not just the current one,
// and adds up what each reports as deleted.
void ProbesEditor::RunPasteProbesMenu(int32_t index) {
  if (index == 1) {
    if (platform::MsgBox("Undo the last place probes?", platform::MsgBoxStyle::YesNo) != platform::MsgBoxResult::Yes)
      return;
    int32_t count = 0;
    for (const auto& board : CurrentMyFixture().MyCircuitBoards()) {
      if (!board) continue;
      count += board->UndoPasteProbes();
    }
    CurrentMyFixture().UpdateProbeCounts();
    Redraw();
    if (hooks.listProbeCounts) hooks.listProbeCounts();
    gsColorTreesByCompletion();
    platform::MsgBox("Deleted " + std::to_string(count) + " probes.");
  } else if (index == 3) {
    const std::string answer = platform::InputBox("Enter the paste probes increment value.", "Paste Probes",
                                                  std::to_string(pasteIncrement));
    int32_t value = 0;
    const char* begin = answer.data();
    const char* end = begin + answer.size();
    // from_chars accepts a minus sign but no plus, so a leading plus is stepped over here: "+5" is
    // read as 5.
    if (begin != end && *begin == '+') ++begin;
    const auto result = std::from_chars(begin, end, value);
    // The whole answer must be a number that fits 32 bits. "12a" stops at the letter, " 5" fails
    // on the space and "99999999999" is out of range; each leaves the old increment in place, as
    // does an empty answer.
    if (!answer.empty() && result.ec == std::errc() && result.ptr == end) pasteIncrement = value;
  }
}

int32_t ProbesEditor::RunPasteProbesToCBMenu(int32_t index) {
  if (index != 0) return 0;
  auto product = gfCurrentProduct();
  auto current = hooks.currentBoard ? hooks.currentBoard() : nullptr;
  if (!product || !current) return 0;
  std::shared_ptr<qsb::CircuitBoard> source;
  int32_t boards = 0;
  // The source ends up as the last board found with selected probes, so it is meaningful only once
  // the count is known to be exactly one.
  for (const auto& board : product->CircuitBoards())
    if (board && gfCountSelectedMainTestPoints(board.get()) > 0) {
      ++boards;
      source = board;
    }
  // Zero boards and several boards get the same message.
  if (boards != 1) {
    platform::MsgBox("Select probes on only one circuit board!");
    return 0;
  }
  if (source == current) {
    platform::MsgBox("Select a different circuit board from the selected probes!");
    return 0;
  }
  BusyPointerScope busy;
  // Every board is prepared before the paste adds anything, matching the undo in
  // RunPasteProbesMenu, which also runs over all boards.
  for (const auto& board : CurrentMyFixture().MyCircuitBoards())
    if (board) board->InitUndoPasteProbes();
  // The datums serve as the paired reference points here, in the place that Mark 1 and Mark 2 have
  // in RunPasteOffsetMenu.
  const int32_t angle = gfGetAngleDiff(source->Rotation(0), current->Rotation(0));
  const int32_t count =
      gfPasteProbesToBoard(source.get(), current.get(), static_cast<int16_t>(angle), source->XDatum(),
                           source->YDatum(), current->XDatum(), current->YDatum(), pasteIncrement);
  if (hooks.listProbeCounts) hooks.listProbeCounts();
  gsColorTreesByCompletion();
  gProbesChanged() = true;
  Redraw();
  // The editor switches to the board that received the probes: first its set, then its selection.
  SetProbesDisplay(current.get());
  SetProbesSelected(current.get());
  return count;
}

int32_t ProbesEditor::RunPasteOffsetMenu(int32_t rotation) {
  if (rotation < 0 || rotation > 3) return 0;
  if (!gfIsCBSelected(true)) return 0;
  auto product = gfCurrentProduct();
  if (!product) return 0;
  float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  if (!gfGetBothMarkers("Paste Probes", x1, y1, x2, y2)) return 0;
  // The marks decide both boards, not the current board. Nothing here requires two different ones,
  // unlike RunPasteProbesToCBMenu.
  auto source = product->CircuitBoards().Find(x1, y1, 0, 0);
  auto target = product->CircuitBoards().Find(x2, y2, 0, 0);
  if (!source || !target) {
    platform::MsgBox("Circuit board not found!  Check for board outline.");
    return 0;
  }
  // Only the selection on the board under Mark 1 counts; probes selected elsewhere neither help
  // nor hinder.
  const int32_t selected = gfCountSelectedMainTestPoints(source.get());
  if (selected < 1) {
    platform::MsgBox("No probes selected on CB1");
    return 0;
  }
  if (!EditorEditAsked("About to paste " + std::to_string(selected) + " probes.  Continue?")) return 0;
  BusyPointerScope busy;
  // The rotation is a count of quarter turns, so 3 becomes 270 degrees. With rotation 0, Mark 1 at
  // (1, 1) and Mark 2 at (10, 5), a probe at (3, 2) is pasted at (12, 6).
  const int32_t count = gfPasteProbesToBoard(source.get(), target.get(), static_cast<int16_t>(90 * rotation), x1, y1,
                                             x2, y2, pasteIncrement);
  // The next paste starts where this one ended.
  // The view the markers were read from.
  qsb::Quorvex* active = MainWindow().ActiveBoardView();
  qsb::Quorvex& view = active ? *active : MainView();
  qsb::qviSides side = qsb::qviSides::qvBoth;
  view.SetMarker(qsb::qviWhichMarker::qvMarker1, x2, y2, side, true);
  view.SetMarker(qsb::qviWhichMarker::qvMarker2, 0, 0, side, false);
  // The target becomes the current board before the redraw and the counts, so both run with the
  // new board in place.
  if (hooks.setCurrentBoard) hooks.setCurrentBoard(target);
  Redraw();
  if (hooks.listProbeCounts) hooks.listProbeCounts();
  gsColorTreesByCompletion();
  gProbesChanged() = true;
  return count;
}

// Index 2 returns false even when it succeeds, because it only starts the click mode and no probe
// has been added yet.
bool ProbesEditor::RunAddProbeMenu(int32_t index) {
  if (index == 2) {
    if (hooks.startAddProbeClicks) hooks.startAddProbeClicks();
    return false;
  }
  if (index != 0 && index != 1) return false;
  qsb::Quorvex* active = MainWindow().ActiveBoardView();
  qsb::Quorvex& view = active ? *active : MainView();
  float x = 0, y = 0;
  qsb::qviSides side = qsb::qviSides::qvTop;
  // A marker not set is said by the marker's reader.
  const bool marked = index == 0 ? gfGetMarker1(view, "Add Probe At Mark1", x, y, side)
                                 : gfGetMarker(view, 2, "Add Probe At Mark2", x, y, side);
  if (!marked) return false;
  // A mark on both sides names no single side for the probe, so the side the view shows decides.
  if (side == qsb::qviSides::qvBoth) side = view.Side();
  // Zero means no probe was added, so the shown set and selection are left alone.
  if (gfAddProbeAtLocation(static_cast<int16_t>(side), x, y, 0) == 0) return false;
  auto board = hooks.currentBoard ? hooks.currentBoard() : nullptr;
  SetProbesDisplay(board.get());
  SetProbesSelected(board.get());
  Redraw();
  return true;
}

}  // namespace qx
