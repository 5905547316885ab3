// The board data editor's layer, net, probe and drill commands: the pad commands and drill
// moves change the board at once, the net and probe commands the editor's tables.
#include <algorithm>
#include <cmath>
#include <set>

#include "app/base/busy_pointer.h"
#include "app/base/model_lookups.h"
#include "app/base/main_window_services.h"
#include "app/base/product_markers.h"
#include "app/base/view_markers.h"
#include "app/base/program_state.h"
#include "app/base/session.h"
#include "app/library/board_editor_state.h"
#include "app/model/my_circuit_board.h"
#include "app/model/test_pad_name.h"
#include "boardlib/enums/geometry.h"
#include "boardlib/enums/layers.h"
#include "boardlib/layers/drill.h"
#include "boardlib/layers/drill_collection.h"
#include "boardlib/layers/layer.h"
#include "boardlib/model/circuit_board.h"
#include "platform/core/conversions.h"
#include "platform/ui/messages.h"

namespace qx {

namespace {

using platform::MsgBoxResult;
using platform::MsgBoxStyle;

// Closing the box or answering No both give false, and the commands below then leave before
// changing anything.
bool BoardEdTableYes(const std::string& text) {
  return platform::MsgBox(text, MsgBoxStyle::YesNo) == MsgBoxResult::Yes;
}

// A whole number read from the start of the text as a number literal, rounded half to even;
// false when it does not fit a probe number.
bool BoardEdReadProbeNumber(const std::string& text, int32_t& value) {
  // Blanks and tabs are dropped wherever they stand, so "1 2" is read as "12".
  std::string t;
  for (char c : text)
    if (c != ' ' && c != '\t') t += c;
  double number = 0;
  // The size test asks for at least one character after the prefix; a bare "&H" goes to the
  // decimal reader instead. "&H1F" gives 1 * 16 + 15 = 31 and "&O17" gives 1 * 8 + 7 = 15.
  if (t.size() > 2 && t[0] == '&' && (t[1] == 'H' || t[1] == 'h' || t[1] == 'O' || t[1] == 'o')) {
    const int base = (t[1] == 'H' || t[1] == 'h') ? 16 : 8;
    for (size_t k = 2; k < t.size(); ++k) {
      const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(t[k])));
      // 99 lies above both bases, so a character that is no digit at all fails the same test as a
      // digit too high for the base.
      const int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'A' && c <= 'F' ? c - 'A' + 10 : 99;
      // The number ends at the first character the base does not have, without an error: "&O18"
      // gives 1, and "&HZ" gives 0 and still succeeds.
      if (digit >= base) break;
      number = number * base + digit;
    }
  } else {
    // Rounding half to even takes 2.5 to 2 and 3.5 to 4.
    number = platform::RoundHalfEven(platform::LeadingNumber(t));
  }
  // The test is made on the double, because converting one that does not fit an int32_t is
  // undefined. "&HFFFFFFFF" counts up to 4294967295 and is refused, not wrapped round to -1. On
  // false the caller's value is left as it was.
  if (number > 2147483647.0 || number < -2147483648.0) return false;
  value = static_cast<int32_t>(number);
  return true;
}

}  // namespace

// Goes by the pin counts already in the net table; the board is not asked.
std::vector<int32_t> BoardEditorState::SelectNoPinNets() const {
  return RowsWhere(NetsArray, [](const CBEditNet& n) { return n.PinCount == 0; });
}

// The layers are searched only while NoPadNetsDone is unset; later calls just filter the NoPads
// marks left in the rows. Without a board the flag stays unset, so a call made once there is one
// still does the search.
std::vector<int32_t> BoardEditorState::SelectNoPadNets() {
  if (!NoPadNetsDone && cb_) {
    // A row whose name neither outer layer can locate a pad on (a missing layer locates none).
    auto top = gfGetTopLayer(cb_.get());
    auto bottom = gfGetBottomLayer(cb_.get());
    for (CBEditNet& row : NetsArray) {
      float x = 0, y = 0;
      // One layer finding the net is enough, and the bottom is asked only when the top has failed.
      // The position in x and y is not used, only whether there was one.
      if (!(top && top->LocateNet(row.Name, x, y)) && !(bottom && bottom->LocateNet(row.Name, x, y)))
        row.NoPads = true;
    }
    NoPadNetsDone = true;
  }
  return RowsWhere(NetsArray, [](const CBEditNet& n) { return n.NoPads; });
}

