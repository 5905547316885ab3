/*
 * Backs the compare options form with working copies of the pad limits, colours and match filters,
 * taken when the form is created and written back by SaveChanges. The check boxes for no-connect
 * pairs and nets, missing packages and single-pin parts bypass these copies and change the
 * program's options at once. The rows being edited are a second copy, belonging to the chosen
 * field, and must be stored into the filters before the field changes or the form saves. A changed
 * flag decides whether closing asks the user.
 */
#include "app/analysis/compare_options.h"

#include <algorithm>

#include "app/analysis/compare_lists.h"
#include "app/analysis/compare_report_list.h"
#include "app/analysis/net_matching.h"
#include "app/base/input_prompts.h"
#include "app/base/program_state.h"
#include "app/base/settings_subsystem.h"
#include "app/base/units.h"
#include "app/model/compare_records.h"
#include "app/testers/tester_selection.h"
#include "platform/core/conversions.h"
#include "platform/ui/messages.h"

namespace qx {

namespace {

// These limits are in inches, whatever units the user types in.
constexpr float kPadSizeMin = 0.005f, kPadSizeMax = 1.0f, kPadShiftMin = 0.0001f, kPadShiftMax = 0.1f;

std::string CompareOptionsDisplayText(float inches) {
  return platform::FormatSingle(gfConvInchesToDisplayUnits(inches, 4));
}

// The entry in display units checked against the limits in inches; the value in inches.
bool CompareOptionsThreshold(const std::string& text, float min, float max, float& inches) {
  // The output is written only after both checks pass, so a refused entry leaves the form's
  // earlier limit untouched.
  if (!gfCheckSngInRange(text, min, max, true, false)) return false;
  double value = 0;
  if (!platform::TryParseDouble(text, value)) return false;
  inches = gfConvDisplayUnitsToInches(static_cast<float>(value), 0);
  return true;
}

}  // namespace

CompareOptionsForm::CompareOptionsForm()
    : padSize_(gMinPadSize()),
      padShift_(gMinPadShift()),
      colors_(Program().flags.completionColors),
      filters_(MatchFilters()) {
  // The filters must be completed before the first field's rows are copied from them. One blank
  // row is added if there are none, so the grid has a row to edit.
  gsCompleteMatchFilters(filters_);
  if (!filters_.empty()) items_ = filters_[0].defs;
  if (items_.empty()) items_.emplace_back();
}

bool CompareOptionsForm::NoConnectPairsBox() const { return gIncludeNoConnectPairs(); }
bool CompareOptionsForm::NoConnectNetsBox() const { return gfCompareNetConnectSelection() == 6; }
bool CompareOptionsForm::NoPackageBox() const { return gIncludeNoPackage(); }
// The box says exclude while the option says include, hence the negation here and in the click
// handler.
bool CompareOptionsForm::ExcludeOnePinBox() const { return !gIncludeSinglePinParts(); }
void CompareOptionsForm::ClickNoConnectPairs(bool on) { gIncludeNoConnectPairs() = on; }
void CompareOptionsForm::ClickNoConnectNets(bool on) {
  // Mode 6 is the one this box stands for; any other mode shows as unticked. Unticking stores 0,
  // and without settings data the click does nothing.
  if (SettingsData* data = ProgramSettingsData()) data->netConnectMatch = on ? 6 : 0;
}
void CompareOptionsForm::ClickNoPackage(bool on) { gIncludeNoPackage() = on; }
void CompareOptionsForm::ClickExcludeOnePin(bool on) { gIncludeSinglePinParts() = !on; }

std::string CompareOptionsForm::PadSizeText() const { return CompareOptionsDisplayText(padSize_); }
std::string CompareOptionsForm::PadShiftText() const { return CompareOptionsDisplayText(padShift_); }
std::string CompareOptionsForm::PadSizeCaption() const { return gfSetCaptionUnits("Minimum Probed Pad Size"); }
std::string CompareOptionsForm::PadShiftCaption() const { return gfSetCaptionUnits("Pad Shifts Greater Than.."); }

bool CompareOptionsForm::EnterPadSize(const std::string& text) {
  if (!CompareOptionsThreshold(text, kPadSizeMin, kPadSizeMax, padSize_)) return false;
  changed_ = true;
  return true;
}

bool CompareOptionsForm::EnterPadShift(const std::string& text) {
  if (!CompareOptionsThreshold(text, kPadShiftMin, kPadShiftMax, padShift_)) return false;
  changed_ = true;
  return true;
}

bool CompareOptionsForm::PickColor(int index) {
  if (index < 0 || index > 2) return false;
  // The dialog starts from the form's own colour, so a second pick builds on the first even before
  // saving.
  const platform::ColorAnswer answer = platform::Messages().ChooseColor(colors_[static_cast<size_t>(index)]);
  if (answer.cancelled) return false;
  colors_[static_cast<size_t>(index)] = answer.color;
  changed_ = true;
  MarkSettingsChanged();
  return true;
}

std::vector<std::string> CompareOptionsForm::FieldNames() const {
  std::vector<std::string> names;
  for (const MatchFilter& f : filters_) names.push_back(f.field);
  return names;
}

// Puts the grid's rows back into the filter they came from; the range check covers a form without
// filters.
void CompareOptionsForm::StoreItems() {
  if (field_ >= 0 && field_ < static_cast<int>(filters_.size())) filters_[static_cast<size_t>(field_)].defs = items_;
}

void CompareOptionsForm::ChooseField(int index) {
  if (index < 0 || index >= static_cast<int>(filters_.size())) return;
  // This must come before the field index moves. Going from field 0 to 1 the other way round would
  // write field 0's rows over those of field 1.
  StoreItems();
  field_ = index;
  items_ = filters_[static_cast<size_t>(index)].defs;
  if (items_.empty()) items_.emplace_back();
}

std::string CompareOptionsForm::FieldCaption() const {
  if (field_ < 0 || field_ >= static_cast<int>(filters_.size())) return {};
  return filters_[static_cast<size_t>(field_)].field + " Filter Definition";
}

bool CompareOptionsForm::FieldEnabled() const {
  return field_ >= 0 && field_ < static_cast<int>(filters_.size()) && filters_[static_cast<size_t>(field_)].enabled;
}

// The flag separates a click from a change made by the code, and only a click counts as an unsaved
// edit here.
void CompareOptionsForm::ClickEnabled(bool on, bool byUser) {
  if (field_ < 0 || field_ >= static_cast<int>(filters_.size())) return;
  filters_[static_cast<size_t>(field_)].enabled = on;
  if (byUser) changed_ = true;
}

std::string CompareOptionsForm::ItemText(int row, int column) const {
  if (row < 0 || row >= static_cast<int>(items_.size())) return {};
  const MatchDef& d = items_[static_cast<size_t>(row)];
  switch (column) {
    case 0: return d.prefix;
    case 1: return d.suffix;
    case 2: return d.find;
    case 3: return d.replacement;
    default: return {};
  }
}

void CompareOptionsForm::EditCell(int row, int column, const std::string& text) {
  if (row < 0 || row >= static_cast<int>(items_.size()) || column < 0 || column >= kMatchColumns) return;
  MatchDef& d = items_[static_cast<size_t>(row)];
  // The order has to match the columns in ItemText, and the array needs an entry for each column
  // that kMatchColumns lets through.
  std::string* cells[] = {&d.prefix, &d.suffix, &d.find, &d.replacement};
  *cells[column] = text;
  // Typing into a cell switches the field's filter on.
  ClickEnabled(true, false);
  changed_ = true;
  MarkSettingsChanged();
}

void CompareOptionsForm::AddMatchItem() {
  items_.emplace_back();
  changed_ = true;
}

void CompareOptionsForm::DeleteMatchItem(int row) {
  // A row outside the grid, such as -1, falls back to the first row. Deleting the only row leaves
  // a fresh blank one.
  if (row < 0 || row >= static_cast<int>(items_.size())) row = 0;
  if (!items_.empty()) items_.erase(items_.begin() + row);
  if (items_.empty()) items_.emplace_back();
  changed_ = true;
}

void CompareOptionsForm::Reset3070(int field) {
  if (field < 0 || field > 1 || field >= static_cast<int>(filters_.size())) return;
  if (platform::MsgBox("ReSet to 3070 Character Substitutions?", platform::MsgBoxStyle::YesNo) !=
      platform::MsgBoxResult::Yes)
    return;
  MatchFilter& target = filters_[static_cast<size_t>(field)];
  gsResetMatchFilter3070(target.defs);
  if (field != field_) return;
  // The visible rows must take over the reset definitions too, or the next StoreItems would put
  // the old rows back over them.
  items_ = target.defs;
  target.enabled = true;
  changed_ = true;
  MarkSettingsChanged();
}

void CompareOptionsForm::SaveChanges() {
  // Stores the rows still in the grid first; otherwise edits to the current field would be missing
  // from the saved filters.
  StoreItems();
  MatchFilters() = filters_;
  Program().flags.completionColors = colors_;
  gMinPadSize() = padSize_;
  gMinPadShift() = padShift_;
  gsSaveCompletionColors();
  changed_ = false;
  MarkSettingsChanged();
}

// True lets the form close. Yes saves first, No drops the changed flag so that a second query does
// not ask again, and any other answer keeps the form open with its edits still pending.
bool CompareOptionsForm::QueryClose() {
  if (!changed_) return true;
  switch (platform::MsgBox("Settings have changed! Save Changes?", platform::MsgBoxStyle::YesNoCancel)) {
    case platform::MsgBoxResult::Yes: SaveChanges(); return true;
    case platform::MsgBoxResult::No: changed_ = false; return true;
    default: return false;
  }
}

void CompareOptionsForm::MarkSettingsChanged() { gsMarkSettingsChanged(); }

}  // namespace qx
