#pragma once
// The set-part-type rules dialog without its widgets: a working copy of the rules shown in a grid
// of "Parts Like", "Pin Count", "Set To" and "Hide"; typed edits in the first two columns, Set To
// only through the type list, Hide through its pop-up; Add and Delete; Run All and Run Selected on
// a board; the automatic run after loading saved the moment it changes. Only OK commits the copy.
#include <cstdint>
#include <string>
#include <vector>

#include "app/model/set_part_types.h"

namespace qsb {
class CircuitBoard;
}

namespace qx {

struct SettingsData;

class SetPartTypeDialog {
 public:
  static constexpr const char* kCaption = "Set Part Type";
  enum Column : int32_t { kPartsLike = 0, kPinCount = 1, kSetTo = 2, kHide = 3 };

  explicit SetPartTypeDialog(SettingsData& settings) : settings_(settings) {}
  // Takes the working copy of the program's rules.
  void Load();
  const std::vector<SetPartTypeRule>& Rules() const { return rules_; }
  int32_t RowCount() const { return static_cast<int32_t>(rules_.size()); }
  // The text a cell shows; "" outside the copy.
  std::string CellText(int32_t row, int32_t column) const;
  // A typed edit committed in a cell: Parts Like takes the text, Pin Count its leading number
  // rounded half to even (0 without one); both mark the settings changed. Set To and Hide cannot
  // be typed into: false, nothing changes.
  bool CommitTypedEdit(int32_t row, int32_t column, const std::string& text);
  // The type list's choice becomes the row's Set To (the settings are marked at OK).
  void ChooseSetTo(int32_t row, const std::string& type);
  // The Hide pop-up's choice; marks the settings changed.
  void SetHide(int32_t row, bool hide);
  // Appends an empty rule.
  void AddRule();
  // After "Delete the current set type?" answered Yes, removes the row's rule; the last rule and
  // a row outside the copy are kept without a question. True when a rule was removed.
  bool DeleteRule(int32_t row);
  // Toggles the automatic run after loading and saves the setting "SetPartTypesOnLoad" at once.
  void ToggleAutoOnLoad();
  bool AutoOnLoad() const;
  // "Set All Types" (on) or "Set 'OTHER' Types Only" (off, the initial state).
  void SetAllTypes(bool on) { setAll_ = on; }
  bool AllTypes() const { return setAll_; }
  // After "Run all set part types?" answered Yes, runs every rule of the copy in order on the board
  // and reports the total. -1 when not run.
  int32_t RunAll(qsb::CircuitBoard* board);
  // After "Run selected set part types?" answered Yes, runs the row's rule (nothing without a
  // board or outside the copy) and reports the count. -1 when not run.
  int32_t RunSelected(qsb::CircuitBoard* board, int32_t row);
  // OK: the rules become the copy, the settings marked changed when they differ. Cancel drops it.
  void OK();
  void Cancel();
  bool Closed() const { return closed_; }

 private:
  bool IsRow(int32_t row) const { return row >= 0 && row < RowCount(); }
  void ReportCount(int32_t count) const;

  SettingsData& settings_;
  std::vector<SetPartTypeRule> rules_;
  bool setAll_ = false;
  bool closed_ = false;
};

}  // namespace qx
