/*
 * Runs the numbering page on one numbering step the page owns and re-creates on start-up. Start-up
 * builds the step and writes its settings into the controls; after that the click and focus
 * handlers carry user changes back into it, and a run passes it to the current board. Several
 * handlers need both a step and the user-change flag, which the focus handlers raise and drop, so
 * a focus call must come before such a click. Contact with the grid, caption and editor goes
 * through hooks that are tested before use, so the page also works with none set.
 */
#include "app/probes/numbering_page.h"

#include <charconv>

#include "app/base/fixture_lookups.h"
#include "app/base/program_state.h"
#include "app/model/my_circuit_board.h"
#include "app/model/my_fixture.h"
#include "app/probes/place_probes.h"
#include "app/probes/placement_state.h"
#include "app/probes/probe_number_commands.h"
#include "app/probes/probes_panel.h"
#include "app/probes/rule_panels.h"
#include "boardlib/fixtures/fixture.h"
#include "platform/core/error.h"
#include "platform/ui/messages.h"

namespace qx {

namespace {

constexpr const char* kNumberingTitle = "Probe Numbering";

// The text as a 32-bit whole number (blanks around it allowed); false for anything else.
bool ParseNumberingStart(const std::string& text, int32_t& value) {
  // Only blanks and tabs are trimmed. The value is written on success alone, so a caller's number
  // survives a refusal: "12a" stops before the end and 3000000000 overflows 32 bits, and both give
  // false.
  size_t first = text.find_first_not_of(" \t");
  size_t last = text.find_last_not_of(" \t");
  if (first == std::string::npos) return false;
  const char* begin = text.data() + first;
  const char* end = text.data() + last + 1;
  // std::from_chars takes a minus sign but no plus sign, so a leading plus is stepped over here.
  if (*begin == '+') ++begin;
  int32_t parsed = 0;
  const auto result = std::from_chars(begin, end, parsed);
  if (result.ec != std::errc() || result.ptr != end) return false;
  value = parsed;
  return true;
}

}  // namespace

NumberingPage::NumberingPage() {
  // "Start At" numbering is chosen by unticking "No Duplicates", never by its own button.
  optNumberFrom[0].enabled = false;
  // An option of the step changed by the user is a rule edit of the placement panel: the macro
  // is marked changed, the tree's nodes and the Save and Restore buttons follow.
  hooks.refreshAfterRuleEdit = [] { gProbesPanel().psRefreshAfterRuleEdit(); };
}

// The placement state owns the page, so the reference stays good only as long as that state keeps
// it.
NumberingPage& gNumberingPage() {
  PlacementState& s = Placement();
  if (!s.numberingPage) s.numberingPage = std::make_shared<NumberingPage>();
  return *s.numberingPage;
}

void NumberingPage::InitNumberProbes() {
  clsMyFixture& fixture = CurrentMyFixture();
  fixture.InitNumbersTaken();
  framNetIncrementEnabled = true;
  // A repeated call destroys the earlier step, so a pointer kept from Step() must be fetched again
  // afterwards.
  step_ = std::make_unique<clsPlaceProbes>();
  // Type 1 is also what makes GetPadRulesList show "Number" in place of the broken pad rules.
  step_->StepType = 1;
  step_->SetNumberFrom(2);
  step_->SetUnlockZero(true);
  SetNumberProbesDisplay();
}

void NumberingPage::ShowStartAt() { txtStartNumber = step_ ? std::to_string(step_->StartAt()) : std::string(); }

void NumberingPage::SetNumberProbesDisplay() {
  if (!step_) {
    chkIncrement[1].enabled = false;
    return;
  }
  chkIncrement[1].enabled = true;
  ShowStartAt();
  chkIncrement[1].value = step_->IncSameNetProbes();
  chkIncrement[0].value = step_->NumberGroundPowerFirst();
  chkIncrement[2].value = step_->NumberUnplaced();
  chkNumberZero.value = step_->UnlockZero();
  for (auto& option : optNumberFrom) option.value = false;
  const int32_t from = step_->NumberFrom();
  // The three options were cleared just before, so a value outside 0 to 2 leaves none of them
  // selected.
  if (from >= 0 && from <= 2) optNumberFrom[static_cast<size_t>(from)].value = true;
  const int32_t order = step_->NumberSortOrder();
  if (order == 0) {
    optTPSort[0].value = true;
    optTPSort[1].value = false;
  } else if (order >= 3 && order <= 10) {
    optTPSort[0].value = false;
    optTPSort[1].value = true;
    // Orders 3 to 10 are the eight location sorts, stored as list index plus 3: order 5 selects
    // entry 2. TPSortClick and ByLocationClick add the same 3, so the three places must change
    // together.
    cmbByLocationIndex = order - 3;
  }
  std::string caption;
  gsShowLastNumberUsed(caption);
  if (hooks.setCaption) hooks.setCaption(caption);
}

int32_t NumberingPage::RunNumberProbesStep(int32_t side) {
  clsMyCircuitBoard* board = hooks.currentBoard ? hooks.currentBoard() : nullptr;
  if (!board || !step_) return 0;
  int32_t start = 0;
  // The box is read again here, so a number typed but not yet taken by the focus handlers still
  // counts. A refusal puts the stored number back and ends the run before the board is touched.
  if (!ParseNumberingStart(txtStartNumber, start)) {
    platform::MsgBox("Invalid entry!  The start at number must be a valid long integer", platform::MsgBoxStyle::OK,
                     kNumberingTitle);
    ShowStartAt();
    return 0;
  }
  step_->SetStartAt(start);
  const bool includeNC = chkIncludeNC.value;
  auto set = gfGetFixture(board->CB.get(), "MFK|");
  if (side == 4) {
    step_->SetNumberSideOnly(false);
    step_->SetNumberSide(4);
  } else {
    step_->SetNumberSideOnly(true);
    step_->SetNumberSide(side);
  }
  int32_t count = 0;
  try {
    count = board->RunNumberingStep(*step_, false, set.get(), false, 0, includeNC);
    platform::MsgBox("Numbered " + std::to_string(count) + " probes");
  } catch (const platform::Error& failure) {
    gsReportNumberingFailure(failure);  // the numbers given before it stay
  }
  // Reached after a failed run too, because numbers given before the failure stay on the board and
  // the grid has to show them. The count is then still 0.
  if (hooks.refreshGrid) hooks.refreshGrid(true);
  return count;
}

void NumberingPage::ToolbarClick(const std::string& key) {
  if (key == "Advanced") {
    if (hooks.showProbesEditor) hooks.showProbesEditor();
  } else if (key == "Run") {
    RunNumberProbesStep(4);
  } else if (key == "Clear") {
    gsClearProbeNumbers(0);
    if (hooks.refreshGrid) hooks.refreshGrid(false);
  }
}

void NumberingPage::ToolbarMenuClick(const std::string& key) {
  if (key == "NumberAll") RunNumberProbesStep(4);
  if (key == "NumberTop") RunNumberProbesStep(1);
  if (key == "NumberBottom") RunNumberProbesStep(2);
}

bool NumberingPage::TextEntry() const { return Program().window.textBoxFocus; }

void NumberingPage::ControlGotFocus(bool startNumberBox) {
  userChange_ = true;
  if (startNumberBox) Program().window.textBoxFocus = true;
}

void NumberingPage::ControlLostFocus() { userChange_ = false; }

void NumberingPage::StartNumberLostFocus() {
  // Both flags are dropped before the number is taken, so they are already down when a refusal
  // opens its message box.
  userChange_ = false;
  Program().window.textBoxFocus = false;
  TakeStartNumber();
}

void NumberingPage::StartNumberEntered() { TakeStartNumber(); }

void NumberingPage::TakeStartNumber() {
  if (!step_) return;
  int32_t start = 0;
  if (ParseNumberingStart(txtStartNumber, start)) {
    step_->SetStartAt(start);
    return;
  }
  platform::MsgBox("Invalid entry!  The number must be a valid long integer", platform::MsgBoxStyle::OK,
                   kNumberingTitle);
  ShowStartAt();
}

void NumberingPage::NumberFromClick(int32_t index) {
  if (!userChange_ || !step_ || index < 0 || index > 2) return;
  // The options exclude each other only through this loop, which leaves exactly the clicked one
  // selected.
  for (size_t i = 0; i < optNumberFrom.size(); ++i) optNumberFrom[i].value = static_cast<int32_t>(i) == index;
  step_->SetNumberFrom(index);
}

void NumberingPage::NoDuplicatesClick() {
  if (!step_) return;
  if (chkNoDuplicates.value) {
    optNumberFrom[1].enabled = optNumberFrom[2].enabled = true;
    // Unticking leaves the option values alone, so ticking again returns to option 1 if it is
    // still selected and otherwise falls back to 2.
    step_->SetNumberFrom(optNumberFrom[1].value ? 1 : 2);
  } else {
    step_->SetNumberFrom(0);
    optNumberFrom[1].enabled = optNumberFrom[2].enabled = false;
  }
}

void NumberingPage::NumberZeroClick() {
  if (!userChange_ || !step_) return;
  step_->SetUnlockZero(chkNumberZero.value);
  if (hooks.refreshAfterRuleEdit) hooks.refreshAfterRuleEdit();
}

void NumberingPage::IncrementClick(int32_t index) {
  if (!userChange_ || !step_ || index < 0 || index > 2) return;
  const bool ticked = chkIncrement[static_cast<size_t>(index)].value;
  if (index == 0) step_->SetNumberGroundPowerFirst(ticked);
  if (index == 1) step_->SetIncSameNetProbes(ticked);
  if (index == 2) step_->SetNumberUnplaced(ticked);
}

void NumberingPage::TPSortClick(int32_t index) {
  if (!userChange_ || !step_ || index < 0 || index > 3) return;
  for (size_t i = 0; i < optTPSort.size(); ++i) optTPSort[i].value = static_cast<int32_t>(i) == index;
  // Both are enabled for every sort first; only the location sort disables them again below.
  chkIncrement[2].enabled = true;
  chkIncludeNC.enabled = true;
  switch (index) {
    case 0:
      cmbByLocationEnabled = false;
      step_->SetNumberSortOrder(0);
      break;
    case 1:
      cmbByLocationEnabled = true;
      step_->SetNumberSortOrder(static_cast<int16_t>(3 + cmbByLocationIndex));
      chkIncrement[2].enabled = false;
      chkIncludeNC.enabled = false;
      break;
    case 2:
      cmbByLocationEnabled = false;
      // Button index and stored order differ from here on: button 2 stores order 1 and button 3
      // stores order 2, since 3 and above belong to the location sorts.
      step_->SetNumberSortOrder(1);
      break;
    default:
      cmbByLocationEnabled = false;
      step_->SetNumberSortOrder(2);
      break;
  }
  if (hooks.setProbesDisplay) hooks.setProbesDisplay(hooks.currentBoard ? hooks.currentBoard() : nullptr);
}

void NumberingPage::ByLocationClick(int32_t listIndex) {
  // The limit of 7 keeps the stored order at 10 or below, the last one SetNumberProbesDisplay
  // recognises as a location sort.
  if (!userChange_ || !step_ || listIndex < 0 || listIndex > 7) return;
  cmbByLocationIndex = listIndex;
  step_->SetNumberSortOrder(static_cast<int16_t>(3 + listIndex));
  if (hooks.setProbesDisplay) hooks.setProbesDisplay(hooks.currentBoard ? hooks.currentBoard() : nullptr);
}

}  // namespace qx
