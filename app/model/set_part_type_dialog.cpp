/*
 * Edits and runs a working copy of the program's set-part-type rules. Load fills the copy, edits
 * change it by row, and OK writes it over the shared list. Both run commands read the copy, so
 * edits act on a board before OK is pressed. The automatic-run switch bypasses the copy and
 * changes the program flag directly.
 */
#include "app/model/set_part_type_dialog.h"

#include "app/base/program_state.h"
#include "app/base/settings_file.h"
#include "platform/core/conversions.h"
#include "platform/services.h"
#include "platform/ui/messages.h"
#include "platform/ui/settings.h"

namespace qx {

// Has to come before any row is used: a new dialog holds no rules, so IsRow refuses every row
// until then.
void SetPartTypeDialog::Load() {
  rules_ = SetPartTypeRules();
  setAll_ = false;
  closed_ = false;
}

std::string SetPartTypeDialog::CellText(int32_t row, int32_t column) const {
  if (!IsRow(row)) return "";
  const SetPartTypeRule& rule = rules_[static_cast<size_t>(row)];
  switch (column) {
    case kPartsLike: return rule.PartLike;
    case kPinCount: return platform::FormatInt(rule.PinCount);
    case kSetTo: return rule.SetTo;
    case kHide: return rule.Hide ? "True" : "False";
    default: return "";
  }
}

bool SetPartTypeDialog::CommitTypedEdit(int32_t row, int32_t column, const std::string& text) {
  if (!IsRow(row) || (column != kPartsLike && column != kPinCount)) return false;
  SetPartTypeRule& rule = rules_[static_cast<size_t>(row)];
  if (column == kPartsLike) {
    rule.PartLike = text;
  } else {
    // Halves go to the even neighbour: "2.5" gives 2 and "3.5" gives 4. The limits are tested on
    // the double, because casting a value outside the int32_t range is undefined.
    const double rounded = platform::RoundHalfEven(platform::LeadingNumber(text));
    // A count beyond any part's pins is kept at the largest count the rule can hold.
    rule.PinCount = rounded > 2147483647.0    ? 2147483647
                    : rounded < -2147483647.0 ? -2147483647
                                              : static_cast<int32_t>(rounded);
  }
  settings_.changed = true;
  return true;
}

void SetPartTypeDialog::ChooseSetTo(int32_t row, const std::string& type) {
  if (IsRow(row)) rules_[static_cast<size_t>(row)].SetTo = type;
}

void SetPartTypeDialog::SetHide(int32_t row, bool hide) {
  if (!IsRow(row)) return;
  rules_[static_cast<size_t>(row)].Hide = hide;
  settings_.changed = true;
}

void SetPartTypeDialog::AddRule() { rules_.push_back(SetPartTypeRule{}); }

bool SetPartTypeDialog::DeleteRule(int32_t row) {
  if (rules_.size() <= 1 || !IsRow(row)) return false;
  if (platform::MsgBox("Delete the current set type?", platform::MsgBoxStyle::YesNo, kProgramTitle) !=
      platform::MsgBoxResult::Yes)
    return false;
  // Later rules move up by one, so the same row number now means the next rule, or lies past the
  // end if the last one went.
  rules_.erase(rules_.begin() + row);
  settings_.changed = true;
  return true;
}

bool SetPartTypeDialog::AutoOnLoad() const { return Program().flags.setPartTypesOnLoad; }

void SetPartTypeDialog::ToggleAutoOnLoad() {
  bool& flag = Program().flags.setPartTypesOnLoad;
  flag = !flag;
  // Without a settings store the flag still changes for this session; it is just not saved.
  if (const auto& store = platform::Services().settings)
    store->SaveSetting("Quorvex", "Settings", "SetPartTypesOnLoad", flag ? "True" : "False");
}

void SetPartTypeDialog::ReportCount(int32_t count) const {
  platform::MsgBox("Set the type on " + platform::FormatInt(count) + " parts.", platform::MsgBoxStyle::OK,
                   kProgramTitle);
}

int32_t SetPartTypeDialog::RunAll(qsb::CircuitBoard* board) {
  if (platform::MsgBox("Run all set part types?", platform::MsgBoxStyle::YesNo, kProgramTitle) !=
      platform::MsgBoxResult::Yes)
    return -1;
  int32_t total = 0;
  // With setAll_ on, a part that fits two rules is typed twice: it keeps the later rule's type and
  // adds 2 to the total. Without a board the total is 0 and is still reported, unlike the -1 for a
  // refused question.
  if (board)
    for (const SetPartTypeRule& rule : rules_)
      total += gfRunSetPartTypeRule(board, rule.PartLike, rule.SetTo, rule.PinCount, rule.Hide, setAll_);
  ReportCount(total);
  return total;
}

int32_t SetPartTypeDialog::RunSelected(qsb::CircuitBoard* board, int32_t row) {
  if (platform::MsgBox("Run selected set part types?", platform::MsgBoxStyle::YesNo, kProgramTitle) !=
      platform::MsgBoxResult::Yes)
    return -1;
  int32_t count = 0;
  if (board && IsRow(row)) {
    const SetPartTypeRule& rule = rules_[static_cast<size_t>(row)];
    count = gfRunSetPartTypeRule(board, rule.PartLike, rule.SetTo, rule.PinCount, rule.Hide, setAll_);
  }
  ReportCount(count);
  return count;
}

void SetPartTypeDialog::OK() {
  std::vector<SetPartTypeRule>& live = SetPartTypeRules();
  // Added rules and Set To choices do not mark the settings themselves; this comparison is what
  // catches them.
  if (live != rules_) {
    live = rules_;
    settings_.changed = true;
  }
  closed_ = true;
}

void SetPartTypeDialog::Cancel() {
  // OK must not follow without a new Load, since the emptied copy would replace the program's
  // rules.
  rules_.clear();
  closed_ = true;
}

}  // namespace qx