// Counts the through pads of zero width and, unless countOnly is set, deletes them. Count and
// deletion share one test, so the number shown in the question matches what is then deleted. The
// height plays no part, and a null layer counts as 0.
int32_t BoardEditorState::DeletePads(qsb::Layer* layer, bool countOnly) {
  if (!layer) return 0;
  int32_t count = 0;
  // Pads are numbered from 1. Going from the last one down keeps a deletion from shifting the pads
  // still to be visited: of 5 pads, taking out pad 4 can only renumber pad 5, which has been seen.
  for (int32_t i = layer->PadsCount(); i >= 1; --i)
    if (layer->QVPadType(i) == qsb::qviPadType::qvPTPad && layer->PadWidth(i) == 0) {
      ++count;
      if (!countOnly) layer->DeletePad(i);
    }
  return count;
}

// Mode 0 moves by the distance from marker 1 to marker 2, 1 and 2 rotate about marker 1, 3 and 4
// mirror, and 5 moves the drill centre onto the board centre. The rows index DrillArray, whose Key
// then finds the table in the board's collection.
void BoardEditorState::MoveSelectedDrill(const std::vector<int32_t>& rows, int32_t mode) {
  if (!cb_ || !cb_->DrillCollection()) return;
  auto drills = cb_->DrillCollection();
  float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  // Both markers are read once before the loop, so all selected tables move by the same distance.
  // When they cannot be had, the function leaves before the project is marked as changed.
  if (mode == 0 && !gfGetBothMarkers("Move Drill", x1, y1, x2, y2)) return;
  for (int32_t r : rows) {
    // A row outside the table or without a key names no drill table and is passed over.
    if (r < 0 || r >= static_cast<int32_t>(DrillArray.size()) || DrillArray[static_cast<size_t>(r)].Key.empty())
      continue;
    auto drill = drills->Item(std::string_view(DrillArray[static_cast<size_t>(r)].Key));
    if (!drill) continue;
    try {
      switch (mode) {
        case 0: drill->Move(x2 - x1, y2 - y1); break;
        case 1:
        case 2: {
          // Marker 1 of the main window's first board view, read again for each table.
          float x = 0, y = 0;
          qsb::qviSides side = qsb::qviSides::qvTop;
          // This break leaves the switch and not the loop, so the next row is still tried.
          if (!gfGetMarker(MainView(), 1, "Rotate Drill", x, y, side)) break;
          // The order matters: the marker is brought to the origin, the table turned, and the
          // shift undone, which makes the marker the centre of the turn. With the marker at (2, 1)
          // the two moves are (-2, -1) and (2, 1).
          drill->Move(-x, -y);
          drill->SetRotate(mode == 1 ? qsb::qviRotateDirection::qvDCLKW : qsb::qviRotateDirection::qvDCCLKW);
          drill->Move(x, y);
          break;
        }
        case 3: drill->SetMirror(qsb::qviMirror::qvMLeftToRight); break;
        case 4: drill->SetMirror(qsb::qviMirror::qvMTopToBottom); break;
        case 5: {
          float cx = 0, cy = 0;
          // The move is the difference of the centres: a board centre of (5, 4) and a drill centre
          // of (3, 1) give a move of (2, 3).
          if (gfGetDrillCenter(*drill, cx, cy)) drill->Move(cb_->XCenter() - cx, cb_->YCenter() - cy);
          break;
        }
        default: break;
      }
    } catch (...) {
      // One table failing leaves the others to move.
    }
  }
  // The drill tables are the board's own: the project has changed.
  CurrentSession().SetProjectChanged(true);
}

