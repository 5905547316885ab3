#pragma once
// The numbering page of the probe placement panel: its numbering step (one for the program run,
// never saved), the state of its controls, the option changes the user makes on them and the
// numbering runs of the current board. Values written into the controls by code never reach the
// step: a control acts only while it has the focus (the user-change flag).
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace qx {

class clsMyCircuitBoard;
class clsPlaceProbes;

struct NumberingControl {
  bool value = false, enabled = true;
};

class NumberingPage {
 public:
  NumberingPage();

  // What the page reaches outside itself; an unset hook does nothing.
  struct Hooks {
    std::function<clsMyCircuitBoard*()> currentBoard;
    // The probes grid sorted in the step's order and re-read (SetProbesDisplay).
    std::function<void(clsMyCircuitBoard*)> setProbesDisplay;
    // The grid re-read keeping its position (true) or plainly (false).
    std::function<void(bool)> refreshGrid;
    std::function<void()> showProbesEditor;  // "Advanced"
    std::function<void()> refreshAfterRuleEdit;
    std::function<void(const std::string&)> setCaption;
  } hooks;

  // Start-up: the fixture's numbers taken rebuilt, the step made (numbering kind, "Last Used",
  // "Number Locked 0") and shown. The page's widget starts it before it first shows, so its net
  // increment frame is always enabled.
  void InitNumberProbes();
  // The controls from the step, then "Last Number Used" in the caption.
  void SetNumberProbesDisplay();
  // A numbering run on the current board: side 1 top only, 2 bottom only, 4 both. The count
  // numbered (0 without a board or with a refused start number).
  int32_t RunNumberProbesStep(int32_t side);

  // tbProbes: "Run", "Advanced", "Clear"; its menu "NumberAll", "NumberTop", "NumberBottom".
  void ToolbarClick(const std::string& key);
  void ToolbarMenuClick(const std::string& key);

  // Focus of a numbering control: the user-change flag (and for the start box the program's
  // text-entry flag, which keeps the typed keys from the board views' keyboard commands).
  void ControlGotFocus(bool startNumberBox = false);
  void ControlLostFocus();
  void StartNumberLostFocus();
  // Enter in the start box: its number taken (or refused) as on leaving it; the focus stays.
  void StartNumberEntered();
  void NumberFromClick(int32_t index);
  void NoDuplicatesClick();
  void NumberZeroClick();
  void IncrementClick(int32_t index);
  void TPSortClick(int32_t index);  // 0 "Net", 1 "Location", 2 "None", 3 "Number"
  void ByLocationClick(int32_t listIndex);

  clsPlaceProbes* Step() { return step_.get(); }
  bool UserChange() const { return userChange_; }
  // The program's text-entry flag (set while the start box has the focus).
  bool TextEntry() const;

  // The controls (value: ticked / selected).
  std::string txtStartNumber;
  NumberingControl chkNumberZero, chkNoDuplicates{true, true}, chkIncludeNC{true, true};
  std::array<NumberingControl, 3> optNumberFrom{}, chkIncrement{};
  std::array<NumberingControl, 4> optTPSort{};
  int32_t cmbByLocationIndex = 0;
  bool cmbByLocationEnabled = false;
  // "Net Sort Increment": disabled until InitNumberProbes.
  bool framNetIncrementEnabled = false;

 private:
  void ShowStartAt();
  // The box's text into StartAt, or the refusal and the stored number shown again.
  void TakeStartNumber();
  std::unique_ptr<clsPlaceProbes> step_;
  bool userChange_ = false;
};

// The page of the main window: the placement state's, made on first use.
NumberingPage& gNumberingPage();

}  // namespace qx
