// The probes editor's numbering and naming: its own numbering step, the controls that show and
// change it, numbering runs of all or the selected probes of the current board, their undo, and
// the clearing of numbers.
#include <charconv>
#include <cstdlib>

#include "app/base/fixture_lookups.h"
#include "app/base/grid_helpers.h"
#include "app/base/input_prompts.h"
#include "app/base/units.h"
#include "app/base/program_state.h"
#include "app/probes/probe_editing.h"
#include "app/model/my_circuit_board.h"
#include "app/model/my_fixture.h"
#include "app/probes/place_probes.h"
#include "app/probes/probe_number_commands.h"
#include "app/probes/probes_editor.h"
#include "app/probes/probes_grid.h"
#include "app/probes/rule_panels.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/model/circuit_board.h"
#include "platform/core/conversions.h"
#include "platform/core/error.h"
#include "platform/services.h"
#include "platform/ui/messages.h"
#include "platform/ui/settings.h"

namespace qx {

namespace {

constexpr const char* kEditorNumberingTitle = "Probe Numbering";

// A whole 32-bit number, blanks around it allowed; "" is none.
bool EditorNumberingWhole(const std::string& text, int32_t& value) {
  // Blanks are trimmed by hand because from_chars does not skip them. With a non-blank character
  // found here, the search for the last one below cannot fail.
  const size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return false;
  const char* begin = text.data() + first;
  const char* end = text.data() + text.find_last_not_of(" \t") + 1;
  // from_chars accepts a minus sign but no plus, so " +12 " is read as 12 only because the plus is
  // stepped over.
  if (*begin == '+') ++begin;
  int32_t parsed = 0;
  const auto result = std::from_chars(begin, end, parsed);
  // Parsing must use up the whole text: "12a" stops before the end and fails, and 3000000000 fails
  // as out of range. The caller's value is written only on success.
  if (result.ec != std::errc() || result.ptr != end) return false;
  value = parsed;
  return true;
}

}  // namespace

// Copies the numbering step into the controls, the opposite direction to the click handlers below.
// Without a step only the second increment box is disabled and the other controls keep what they
// showed.
void ProbesEditor::SetWiringDisplay() {
  clsPlaceProbes* step = numbering_.get();
  if (!step) {
    chkIncrementEnabled[1] = false;
    return;
  }
  chkIncrementEnabled[1] = true;
  txtStartNumber = std::to_string(step->StartAt());
  txtSkip[0] = std::to_string(step->SkipFrom());
  txtSkip[1] = std::to_string(step->SkipTo());
  chkIncrement[0] = step->IncrementNetNumbers();
  chkIncrement[1] = step->IncSameNetProbes();
  chkIncrement[2] = step->NumberUnplaced();
  chkNumberZero = step->UnlockZero();
  optNumberFrom.fill(false);
  const int32_t from = step->NumberFrom();
  if (from >= 0 && from <= 2) optNumberFrom[static_cast<size_t>(from)] = true;
  // 0 stands for numbering without the duplicate check, so it clears the tick and disables options
  // 1 and 2. NoDuplicatesClick keeps the same link.
  chkNoDuplicates = from != 0;
  optNumberFromEnabled[1] = optNumberFromEnabled[2] = chkNoDuplicates;
  // One order number feeds two controls. Orders 0, 1 and 2 mark options 0, 2 and 3; orders 3 to 10
  // mark option 1 and pick list row order - 3, so 7 shows row 4. TPSortClick and ByLocationClick
  // do the reverse.
  const int32_t order = step->NumberSortOrder();
  optTPSort.fill(false);
  if (order == 0) optTPSort[0] = true;
  if (order == 1) optTPSort[2] = true;
  if (order == 2) optTPSort[3] = true;
  if (order >= 3 && order <= 10) {
    optTPSort[1] = true;
    cmbByLocationIndex = order - 3;
  }
  cmbByLocationEnabled = optTPSort[1];
  framNetIncrementEnabled = order == 0;
  gsShowLastNumberUsed(caption);
  txtNamePrefix = step->NamePrefix();
  // Both "Set To Prefix + Number" marks show the step's choice.
  chkSetName = mnuProbeNameChecked = step->SetName();
  mnuProbeNamePrefixCaption = txtNamePrefix.empty() ? "Prefix" : "Prefix: " + txtNamePrefix;
  optNumberSelected = step->IncrementSelected();
  ShowLocationSortOptions();
}

namespace {

// The width is stored in inches. A missing settings store, or text that atof cannot read, gives 0.
float EditorChannelWidthSetting() {
  const auto& store = platform::Services().settings;
  return store ? static_cast<float>(std::atof(store->GetSetting("Quorvex", "Settings", "LocationSortChannelWidth", "0").c_str()))
               : 0.0f;
}

void EditorSaveSortSetting(const char* key, const std::string& value) {
  if (const auto& store = platform::Services().settings) store->SaveSetting("Quorvex", "Settings", key, value);
}

}  // namespace

// Channel width and sort type come from the program settings, not from the numbering step, so they
// do not change with the step.
void ProbesEditor::ShowLocationSortOptions() {
  txtChannelWidth = platform::FormatSingle(gfConvInchesToDisplayUnits(EditorChannelWidthSetting(), 3));
  int32_t type = 1;
  if (const auto& store = platform::Services().settings)
    type = std::atoi(store->GetSetting("Quorvex", "Settings", "LocationSortType", "1").c_str());
  // Stored type 1 is option 0 and every other value is option 1. LocationSortTypeClick writes the
  // matching "1" or "2".
  optLocationSortType = type == 1 ? 0 : 1;
}

void ProbesEditor::LocationSortTypeClick(int32_t index) {
  if (index != 0 && index != 1) return;
  optLocationSortType = index;
  // Saved before the two display calls, so that a read of the setting during them gets the new
  // type.
  EditorSaveSortSetting("LocationSortType", index == 0 ? "1" : "2");
  auto board = hooks.currentBoard ? hooks.currentBoard() : nullptr;
  SetProbesDisplay(board.get());
  SetProbesSelected(board.get());
}

void ProbesEditor::ChannelWidthLostFocus() {
  // A rejected entry is replaced by the saved width, converted back to display units, and nothing
  // is stored or redrawn.
  if (!gfCheckSngInRange(txtChannelWidth, 0.0f, 10.0f, true, false)) {
    txtChannelWidth = platform::FormatSingle(gfConvInchesToDisplayUnits(EditorChannelWidthSetting(), 3));
    return;
  }
  // The box holds display units. Converting before saving keeps the stored width independent of
  // the unit in which it was typed.
  const float width = gfConvDisplayUnitsToInches(static_cast<float>(std::atof(txtChannelWidth.c_str())), 3);
  EditorSaveSortSetting("LocationSortChannelWidth", platform::FormatSingle(width));
  auto board = hooks.currentBoard ? hooks.currentBoard() : nullptr;
  SetProbesDisplay(board.get());
  SetProbesSelected(board.get());
}

// Box -1 is the start number, 0 the lower and 1 the upper skip box. A valid entry goes to the step
// at once; an invalid one is reported and replaced by the step's current value.
void ProbesEditor::NumberBoxLostFocus(int32_t box) {
  clsPlaceProbes* step = numbering_.get();
  if (!step || box < -1 || box > 1) return;
  // A reference, so that the last line of the method puts the old number back into the same box.
  std::string& text = box < 0 ? txtStartNumber : txtSkip[static_cast<size_t>(box)];
  int32_t value = 0;
  if (EditorNumberingWhole(text, value)) {
    if (box < 0) step->SetStartAt(value);
    if (box == 0) step->SetSkipFrom(value);
    if (box == 1) step->SetSkipTo(value);
    return;
  }
  platform::MsgBox("Invalid entry!  The number must be a valid long integer", platform::MsgBoxStyle::OK,
                   kEditorNumberingTitle);
  text = std::to_string(box < 0 ? step->StartAt() : box == 0 ? step->SkipFrom() : step->SkipTo());
}

void ProbesEditor::NumberZeroClick(bool ticked) {
  chkNumberZero = ticked;
  if (numbering_) numbering_->SetUnlockZero(ticked);
}

void ProbesEditor::NumberFromClick(int32_t index) {
  // Options 1 and 2 are refused while the duplicate check is off, because NoDuplicatesClick and
  // SetWiringDisplay disable them then.
  if (!numbering_ || index < 0 || index > 2 || !optNumberFromEnabled[static_cast<size_t>(index)]) return;
  optNumberFrom.fill(false);
  optNumberFrom[static_cast<size_t>(index)] = true;
  numbering_->SetNumberFrom(index);
}

void ProbesEditor::NoDuplicatesClick(bool ticked) {
  chkNoDuplicates = ticked;
  if (!numbering_) return;
  optNumberFromEnabled[1] = optNumberFromEnabled[2] = ticked;
  // Ticking keeps option 1 if it is marked and otherwise takes 2; unticking goes to 0. Since
  // unticking also moves the mark to option 0, an earlier choice of 1 is forgotten and the next
  // tick gives 2.
  const int32_t from = ticked ? (optNumberFrom[1] ? 1 : 2) : 0;
  numbering_->SetNumberFrom(from);
  optNumberFrom.fill(false);
  optNumberFrom[static_cast<size_t>(from)] = true;
}

void ProbesEditor::IncrementClick(int32_t index, bool ticked) {
  if (!numbering_ || index < 0 || index > 2 || !chkIncrementEnabled[static_cast<size_t>(index)]) return;
  chkIncrement[static_cast<size_t>(index)] = ticked;
  if (index == 0) numbering_->SetIncrementNetNumbers(ticked);
  if (index == 1) numbering_->SetIncSameNetProbes(ticked);
  if (index == 2) numbering_->SetNumberUnplaced(ticked);
}

void ProbesEditor::TPSortClick(int32_t index) {
  if (!numbering_ || index < 0 || index > 3) return;
  optTPSort.fill(false);
  optTPSort[static_cast<size_t>(index)] = true;
  framNetIncrementEnabled = index == 0;
  cmbByLocationEnabled = index == 1;
  // Turns the option position into the step's order number. The 3 for option 1 is only the base:
  // the next lines add the chosen list row, so row 4 gives order 7.
  static const int16_t kOrders[] = {0, 3, 1, 2};
  int16_t order = kOrders[index];
  if (index == 1) order = static_cast<int16_t>(3 + cmbByLocationIndex);
  numbering_->SetNumberSortOrder(order);
  auto board = hooks.currentBoard ? hooks.currentBoard() : nullptr;
  SetProbesDisplay(board.get());
  SetProbesSelected(board.get());
}

void ProbesEditor::ByLocationClick(int32_t listIndex) {
  if (!numbering_ || listIndex < 0 || listIndex > 7) return;
  cmbByLocationIndex = listIndex;
  // List rows 0 to 7 become orders 3 to 10, the same offset that SetWiringDisplay subtracts.
  numbering_->SetNumberSortOrder(static_cast<int16_t>(3 + listIndex));
  auto board = hooks.currentBoard ? hooks.currentBoard() : nullptr;
  SetProbesDisplay(board.get());
  SetProbesSelected(board.get());
}

// The choice decides what RunNumbering asks for the selected probes: 0 a start number, 1 one
// number for them all, 2 an offset to add.
void ProbesEditor::NumberSelectedOptionClick(int32_t index) {
  if (!numbering_ || index < 0 || index > 2) return;
  optNumberSelected = index;
  numbering_->SetIncrementSelected(static_cast<int16_t>(index));
}

void ProbesEditor::SetNameClick(bool ticked) {
  if (!numbering_) return;
  numbering_->SetSetName(ticked);
  // The check box and the menu mark show the same choice, and ProbeNameMenuClick toggles from the
  // menu mark, so both must be set together.
  chkSetName = mnuProbeNameChecked = ticked;
}

void ProbesEditor::NamePrefixLostFocus() {
  if (!numbering_) return;
  numbering_->SetNamePrefix(txtNamePrefix);
  mnuProbeNamePrefixCaption = txtNamePrefix.empty() ? "Prefix" : "Prefix: " + txtNamePrefix;
}

void ProbesEditor::ProbeNameMenuClick(int32_t index) {
  if (!numbering_) return;
  if (index == 0) {
    SetNameClick(!mnuProbeNameChecked);
  } else if (index == 1) {
    const std::string answer = platform::InputBox("Enter the Prefix", "Set Probe Name", numbering_->NamePrefix());
    // An empty answer keeps the old prefix. An emptied text box, by contrast, does clear it
    // through NamePrefixLostFocus.
    if (answer.empty()) return;
    txtNamePrefix = answer;
    NamePrefixLostFocus();
  }
}

// Index 0 numbers all probes and 1 the selected ones. Returns the number of probes the step
// reports, or -1 when the run did not start; a run that fails midway is reported and returns 0.
int32_t ProbesEditor::RunNumbering(int32_t index) {
  if (!numbering_ || index < 0 || index > 1) return -1;
  const bool includeNC = chkIncludeNC;
  auto board = hooks.currentBoard ? hooks.currentBoard() : nullptr;
  clsMyCircuitBoard* my = numberingBoard ? numberingBoard() : gfGetMyCB(board.get()).get();
  if (!board || !my) return -1;
  CurrentMyFixture().InitNumbersTaken();
  clsPlaceProbes& step = *numbering_;
  // Side options 0, 1 and 2 become 4, 1 and 2. The value 4 switches the side restriction off
  // below, and an option out of range is treated as 0.
  static const int32_t kSides[] = {4, 1, 2};
  const int32_t side = kSides[optSide >= 0 && optSide <= 2 ? optSide : 0];
  step.SetNumberSide(side);
  step.SetNumberSideOnly(side != 4);
  const bool selected = index == 1;
  step.SetNumberSelected(selected);
  int32_t offset = 0;
  if (selected) {
    const int16_t how = step.IncrementSelected();
    // The answer becomes the step's start number and is shown in the box, so it stays for later
    // runs. An empty answer leaves the number as it was and the run goes on; text that is no whole
    // number ends it with -1.
    if (how == 0 || how == 1) {
      const std::string answer =
          how == 0 ? platform::InputBox("Enter the Start Number", "Number Selected Probes Sequentially",
                                        std::to_string(step.StartAt()))
                   : platform::InputBox("Enter the Probe Number", "Set All Selected Probes To Number",
                                        std::to_string(step.StartAt()));
      int32_t start = 0;
      if (!answer.empty()) {
        if (!EditorNumberingWhole(answer, start)) {
          platform::MsgBox(answer + " is not a valid integer!");
          return -1;
        }
        step.SetStartAt(start);
        txtStartNumber = std::to_string(start);
      }
    } else {
      const std::string answer = platform::InputBox("Enter the offset amount", "Add Offset To Selected Probes", "");
      // An empty answer leaves the offset at 0. A negative offset such as -5 is accepted.
      if (!answer.empty() && !EditorNumberingWhole(answer, offset)) {
        platform::MsgBox(answer + " is not a valid integer!");
        return -1;
      }
    }
  }
  // The shown set when it is this board's; else the board's main set.
  std::shared_ptr<qsb::Fixture> set = shownBoard_.get() == board.get() && shownSet_ ? shownSet_
                                                                                     : gfGetFixture(board.get(), "MFK|");
  int32_t count = 0;
  try {
    count = my->RunNumberingStep(step, true, set.get(), selected, offset, includeNC);
  } catch (const platform::Error& failure) {
    gsReportNumberingFailure(failure);  // the numbers given before it stay, and its undo with them
  }
  gsShowLastNumberUsed(caption);
  // Also reached after a reported failure, so that the numbers given before it can be undone.
  cmdUndoEnabled = true;
  Redraw();
  if (grid_) gsRefreshGridKeepPosition(*grid_);
  return count;
}

// Returns how many numbers were reset, or -1 when there is no step or the user declines.
int32_t ProbesEditor::UndoNumbering() {
  if (!numbering_) return -1;
  if (platform::MsgBox("Undo the last numbering step?", platform::MsgBoxStyle::YesNo, kEditorNumberingTitle) !=
      platform::MsgBoxResult::Yes)
    return -1;
  clsMyFixture& fixture = CurrentMyFixture();
  const int32_t count = fixture.UndoStep(numbering_.get(), false);
  fixture.InitNumbersTaken();
  // Comes after UndoStep, which is handed this step to work from. The button then stays off until
  // the next numbering run enables it.
  numbering_->ResetUndo();
  cmdUndoEnabled = false;
  gsShowLastNumberUsed(caption);
  platform::MsgBox("Reset " + std::to_string(count) + " probe numbers to 0!", platform::MsgBoxStyle::OK,
                   kEditorNumberingTitle);
  Redraw();
  if (grid_) gsRefreshGridKeepPosition(*grid_);
  return count;
}

void ProbesEditor::ClearNumbersClick(int32_t index) {
  if (index != 0 && index != 1) return;
  // The two buttons map to clear commands 0 and 2, which the pop-up menu calls "All Numbers" and
  // "Selected Probes Numbers".
  ClearMenuClick(index == 0 ? 0 : 2);
}

void ProbesEditor::ClearMenuClick(int32_t index) {
  if (index < 0 || index > 3) return;
  gsClearProbeNumbers(static_cast<int16_t>(index));
  gsShowLastNumberUsed(caption);
  if (grid_) gsRefreshGridKeepPosition(*grid_);
}

// The pop-up's row index is passed on unchanged: 0 clears all numbers, 1 a range and 2 those of
// the selected probes.
void ProbesEditor::ClearTestPointNumbersClick(int32_t index) {
  if (index < 0 || index > 2) return;
  gsClearProbeNumbers(static_cast<int16_t>(index));
  if (grid_) gsRefreshGridKeepPosition(*grid_);
}

// Probe indexes start at 1. The "ALTF|" set has its own prompt, which does not receive the typed
// number; a board in the fixture goes through PromptForNumber; otherwise the number is written
// directly.
bool ProbesEditor::RenumberProbe(int32_t index, int32_t number) {
  if (!shownSet_ || index < 1 || index > shownSet_->TPCount()) return false;
  int32_t given = shownSet_->TPNumber(index);
  if (shownSet_->Key() == "ALTF|") return gfPromptTestPointNumber(index, given, shownSet_.get());
  clsMyCircuitBoard* my = numberingBoard ? numberingBoard() : gfGetMyCB(shownBoard_.get()).get();
  if (my) return my->PromptForNumber(index, given, shownSet_.get(), number, true);
  // A board not loaded into the fixture: the number is taken as typed.
  if (given == number) return false;
  shownSet_->SetTPNumber(index, number);
  // Follows the write, so that it runs with the new number already in the set.
  CurrentMyFixture().InitNumbersTaken();
  return true;
}

// The result is false on each path, also after a rename, so it does not tell the caller whether
// the name changed. An empty answer keeps the old name and leaves the changed flag alone.
bool ProbesEditor::RenameProbe(int32_t index) {
  if (!shownSet_ || index < 1 || index > shownSet_->TPCount()) return false;
  const std::string answer = platform::InputBox("Enter the new name!", "Edit Test Point", shownSet_->TPName(index));
  if (!answer.empty()) {
    shownSet_->SetTPName(index, answer);
    Program().flags.gbDataChanged = true;
  }
  return false;
}

}  // namespace qx