// Gives a net to pads that have none, trying three sources in turn: another pad at the same place,
// a trace corner, then a trace passing through. A later source is asked only while net is still 0.
// Returns the number of pads given a net, those set on the other layer included.
int32_t BoardEditorState::ConnectPadsToTraces(qsb::Layer& layer, qsb::Layer* other) {
  int32_t count = 0;
  std::vector<int32_t> group;
  const int32_t n = layer.PadsCount();
  for (int32_t i = 1; i <= n; ++i) {
    const auto type = layer.QVPadType(i);
    // A pad that already has a net is never overwritten, and types other than these three are left
    // alone.
    if (layer.PadNetID(i) != 0 || (type != qsb::qviPadType::qvPTPad && type != qsb::qviPadType::qvPTVia &&
                                   type != qsb::qviPadType::qvPTBlindVia))
      continue;
    const float x = layer.PadX(i), y = layer.PadY(i);
    int32_t net = 0;
    // Another pad at the same place that has a net (the last one found wins).
    group.clear();
    // The pad itself lies at this place too, so only a count above 1 can mean a second pad.
    if (layer.FindClosestPads(x, y, 0.001f, group) > 1)
      for (size_t k = 1; k < group.size(); ++k)
        if (group[k] != i && layer.PadNetID(group[k]) > 0) net = layer.PadNetID(group[k]);
    // The reach is half the shorter side, which keeps the corner within the pad: a pad of 0.06 by
    // 0.04 searches 0.02 around its centre.
    if (net == 0) net = layer.FindTraceCornerNetID(x, y, std::min(layer.PadWidth(i), layer.PadHeight(i)) / 2);
    if (net == 0) {
      float xi = 0, yi = 0, width = 0;
      int32_t traceNet = 0;
      // The point found must lie less than half the trace width from the pad centre on each axis,
      // so for a width of 0.01 both differences must be under 0.005. A trace that is merely nearby
      // lends no net.
      if (layer.FindTraceIntersept(x, y, xi, yi, width, traceNet) && std::fabs(x - xi) < width / 2 &&
          std::fabs(y - yi) < width / 2)
        net = traceNet;
    }
    // Negative net numbers are dropped along with 0, so only a real net is written to the pad.
    if (net <= 0) continue;
    layer.SetPadNetID(i, net);
    ++count;
    // A through via shares its net with the via at the same place on the other layer, if that one
    // has none. The other layer's own pass then skips it because it has a net, so it is not
    // counted twice.
    if (type == qsb::qviPadType::qvPTVia && other) {
      const int32_t match = other->FindClosestPad(x, y, 0.001f);
      if (match > 0 && other->QVPadType(match) == qsb::qviPadType::qvPTVia && other->PadNetID(match) == 0) {
        other->SetPadNetID(match, net);
        ++count;
      }
    }
  }
  return count;
}

