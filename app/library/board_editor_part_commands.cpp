// The board data editor's part commands: one row of the command table per menu item, each
// asking its questions, changing the parts table (or the board at once for hide, show and
// resize) and reporting its count.
#include <algorithm>
#include <cmath>
#include <memory>

#include "app/base/busy_pointer.h"
#include "app/base/eng_values.h"
#include "app/base/file_helpers.h"
#include "app/base/input_prompts.h"
#include "app/base/main_window_services.h"
#include "app/base/product_markers.h"
#include "app/base/program_state.h"
#include "app/base/session.h"
#include "app/base/view_markers.h"
#include "app/library/board_editor_state.h"
#include "app/library/device_library_state.h"
#include "boardlib/devices/devices.h"
#include "boardlib/geometry/geometry.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/product.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "platform/core/conversions.h"
#include "platform/core/text_compare.h"
#include "platform/core/text_file.h"
#include "platform/ui/messages.h"

namespace qx {

namespace {

using platform::MsgBoxResult;
using platform::MsgBoxStyle;

// An answer other than Yes gives false, and the commands below then return before they change a
// row or the board.
bool BoardEdYes(const std::string& text, std::string_view title = {}) {
  return platform::MsgBox(text, MsgBoxStyle::YesNo, title) == MsgBoxResult::Yes;
}

// Replaces the matches of find without regard to case, copying the text between them as written.
// The search goes on behind the match in the source text, not in the output, so a replacement that
// holds the search text is not replaced again. With text "R1r1", find "r" and with "RR" the result
// is "RR1RR1".
std::string BoardEdReplaceNoCase(const std::string& text, const std::string& find, const std::string& with) {
  std::string out;
  size_t from = 0;
  // An empty find would match without moving forward; the check on it ends the loop at once and
  // the text comes back unchanged.
  for (size_t at = platform::FindNoCase(text, find); at != std::string::npos && !find.empty();
       at = platform::FindNoCase(text, find, from)) {
    out += text.substr(from, at - from) + with;
    from = at + find.size();
  }
  // The rest behind the last match, or the whole text when nothing matched.
  return out + text.substr(from);
}

// The lines of a table file as written; false when it cannot be opened or read, after the
// message of the opening (or of the read).
bool BoardEdReadLines(const std::string& path, std::vector<std::string>& lines) {
  std::unique_ptr<platform::FileTextReader> file;
  // The opening reports its own failure, so no second message is shown here.
  if (!gfOpenFileForInput(path, file) || !file) return false;
  try {
    for (std::string line; file->ReadLine(line);) lines.push_back(line);
  } catch (const std::exception& e) {
    platform::MsgBox("Error opening file: " + path + ": " + e.what());
    // Lines read before the failure are dropped, so a table that broke off halfway is not applied
    // in part.
    lines.clear();
    return false;
  }
  return true;
}

// The callers take an empty path as no file chosen and return without a change.
std::string BoardEdAskTableFile(const std::string& title) {
  CommonDialog dialog;
  std::string fileTitle;
  return gfShowFileDialog(dialog, title, "txt", fileTitle, "", dialog.initialDir, false, false);
}

}  // namespace

// The fields of a row are the menu path with its levels parted by '|', the control name, the
// index, the caption and a number grouping the rows: 0 for parts, 1 nets, 2 probes, 3 drill, 4
// versions and -1 for layers. RunPartCommand picks its branch by control name and index, so an
// index must stay with its caption: mnuMoveParts 3 sets the bottom side whatever the text says.
// Indexes may have gaps (mnuSelectParts has no 1 or 5) and are not positions in this list. A
// caption of "-" names no command.
const std::vector<BoardEditorMenuItem>& BoardEditorState::MenuItems() {
  static const std::vector<BoardEditorMenuItem> items = {
      {"Parts|Delete", "mnuDeleteSelectedParts", 0, "Selected Parts Only", 0},
      {"Parts|Delete", "mnuDeleteSelectedParts", 1, "Selected Parts, Include Pin Pads And Vias", 0},
      {"Parts|Hide/Show", "mnuHideParts", 0, "Hide Selected", 0},
      {"Parts|Hide/Show", "mnuHideParts", 1, "Show All Hidden Parts", 0},
      {"Parts|Rename", "mnuRenameParts", 0, "Parts With Spaces In Name", 0},
      {"Parts|Rename", "mnuRenameParts", 1, "Add Prefix To Selected Parts", 0},
      {"Parts|Rename", "mnuRenameParts", 2, "Search And Replace String In Selected Parts", 0},
      {"Parts|Move Selected", "mnuMoveParts", 0, "Switch Sides", 0},
      {"Parts|Move Selected", "mnuMoveParts", 1, "-", 0},
      {"Parts|Move Selected", "mnuMoveParts", 2, "Set Sides To Top", 0},
      {"Parts|Move Selected", "mnuMoveParts", 3, "Set Sides To Bottom", 0},
      {"Parts|Move Selected", "mnuMoveParts", 4, "-", 0},
      {"Parts|Move Selected", "mnuMoveParts", 5, "From Mark 1 To Mark 2", 0},
      {"Parts|Move Selected", "mnuMoveParts", 6, "-", 0},
      {"Parts|Move Selected", "mnuMoveParts", 7, "Switch Pin Sides", 0},
      {"Parts|Package Height", "mnuPartHeight", 0, "Set Selected Parts Package Height", 0},
      {"Parts|Package Height", "mnuPartHeight", 1, "Set All Part Package Heights", 0},
      {"Parts|Package Height", "mnuPartHeight", 2, "-", 0},
      {"Parts|Package Height", "mnuPartHeight", 3, "Set Default Part Package Height", 0},
      {"Parts|Resize", "mnuResizePart", 0, "Set Current Part Size From Mark1 To Mark2", 0},
      {"Parts|Resize", "mnuResizePart", 1, "Set Width, Height, Rotation", 0},
      {"Parts|Resize", "mnuResizePart", 2, "Shift Part From Mark 1 To Mark 2", 0},
      {"Parts|Resize", "mnuResizePart", 3, "Auto Resize Current Part To Pins", 0},
      {"Parts|Resize", "mnuResizePart", 4, "Set Current Part Rotation To Angle From Mark1 To Mark2", 0},
      {"Parts|Resize", "mnuResizePart", 5, "-", 0},
      {"Parts|Resize", "mnuResizePart", 6, "Auto Resize Selected Parts To Pins", 0},
      {"Parts|Set Rotation", "mnuPartRotation", 0, "Set Rotation On Parts With Same Package Relative To Current Part", 0},
      {"Parts|Set Rotation", "mnuPartRotation", 1, "Load A Parts Rotation Table (Name, Rotation)", 0},
      {"Packages", "mnuPackages", 0, "Truncate Package Names At Character(s)", 0},
      {"Packages", "mnuPackages", 1, "Remove String From Package Names", 0},
      {"Packages", "mnuPackages", 2, "Load A Parts Package Table (Part,Package)", 0},
      {"Devices", "mnuDevices", 0, "Clear Devices From All Parts", 0},
      {"Devices", "mnuDevices", 1, "Clear Devices From Selected Parts", 0},
      {"Devices", "mnuDevices", 2, "Change Device For Selected Parts", 0},
      {"Parts|Select", "mnuSelectParts", 0, "Parts Like..", 0},
      {"Parts|Select|Parts With Pin Count", "mnuSelectPartsWithPinCount", 0, "0 Pin Parts", 0},
      {"Parts|Select|Parts With Pin Count", "mnuSelectPartsWithPinCount", 1, "1 Pin Parts", 0},
      {"Parts|Select|Parts With Pin Count", "mnuSelectPartsWithPinCount", 2, "Multiple Pin Parts", 0},
      {"Parts|Select", "mnuSelectParts", 2, "Part Types Like..", 0},
      {"Parts|Select", "mnuSelectParts", 3, "Parts With No Size", 0},
      {"Parts|Select", "mnuSelectParts", 4, "Parts Located At 0,0", 0},
      {"Parts|Select|Parts On Side", "mnuSelectPartsOnSide", 0, "Top", 0},
      {"Parts|Select|Parts On Side", "mnuSelectPartsOnSide", 1, "Bottom", 0},
      {"Parts|Select", "mnuSelectParts", 6, "Hidden Parts", 0},
      {"Parts|Select", "mnuSelectParts", 7, "Changed Parts", 0},
      {"Parts|Select", "mnuSelectParts", 8, "-", 0},
      {"Parts|Select", "mnuSelectParts", 9, "All Parts", 0},
      {"Parts|Set Type", "mnuSetType", 0, "Capacitor", 0},
      {"Parts|Set Type", "mnuSetType", 1, "Connector", 0},
      {"Parts|Set Type", "mnuSetType", 2, "Diode", 0},
      {"Parts|Set Type", "mnuSetType", 3, "Inductor", 0},
      {"Parts|Set Type", "mnuSetType", 4, "Jumper", 0},
      {"Parts|Set Type", "mnuSetType", 5, "LED", 0},
      {"Parts|Set Type", "mnuSetType", 6, "Logic", 0},
      {"Parts|Set Type", "mnuSetType", 7, "NPN", 0},
      {"Parts|Set Type", "mnuSetType", 8, "PNP", 0},
      {"Parts|Set Type", "mnuSetType", 9, "Potentiometer", 0},
      {"Parts|Set Type", "mnuSetType", 10, "Resistor", 0},
      {"Parts|Set Type", "mnuSetType", 11, "TestPoint", 0},
      {"Parts|Set Type", "mnuSetType", 12, "Zener", 0},
      {"Nets|Set|Selected Nets Class", "mnuSetNetClass", 0, "None", 1},
      {"Nets|Set|Selected Nets Class", "mnuSetNetClass", 1, "Signal", 1},
      {"Nets|Set|Selected Nets Class", "mnuSetNetClass", 2, "Clock", 1},
      {"Nets|Set|Selected Nets Class", "mnuSetNetClass", 3, "Fixed", 1},
      {"Nets|Set|Selected Nets Class", "mnuSetNetClass", 4, "Ground", 1},
      {"Nets|Set|Selected Nets Class", "mnuSetNetClass", 5, "Unused", 1},
      {"Nets|Set|Selected Nets Connection", "mnuSetNetConnection", 0, "Connect", 1},
      {"Nets|Set|Selected Nets Connection", "mnuSetNetConnection", 1, "No Connect", 1},
      {"Nets|Set", "mnuSetNets", 2, "Selected Nets Minimum Probe Count", 1},
      {"Probes|Select", "mnuSelectProbes", 0, "Nets Like..", 2},
      {"Probes|Select", "mnuSelectProbes", 1, "-", 2},
      {"Versions", "mnuEditVersions", 0, "Add Version", 4},
      {"Versions", "mnuEditVersions", 1, "Delete Version", 4},
      {"Layers", "mnuLayers", 0, "Reset Pad Types", -1},
      {"Layers", "mnuLayers", 1, "-", -1},
      {"Layers", "mnuLayers", 2, "Delete Zero Size Test Pads", -1},
      {"Layers", "mnuLayers", 3, "-", -1},
      {"Layers", "mnuLayers", 4, "Run Ventrix Gerber Load", -1},
      {"Layers", "mnuLayers", 5, "-", -1},
      {"Layers", "FixNotConnectedVias", 0, "Connect Vias and Pads To Trace", -1},
      {"Layers|Delete Smallest Redundant Pads", "mnuDeleteDuplicatePads", 0, "Conductor Layers", -1},
      {"Layers|Delete Smallest Redundant Pads", "mnuDeleteDuplicatePads", 1, "Solder Mask Layers", -1},
      {"Nets|Select", "mnuSelectNets", 0, "Nets Like..", 1},
      {"Nets|Select", "mnuSelectNets", 1, "No Connect Nets", 1},
      {"Nets|Select", "mnuSelectNets", 2, "Dual Pad No Connect", 1},
      {"Nets|Select", "mnuSelectNets", 3, "Nets Without Pads", 1},
      {"Nets|Select", "mnuSelectNets", 4, "Nets Without Pins", 1},
      {"Nets|Delete", "mnuDeleteNets", 0, "Selected", 1},
      {"Nets|Rename", "mnuRenameNets", 0, "Nets With Spaces In Name", 1},
      {"Probes|Select|Duplicates On Net", "mnuDuplicateProbesOnNet", 0, "Any", 2},
      {"Probes|Select|Duplicates On Net", "mnuDuplicateProbesOnNet", 1, "With Pads Like...", 2},
      {"Probes|Select|Duplicates On Net", "mnuDuplicateProbesOnNet", 2, "With Pads Not Like...", 2},
      {"Probes|Select|Duplicates On Net", "mnuDuplicateProbesOnNet", 3, "-", 2},
      {"Probes|Select|Duplicates On Net", "mnuDuplicateProbesOnNet", 4, "With Names Like...", 2},
      {"Probes|Select|Duplicates On Net", "mnuDuplicateProbesOnNet", 5, "With Names Not Like...", 2},
      {"Probes|Clear", "mnuClearProbes", 0, "Selected Probe Numbers", 2},
      {"Probes|Clear", "mnuClearProbes", 1, "All Probe Numbers", 2},
      {"Probes|Delete", "mnuDeleteProbes", 0, "Selected", 2},
      {"Probes|Number|Selected", "mnuNumberSelected", 0, "Add Offset", 2},
      {"Probes|Number|Selected", "mnuNumberSelected", 1, "Sequentially Starting From..", 2},
      {"Drill|Move", "mnuMoveDrill", 0, "From Mark 1 To Mark 2", 3},
      {"Drill|Move", "mnuMoveDrill", 1, "Center On The Circuit Board", 3},
      {"Drill|Rotate", "mnuRotateDrill", 0, "Clockwise", 3},
      {"Drill|Rotate", "mnuRotateDrill", 1, "Counter Clockwise", 3},
      {"Drill|Rotate", "mnuRotateDrill", 2, "-", 3},
      {"Drill|Rotate", "mnuRotateDrill", 3, "Mirror Left To Right", 3},
      {"Drill|Rotate", "mnuRotateDrill", 4, "Mirror Top To Bottom", 3},
  };
  // The list is built on the first call and lives as long as the program, so the reference stays
  // valid for callers.
  return items;
}

// The caption carries the current value, so it goes stale when mnuPartHeight 3 stores a new
// default; that command reports captionChanged for this reason.
std::string BoardEditorState::DefaultHeightCaption() {
  return "Set Default Package Height: " + platform::FormatSingle(DeviceLib().DefaultPackageHeight);
}

// Brings a row back in step after a command has written straight to the board. The row is not
// marked as changed, because the board already holds these values.
void BoardEditorState::SyncRowFromPart(const qsb::Part& part) {
  // Rows are matched by ID, so a row renamed but not yet saved is still found. An ID of 0 names no
  // board part and is passed over.
  for (CBEditPart& row : PartsArray)
    if (row.ID == part.ID() && row.ID != 0) {
      row.XCenter = part.XCenter();
      row.YCenter = part.YCenter();
      row.Rotation = part.Rotation();
      // One zero dimension is enough to count as having no size, while AtZero needs both
      // coordinates to be zero.
      row.NoSize = part.Width() == 0 || part.Height() == 0;
      row.AtZero = row.XCenter == 0 && row.YCenter == 0;
    }
  // This runs even when no row matched, since the board itself has been changed by then.
  CurrentSession().SetProjectChanged(true);
}

// Compares with the name as it stands in the table, including unsaved renames, and not with
// OrigName. The first match wins; the result counts from 0, and -1 means no such row.
int32_t BoardEditorState::pfFindPartRow(const std::string& name) const {
  for (size_t r = 0; r < PartsArray.size(); ++r)
    if (platform::EqualsNoCase(PartsArray[r].Name, name)) return static_cast<int32_t>(r);
  return -1;
}

// Takes lines of the form "R1,90" and returns how many were applied. Lines that do not fit are
// passed over without a message, so the count is the user's only sign of them. When a part is
// listed twice the later line wins and both are counted. The board keeps its rotations until the
// save.
int32_t BoardEditorState::LoadPartsRotationTable(const std::vector<std::string>& lines) {
  int32_t count = 0;
  for (const std::string& line : lines) {
    const size_t comma = line.find(',');
    // Exactly one comma is required. The test for no comma must come before the search for a
    // second one, which starts at comma + 1.
    if (line.empty() || comma == std::string::npos || line.find(',', comma + 1) != std::string::npos) continue;
    const int32_t row = pfFindPartRow(line.substr(0, comma));
    double angle = 0;
    // Both ends of the range are accepted, so 0 and 360 pass while -90 and 360.5 are skipped. The
    // row test comes first because row is used as an index below.
    if (row < 0 || !platform::TryParseDouble(line.substr(comma + 1), angle) || angle < 0 || angle > 360) continue;
    PartsArray[static_cast<size_t>(row)].Rotation = static_cast<float>(angle);
    PartsArray[static_cast<size_t>(row)].Changed = true;
    ++count;
  }
  return count;
}

// The same line form as the rotation table, here as "U3,SOIC8". The package name is not looked up
// at this point: SetPartPackage decides during the save whether it names a package of the library
// or becomes a new name.
int32_t BoardEditorState::LoadPartsPackageTable(const std::vector<std::string>& lines) {
  int32_t count = 0;
  for (const std::string& line : lines) {
    const size_t comma = line.find(',');
    if (line.empty() || comma == std::string::npos || line.find(',', comma + 1) != std::string::npos) continue;
    const int32_t row = pfFindPartRow(line.substr(0, comma));
    const std::string package = line.substr(comma + 1);
    // A line such as "U3," would blank the package of the row, so it is skipped and not counted.
    if (row < 0 || package.empty()) continue;
    PartsArray[static_cast<size_t>(row)].PackageRef = package;
    PartsArray[static_cast<size_t>(row)].Changed = true;
    ++count;
  }
  return count;
}

// Works out rotations from the pins. The direction from pin 1 to pin 2 of the current part is
// turned back by its own rotation, which gives the direction a part of this package has at 0
// degrees. The rotation of another part is then the angle from that reference to its own pin
// direction. The rows set are added to selected and their number is returned; the board is only
// read.
int32_t BoardEditorState::SetSamePackageRotations(qsb::Part& current, std::vector<int32_t>& selected) {
  if (!cb_) return 0;
  // Pins count from 1. With fewer than two pins the result is false and dx and dy are left as they
  // were.
  auto pinVector = [](qsb::Part& p, float& dx, float& dy) {
    if (p.PinCount() < 2) return false;
    dx = p.PinX(2) - p.PinX(1);
    dy = p.PinY(2) - p.PinY(1);
    return true;
  };
  // The reference rotation comes from the table row, and is taken as 0 when the part has no row.
  const int32_t currentRow = pfFindPartRow(current.Name());
  const float r0 = currentRow >= 0 ? PartsArray[static_cast<size_t>(currentRow)].Rotation : 0.0f;
  float dx0 = 0, dy0 = 0;
  // A part of fewer than two pins has no direction: nothing can be set from it.
  if (!pinVector(current, dx0, dy0)) return 0;
  // The minus sign undoes the rotation, and the factor turns degrees into radians. For a top side
  // part at 90 degrees whose pin direction is (0, 1), the next line gives (1, 0) as the direction
  // at 0 degrees.
  const double turn = -static_cast<double>(r0) * 0.017453292519944444;
  double ux = dx0 * std::cos(turn) - dy0 * std::sin(turn), uy = dx0 * std::sin(turn) + dy0 * std::cos(turn);
  // A bottom side part is seen mirrored left to right, so x is flipped here to give the reference
  // as it looks from the top side.
  if (current.Side() == qsb::qviSides::qvBottom) ux = -ux;
  int32_t count = 0;
  auto parts = cb_->Parts();
  for (size_t r = 0; r < PartsArray.size(); ++r) {
    CBEditPart& row = PartsArray[r];
    // Package names are compared without regard to case, and the current part is left out because
    // it is the reference.
    if (!platform::EqualsNoCase(row.PackageRef, current.PackageRef()) ||
        platform::EqualsNoCase(row.Name, current.Name()))
      continue;
    auto part = parts->LookUp(row.Name);
    float dx = 0, dy = 0;
    // Parts missing from the board or without a pin direction keep their rotation and are not
    // counted.
    if (!part || !pinVector(*part, dx, dy)) continue;
    // The reference is mirrored again for a part on the bottom. If both parts are there, the two
    // flips cancel out.
    const double rx = part->Side() == qsb::qviSides::qvBottom ? -ux : ux;
    // The difference of two angles in radians, which may be negative; the next line brings it into
    // one full turn. With the reference (1, 0) and a pin direction of (-1, 0) it comes to half a
    // turn, so the row gets 180.
    double a = static_cast<double>(qsb::gfGetVectorAngle(dx, dy)) - static_cast<double>(qsb::gfGetVectorAngle(rx, uy));
    if (a < 0) a += 6.28318530718;
    double d = a * 57.29577951307855;
    // These steps make values close to a full turn come out as a plain 0. A result of 0.0004 is
    // lifted to 360.0004, rounded to 360 and set to 0; 359.997 rounds to 360 and ends as 0 too.
    // Other values keep two decimals, so 89.996 becomes 90.
    if (d < 0.001) d += 360;
    d = platform::RoundHalfEven(d * 100) / 100;
    if (d > 360) d -= 360;
    if (std::fabs(d - 360) < 0.001) d = 0;
    row.Rotation = static_cast<float>(d);
    row.Changed = true;
    // Row numbers, not part IDs: the caller hands in its reselect list, and the grid selects these
    // rows afterwards.
    selected.push_back(static_cast<int32_t>(r));
    ++count;
  }
  return count;
}

// The names must match in full; another control, such as mnuMoveParts, gives -1 for no tab.
int32_t BoardEditorState::TabShownFirst(const std::string& control) {
  if (control == "mnuSelectParts") return kParts;
  if (control == "mnuSelectNets") return kNets;
  if (control == "mnuSelectProbes") return kProbes;
  return -1;
}

// Finds the branch for a control name and runs it on rows, the selected positions in PartsArray
// counted from 0. The grid is not touched here: the result tells the window whether to refresh,
// redraw, reselect or move its current row. A refused question or an unusable input returns the
// result as it stands at that point. Most edits stay in the table until SaveChanges, while hiding,
// showing and resizing reach the board at once.
BoardEditorState::CommandResult BoardEditorState::RunPartCommand(const std::string& control, int16_t index,
                                                                 const std::vector<int32_t>& rows,
                                                                 int32_t currentRow) {
  CommandResult result;
  const int32_t n = static_cast<int32_t>(rows.size());
  const std::string count = std::to_string(n);
  // Reselecting by number holds only while the rows keep their order and count. That is why the
  // delete branch, after which the numbers may name other parts, does not use this.
  auto changedTables = [&] {
    result.refresh = true;
    result.reselect = rows;
    MarkChanged();
  };
  if (control == "mnuDeleteSelectedParts") {
    if (n == 0 || !BoardEdYes("About to delete " + count + " parts.  Continue?")) return result;
    {
      BusyPointerScope busy;
      // Index 1 sets both flags, for the pads and for the vias; index 0 removes the parts alone.
      // The board parts go at the save, after a further prompt.
      DeletePartRows(rows, index == 1, index == 1);
    }
    result.refresh = true;
    return result;
  }
  if (control == "mnuHideParts") {
    // Without a board there is no part list, and both directions then return without touching the
    // rows.
    auto parts = cb_ ? cb_->Parts() : nullptr;
    if (index == 0) {
      if (n == 0 || !BoardEdYes("About to hide " + count + " parts.  Continue?") || !parts) return result;
      BusyPointerScope busy;
      for (int32_t r : rows) {
        // Row numbers come from the grid, so one outside the table is skipped before it is used as
        // an index.
        if (r < 0 || r >= static_cast<int32_t>(PartsArray.size())) continue;
        PartsArray[static_cast<size_t>(r)].Hidden = true;
        // Looked up by ID, so a rename that is not yet saved does not matter. The flag of the row
        // is set even if the board has no such part.
        if (auto part = parts->LookUpID(PartsArray[static_cast<size_t>(r)].ID)) part->SetVisible(false);
      }
    } else {
      if (!parts || !BoardEdYes("Show all non-populated parts?")) return result;
      // Counts the rows that were flagged as hidden. The loop after it makes the whole board
      // visible, flagged or not, so the message can name fewer parts than were really switched on.
      int32_t shown = 0;
      for (CBEditPart& row : PartsArray)
        if (row.Hidden) {
          row.Hidden = false;
          ++shown;
        }
      for (int32_t k = 1; k <= parts->Count(); ++k) parts->Item(k)->SetVisible(true);
      platform::MsgBox("Set " + std::to_string(shown) + " non-populated parts visible.");
    }
    // The board has been changed already, so the project needs saving, but no row is marked for
    // SaveChanges.
    CurrentSession().SetProjectChanged(true);
    result.redraw = true;
    return result;
  }
  if (control == "mnuRenameParts") {
    if (index == 0) {
      const std::string with = platform::InputBox("Replace space with string", "", "_");
      // An empty answer ends the command, so spaces can be replaced here but not simply removed.
      if (with.empty()) return result;
      // Called twice: with true it counts for the question, with false it renames. It is not given
      // the selected rows.
      const int32_t found = RenamePartsWithSpaces(with, true);
      if (found == 0) {
        platform::MsgBox("No parts with spaces found!");
        return result;
      }
      if (!BoardEdYes("About to rename " + std::to_string(found) + " parts!  Continue?")) return result;
      {
        BusyPointerScope busy;
        RenamePartsWithSpaces(with, false);
      }
      result.refresh = true;
      return result;
    }
    std::string find, with;
    if (index == 1) {
      with = platform::InputBox("Add string prefix to part", "", "");
      if (with.empty()) return result;
    } else {
      // An empty search text ends the command, but an empty replacement is accepted and cuts the
      // found text out of the names: searching for "_A" turns "R1_A" into "R1".
      find = platform::InputBox("Enter the search string", "", "");
      if (find.empty()) return result;
      with = platform::InputBox("Enter the replace string", "", "");
    }
    if (n == 0) {
      platform::MsgBox("No parts selected!");
      return result;
    }
    if (!BoardEdYes("About to rename " + count + " parts!  Continue?")) return result;
    BusyPointerScope busy;
    for (int32_t r : rows) {
      if (r < 0 || r >= static_cast<int32_t>(PartsArray.size())) continue;
      CBEditPart& row = PartsArray[static_cast<size_t>(r)];
      if (index == 1) {
        row.Name = with + row.Name;
      } else {
        // A selected name without the search text is left alone and unmarked, so the save does not
        // rewrite that part. The number in the question above counts the selected rows, not the
        // matches.
        if (!platform::ContainsNoCase(row.Name, find)) continue;
        row.Name = BoardEdReplaceNoCase(row.Name, find, with);
      }
      MarkPart(row);
    }
    // "Save To CB" is enabled also when no name held the search text.
    saveEnabled_ = true;
    result.refresh = true;
    result.reselect = rows;
    return result;
  }
  if (control == "mnuMoveParts") {
    if (index == 0 || index == 2 || index == 3) {
      if (!BoardEdYes("Change the side of the selected parts?")) return result;
      BusyPointerScope busy;
      // Turns the menu index into the side argument: 0 switches, 1 is the top and 2 the bottom.
      // Indexes 1, 4 and 6 are the separators and fall through without effect.
      SetSelectedPartsSide(rows, index == 0 ? 0 : index == 2 ? 1 : 2);
      changedTables();
    } else if (index == 5) {
      if (!BoardEdYes("Move selected parts from Mark 1 to Mark 2?")) return result;
      // The markers of the main window's first board view, whichever view has the focus.
      float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
      qsb::qviSides side = qsb::qviSides::qvTop;
      if (!gfGetBothMarkers(MainWindow().BoardView(1), "Move Selected Parts", x1, y1, x2, y2, side)) return result;
      BusyPointerScope busy;
      // The marks give a distance, not a target. With Mark 1 at (1, 2) and Mark 2 at (4, 6) the
      // selected parts move by (3, 4) and keep their places relative to one another.
      MoveSelectedParts(rows, x2 - x1, y2 - y1);
      changedTables();
    } else if (index == 7) {
      if (!BoardEdYes("Switch the Pin sides of the selected parts")) return result;
      if (n == 0) {
        platform::MsgBox("No Parts selected!");
        return result;
      }
      // The pins on the board are turned over by the save, as the message tells the user.
      SwitchSelectedPartsPinSides(rows);
      platform::MsgBox("Switched pin side on " + count + " parts. Use Save Changes to complete.");
    }
    return result;
  }
  if (control == "mnuPartHeight") {
    const char* prompts[] = {"Set selected part heights?", "Set all part heights?", "", "Set default package height?"};
    // This must come before prompts is indexed. Index 2 is the separator and has just an empty
    // placeholder there.
    if (index < 0 || index > 3 || index == 2) return result;
    const std::string text = platform::InputBox(prompts[index], "Edit Parts",
                                                platform::FormatSingle(DeviceLib().DefaultPackageHeight));
    // Text that is not a number must not pass for a height of 0, so the flag is kept beside the
    // value and tested before it is used.
    const bool number = !text.empty() && gfIsSng(text);
    const float height = number ? platform::TextToSingle(text) : 0.0f;
    if (index == 3) {
      // The default lives in the device library; no row takes it over here, so existing heights
      // stay as they are.
      if (number) DeviceLib().DefaultPackageHeight = height;
      result.captionChanged = true;
      return result;
    }
    if (!number) return result;
    BusyPointerScope busy;
    bool any = false;
    // Index 1 takes the whole table, and index 0 the rows whose number is in the selection.
    for (size_t r = 0; r < PartsArray.size(); ++r)
      if (index == 1 || std::find(rows.begin(), rows.end(), static_cast<int32_t>(r)) != rows.end()) {
        PartsArray[r].PackageHeight = height;
        PartsArray[r].Changed = true;
        any = true;
      }
    if (any) {
      changedTables();
    } else {
      // No row was given a height: "Save To CB" is enabled all the same, nothing counts as edited.
      result.refresh = true;
      saveEnabled_ = true;
    }
    return result;
  }
  if (control == "mnuResizePart") {
    if (!cb_) return result;
    auto parts = cb_->Parts();
    if (index == 6) {
      if (n == 0 || !BoardEdYes("About to resize " + count + " parts.  Continue?")) return result;
      {
        BusyPointerScope busy;
        ResizeSelectedParts(rows);
      }
      result.refresh = result.redraw = result.redrawAll = true;
      return result;
    }
    // The remaining resize commands work on the current part of the board, whatever is selected in
    // the grid.
    std::shared_ptr<qsb::Part> part = parts->Current();
    if (!part) {
      platform::MsgBox("No Part Set!");
      return result;
    }
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    switch (index) {
      case 0: {
        if (!gfGetBothMarkers("Resize Current Part", x1, y1, x2, y2)) return result;
        if (!BoardEdYes("Resize part " + part->Name() + "?")) return result;
        // The marks are two opposite corners in either order. With x1 = 5 and x2 = 1 the centre is
        // 1 + 4 / 2 = 3 and the width 4.
        const float xc = std::min(x1, x2) + std::fabs(x2 - x1) / 2, yc = std::min(y1, y2) + std::fabs(y2 - y1) / 2;
        // Looks for a part at the new centre on the same side. Finding the part itself is no
        // conflict; another one needs a second confirmation.
        auto under = parts->Find(xc, yc, part->Side(), 0);
        if (under && !platform::EqualsNoCase(under->Name(), part->Name()) &&
            !BoardEdYes("Resizing " + part->Name() + " over " + under->Name() + "! Continue?"))
          return result;
        part->SetHeight(std::fabs(y2 - y1));
        part->SetWidth(std::fabs(x2 - x1));
        part->SetXCenter(xc);
        part->SetYCenter(yc);
        parts->SetCurrent(part);
        break;
      }
      case 1: {
        float width = 0, height = 0, rotation = 0;
        // Both inputs are taken before the part is touched, so giving up at the second leaves the
        // size unchanged.
        if (!gfInputWidthHeight(part->Width(), part->Height(), width, height)) return result;
        if (!gfInputRotation(part->Rotation(), rotation, "Enter the Rotation in Degrees", 0, 360)) return result;
        part->Resize(width, height, rotation);
        break;
      }
      case 2:
        if (!gfGetBothMarkers("Shift Part", x1, y1, x2, y2)) return result;
        // The centre moves by the distance between the marks; size and rotation are not set.
        part->SetXCenter(part->XCenter() + (x2 - x1));
        part->SetYCenter(part->YCenter() + (y2 - y1));
        break;
      case 3:
        if (!BoardEdYes("Resize " + part->Name() + "?")) return result;
        // Zero for the three values asks for the fit to the pins, so no size needs to be worked
        // out here.
        part->Resize(0, 0, 0);
        break;
      case 4: {
        if (!gfGetBothMarkers("Resize Current Part", x1, y1, x2, y2)) return result;
        if (!BoardEdYes("Rotate part " + part->Name() + "?")) return result;
        // The direction from Mark 1 to Mark 2 in degrees. The order of the marks matters: swapping
        // them turns the part by a further 180 degrees. The size is passed on unchanged.
        const double angle = static_cast<double>(qsb::gfGetVectorAngle(x2 - x1, y2 - y1)) * 57.29577951307855;
        part->Resize(part->Width(), part->Height(), static_cast<float>(angle));
        break;
      }
      default: return result;
    }
    // The row follows the board, so that a later save does not put the old place back.
    SyncRowFromPart(*part);
    result.refresh = result.redraw = true;
    // A size typed in, a shift and a fit to the pins redraw every view.
    result.redrawAll = index == 1 || index == 2 || index == 3;
    return result;
  }
  if (control == "mnuPartRotation") {
    if (!cb_) return result;
    int32_t set = 0;
    if (index == 0) {
      auto part = cb_->Parts()->Current();
      if (!part) {
        platform::MsgBox("No Part Set!");
        return result;
      }
      // The selection becomes the rows set (none when none was); the grid keeps its place.
      result.select = result.keepPosition = true;
      // Passing the reselect list straight in makes the rows that were set the new selection.
      set = SetSamePackageRotations(*part, result.reselect);
      platform::MsgBox("Set the relative rotation for " + std::to_string(set) + " parts!");
      result.refresh = true;
      MarkChanged();
      return result;
    }
    const std::string path = BoardEdAskTableFile("Load Parts Rotation Table");
    if (path.empty()) return result;
    std::vector<std::string> lines;
    if (BoardEdReadLines(path, lines)) set = LoadPartsRotationTable(lines);
    platform::MsgBox("Set the rotation for " + std::to_string(set) + " parts!");
    // With select set and reselect left empty no row stays selected, and the grid goes to its
    // first row.
    result.refresh = result.select = true;
    result.currentRow = 0;
    MarkChanged();
    return result;
  }
  if (control == "mnuPackages") {
    if (index == 2) {
      const std::string path = BoardEdAskTableFile("Load Parts Packages Table");
      if (path.empty()) return result;
      std::vector<std::string> lines;
      int32_t set = 0;
      if (BoardEdReadLines(path, lines)) set = LoadPartsPackageTable(lines);
      platform::MsgBox("Loaded packages for " + std::to_string(set) + " parts!");
      result.refresh = result.select = true;
      result.currentRow = 0;
      MarkChanged();
      return result;
    }
    const std::string text = platform::InputBox(
        index == 0 ? "Enter the character(s) to search for." : "Enter the character(s) to remove.", "Rename Packages",
        "_");
    if (text.empty()) return result;
    // The first pass counts, for the question, and the same function is called again with false to
    // make the change. The selection is not passed on, so it does not limit these commands.
    const int32_t found =
        index == 0 ? RenamePackagesTruncateAtChar(text, true) : RenamePackagesRemoveString(text, true);
    if (found == 0) {
      platform::MsgBox("No packages with " + text + " found!");
      return result;
    }
    if (!BoardEdYes("About to rename " + std::to_string(found) + " packages!  Continue?")) return result;
    BusyPointerScope busy;
    if (index == 0)
      RenamePackagesTruncateAtChar(text, false);
    else
      RenamePackagesRemoveString(text, false);
    result.refresh = true;
    return result;
  }
  if (control == "mnuEditVersions") return RunVersionCommand(index, currentRow);
  // A search that starts at 0 and must match there is a prefix test, so mnuSelectPartsOnSide and
  // mnuSetNetClass come here as well. mnuSelectNets does not match and goes on to RunTableCommand.
  if (control.rfind("mnuSelectParts", 0) == 0 || control == "mnuSelectProbes" || control.rfind("mnuSet", 0) == 0)
    return RunSelectCommand(control, index, rows, currentRow);
  // Past this line the control can only be mnuDevices.
  if (control != "mnuDevices") return RunTableCommand(control, index, rows);
  {
    if (index == 0) {
      if (!BoardEdYes("This will clear the devices from all parts! Continue?")) return result;
      {
        // The block ends the busy pointer before the message box opens. The other device commands
        // do the same.
        BusyPointerScope busy;
        for (CBEditPart& row : PartsArray) {
          row.DeviceName.clear();
          // Rows that had no device are marked too, so the next save writes the whole table, and
          // the message gives the number of rows.
          row.Changed = true;
        }
      }
      MarkChanged();
      platform::MsgBox("Cleared " + std::to_string(PartsArray.size()) + " parts from devices.");
    } else if (index == 1) {
      if (!BoardEdYes("This will clear the devices from all selected parts! Continue?")) return result;
      {
        BusyPointerScope busy;
        ClearSelectedPartsDevice(rows);
      }
      platform::MsgBox("Cleared " + count + " parts from devices.");
    } else {
      const std::string name = platform::InputBox("Enter the Device name to change to.", "Change Device", "");
      if (name.empty()) return result;
      qsb::Product* product = cb_ ? cb_->Container() : nullptr;
      // The name is checked now because the save passes over a device it cannot find, and the part
      // would then keep its old device without a word.
      if (!product || !product->Devices().LookUp(name)) {
        platform::MsgBox("Device " + name + " does not exist!");
        return result;
      }
      {
        BusyPointerScope busy;
        SetSelectedPartsDevice(rows, name);
      }
      result.keepPosition = true;  // the grid keeps its rows, its top row and its current row
      platform::MsgBox("Changed the device on " + count + " parts.");
    }
    // The shared end of the three device commands. The rows keep their places, so the old
    // selection can be set again.
    CurrentSession().SetProjectChanged(true);
    result.refresh = true;
    result.reselect = rows;
    return result;
  }
  return result;
}

}  // namespace qx