// Runs one menu command: control names the menu, index the entry, rows the selected table rows.
// The result tells the caller what to refresh, reselect, redraw or show. A refused question or an
// unknown control mostly comes back with nothing set, which asks the caller for nothing.
BoardEditorState::CommandResult BoardEditorState::RunTableCommand(const std::string& control, int16_t index,
                                                                  const std::vector<int32_t>& rows) {
  CommandResult result;
  const std::string count = std::to_string(rows.size());
  if (control == "mnuLayers") {
    if (!cb_) return result;
    if (index == 0) {
      if (!BoardEdTableYes("This will reset the pad types for the top and bottom layers. Continue?")) return result;
      gsClearPadTypes(cb_.get(), 1);
      gsClearPadTypes(cb_.get(), 2);
      // The refresh comes after both layers are reset; any earlier and it would miss the second
      // reset.
      if (myCB_) myCB_->RefreshPadsCollection();
      CurrentSession().SetProjectChanged(true);
    } else if (index == 2) {
      auto top = gfGetSideLayer(cb_.get(), 1), bottom = gfGetSideLayer(cb_.get(), 2);
      // This pass only counts, for the question; the pads are deleted by the second pass, after a
      // Yes.
      const int32_t n = DeletePads(top.get(), true) + DeletePads(bottom.get(), true);
      if (!BoardEdTableYes("About to delete " + std::to_string(n) + " zero size pads! Continue?")) return result;
      {
        // The inner block ends the busy pointer with the deletion, and it starts only after the
        // question is answered.
        BusyPointerScope busy;
        DeletePads(top.get(), false);
        DeletePads(bottom.get(), false);
      }
      if (n > 0) CurrentSession().SetProjectChanged(true);
      result.redraw = n > 0;
    } else if (index == 4 && calls.runGerberLoad) {
      calls.runGerberLoad();
    }
    return result;
  }
  if (control == "FixNotConnectedVias") {
    if (!cb_ || !BoardEdTableYes("This searches for vias or pads that have no net and connects them to an underlying "
                                 "trace. Continue?"))
      return result;
    int32_t c = 0, d = 0;
    {
      BusyPointerScope busy;
      auto top = gfFindLayer(cb_.get(), "TOP", 0), bottom = gfFindLayer(cb_.get(), "BOTTOM", 0);
      // A board without one of the outer conductor layers connects on the layer it has.
      c = top ? ConnectPadsToTraces(*top, bottom.get()) : 0;
      d = bottom ? ConnectPadsToTraces(*bottom, top.get()) : 0;
    }
    if (c + d < 1) {
      platform::MsgBox("No disconnected pads or vias were found.");
      return result;
    }
    platform::MsgBox("Connected " + std::to_string(c + d) +
                     " vias to traces. To complete changes, save and reload the project.");
    CurrentSession().SetProjectChanged(true);
    return result;
  }
  if (control == "mnuDeleteDuplicatePads") {
    if (!cb_) return result;
    const int32_t type = index == 0 ? 0 : 5;
    auto top = gfFindLayer(cb_.get(), "TOP", type), bottom = gfFindLayer(cb_.get(), "BOTTOM", type);
    // The pads that left each layer: the layer's own count takes a pad once per pad of its spot.
    auto removed = [](qsb::Layer* layer) {
      if (!layer) return 0;
      const int32_t before = layer->PadsCount();
      layer->DeleteMultiplePadsSameLocation();
      return before - layer->PadsCount();
    };
    const int32_t t = removed(top.get());
    const int32_t b = removed(bottom.get());
    platform::MsgBox("Deleted " + std::to_string(t) + " pads on the top layer, " + std::to_string(b) +
                     " pads on the bottom layer!");
    if (t + b > 0) CurrentSession().SetProjectChanged(true);
    result.redraw = t + b > 0;
    return result;
  }
  if (control == "mnuSelectNets") {
    // Set before the choice is made, so the nets tab is shown even when the prompt is cancelled.
    result.showTab = kNets;
    switch (index) {
      case 0: {
        const std::string pattern = platform::InputBox("Enter the selection string", "Select Nets", "");
        if (pattern.empty()) return result;
        result.reselect = SelectNetsLike(pattern);
        break;
      }
      case 1: result.reselect = SelectNoConnectNets(); break;
      case 2: result.reselect = SelectNoConnectNetsWithPads(); break;
      case 3: {
        // The first call searches both outer layers for every net in the table, hence the busy
        // pointer.
        BusyPointerScope busy;
        result.reselect = SelectNoPadNets();
        break;
      }
      case 4: result.reselect = SelectNoPinNets(); break;
      default: return result;
    }
    result.select = true;
    result.zeroRowsMessage = result.reselect.empty();
    return result;
  }
  if (control == "mnuDeleteNets") {
    if (rows.empty() || !BoardEdTableYes("About to delete " + count + " nets.  Continue?")) return result;
    DeleteNetRows(rows);
    // The project tree's net nodes follow the table.
    if (calls.updateNetNodes && CB()) calls.updateNetNodes(*CB());
    result.refresh = true;
    return result;
  }
  if (control == "mnuRenameNets") {
    const std::string with = platform::InputBox("Replace space with string", "", "_");
    if (with.empty()) return result;
    // With true the call only counts the names, for the question below; the same call with false
    // renames them.
    const int32_t found = RenameNetsWithSpaces(with, true);
    if (found == 0) {
      platform::MsgBox("No parts with spaces found!");
      return result;
    }
    if (!BoardEdTableYes("About to rename " + std::to_string(found) + " nets!  Continue?")) return result;
    {
      BusyPointerScope busy;
      RenameNetsWithSpaces(with, false);
    }
    result.refresh = true;
    return result;
  }
  if (control == "mnuDuplicateProbesOnNet") {
    // Indexed by the menu entry. Entries 0 and 3 are blank because 0 needs no pattern and 3 is
    // refused below.
    const char* prompts[] = {"", "Enter the Like Pad Type", "Enter the Not Like Pad Type", "",
                             "Enter the Like Name", "Enter the Not Like Name"};
    std::string pattern;
    if (index > 0) {
      // This must stand before the prompt is looked up, as the list ends at index 5.
      if (index > 5 || index == 3) return result;
      pattern = platform::InputBox(prompts[index], "", "");
      if (pattern.empty()) return result;
    }
    result.reselect = SelectDuplicateProbesOnNets(pattern, index);
    result.select = true;
    result.showTab = kProbes;
    return result;
  }
  if (control == "mnuClearProbes") {
    if (index == 0) {
      if (rows.empty() || !BoardEdTableYes("About to clear numbers on " + count + " probes.  Continue?"))
        return result;
      // Rows outside the table are skipped; each cleared row is flagged as changed.
      for (int32_t r : rows)
        if (r >= 0 && r < static_cast<int32_t>(ProbesArray.size())) {
          ProbesArray[static_cast<size_t>(r)].Number = 0;
          ProbesArray[static_cast<size_t>(r)].Changed = true;
        }
      // The rows read again with the selection put back; the current row stays where it was.
      result.reselect = rows;
      result.keepPosition = true;
    } else {
      if (!BoardEdTableYes("Clear all probe numbers?")) return result;
      for (CBEditProbe& row : ProbesArray) {
        row.Number = 0;
        row.Changed = true;
      }
    }
    MarkChanged();
    result.refresh = true;
    return result;
  }
  if (control == "mnuDeleteProbes") {
    if (rows.empty() || !BoardEdTableYes("About to delete " + count + " probes.  Continue?")) return result;
    // Taken before the rows are deleted, so that it can be put back afterwards.
    const int32_t total = ProbesCount;
    {
      BusyPointerScope busy;
      DeleteProbeRows(rows);
    }
    ProbesCount = total;  // the tab's total keeps its value until the table is filled again
    result.refresh = true;
    result.keepStatusBar = true;
    return result;
  }
  if (control == "mnuNumberSelected") {
    // Index 0 adds an offset to the numbers, any other index numbers in sequence. The suggested
    // start is worked out in 64 bits: after 2147483647 it reads 2147483648 and does not overflow,
    // and the reader below then refuses it.
    const std::string text =
        index == 0 ? platform::InputBox("Enter the offset amount", "Add Offset To Selected Probes", "")
                   : platform::InputBox("Enter the start number", "Number Sequentially",
                                        std::to_string(static_cast<int64_t>(pfMaxProbeNumber()) + 1));
    int32_t value = 0;
    // An empty answer means cancel and brings no message.
    if (text.empty()) return result;
    // A number out of range, typed or reached by the numbering, is refused alike.
    if (!BoardEdReadProbeNumber(text, value) || !NumberSelectedProbes(rows, value, index == 0)) {
      platform::MsgBox("'" + text + "' is not a valid value!");
      return result;
    }
    result.refresh = true;
    result.reselect = rows;
    // The numbering received the rows in the order they came; only the list to reselect is sorted,
    // so rows 7, 2, 5 are put back as 2, 5, 7.
    std::sort(result.reselect.begin(), result.reselect.end());
    return result;
  }
  if (control == "mnuMoveDrill" || control == "mnuRotateDrill") {
    if (rows.empty()) {
      platform::MsgBox("No Drill Selected!");
      return result;
    }
    const bool move = control == "mnuMoveDrill";
    if (!BoardEdTableYes(move ? "Move selected drill?" : "Rotate selected drill?")) return result;
    // Translates the menu entry into a mode of MoveSelectedDrill. For moves, index 0 gives 0 and
    // the rest 5; for rotations 0, 1 and 3 give 1, 2 and 3, and any other index gives 4.
    const int32_t mode = move ? (index == 0 ? 0 : 5) : (index == 0 ? 1 : index == 1 ? 2 : index == 3 ? 3 : 4);
    // The project is marked as changed in there, so only the redraw is left to ask for.
    MoveSelectedDrill(rows, mode);
    result.redraw = true;
    return result;
  }
  return result;
}

}  // namespace qx
