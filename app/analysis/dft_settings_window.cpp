/*
 * Works on two sets of settings: the rules in force, held by reference, and the window's own
 * copies, which the grids show and edit. An edit changes the copies and sets two flags, one for
 * the file's save question and one that makes OK count again. OK and saving hand the copies over
 * to the rules in force, and loading brings them back the other way. Once the rules in force are
 * replaced, the cached pad counts and statuses are cleared so that the next run starts afresh.
 */
#include "app/analysis/dft_settings_window.h"


#include "app/base/code_names.h"
#include "app/base/eng_values.h"
#include "app/base/file_helpers.h"
#include "app/base/input_prompts.h"
#include "app/base/main_window_services.h"
#include "app/base/program_settings.h"
#include "app/base/rule_tables.h"
#include "app/base/units.h"
#include "platform/core/conversions.h"
#include "platform/ui/messages.h"

namespace qx {

// The settings and the dialog are kept as references and must outlive the window. Copy writes from
// the object it is called on into its argument, so this call fills the window's pads.
frmDFTSettings::frmDFTSettings(DftSettingsData& inForce, CommonDialog& dialog)
    : inForce_(inForce), dialog_(dialog), spacing_(inForce.rules) {
  inForce_.pads.Copy(pads_);
  // Only the window's table gets the default values; the rules in force stay empty until they are
  // handed over.
  if (spacing_.empty()) gsResetDFTSpacingTable(spacing_);
  // The hook is looked up when the count is asked for, so it may be set or cleared after the
  // window is built. An empty hook means no count.
  recount = [] {
    if (DftAccessPadsRecountHook()) DftAccessPadsRecountHook()();
  };
}

// The switch is set and the keepouts marked as out of date before they are shown again, so the
// display works with the new choice. The settings file's flag stays alone because the switch is
// stored as a program setting.
void frmDFTSettings::UseDefaultHeightKeepoutsClick(bool ticked) {
  if (useDefaultHeightKeepouts) *useDefaultHeightKeepouts = ticked;
  gPartKeepoutsCurrent() = false;
  if (showPartKeepouts) showPartKeepouts();
  changed_ = true;
  SaveTarnwickSetting("UseDefaultHeightTolerance", ticked ? "True" : "False");
}

// Returns the one shared function by reference, so callers can both set and run it. It is created
// on first use and is empty until set.
std::function<void()>& DftAccessPadsRecountHook() {
  static std::function<void()> hook;
  return hook;
}

std::function<void()>& DftAccessPadsRunHook() {
  static std::function<void()> hook;
  return hook;
}

std::string frmDFTSettings::Caption() const {
  if (inForce_.currentPath.empty()) return "DFT Settings";
  return "DFT Settings: " + gfGetTitleFromPath(inForce_.currentPath);
}

void frmDFTSettings::ShowTab(const std::string& key) {
  if (key == "Spacing" || key == "Pads") tab_ = key;
}

// Hands the grid a block of rows. A bookmark is the row number as text, and reading starts at the
// row next to it in the direction asked for.
void frmDFTSettings::UnboundReadData(platform::GridRowBuffer& buffer, const std::string& startBookmark,
                                     bool readPriorRows) {
  const int32_t count = static_cast<int32_t>(spacing_.size());
  int32_t row = 0;
  if (startBookmark.empty()) {
    // Without a bookmark, reading backwards starts at the last row of the first block: with 10
    // rows wanted it delivers 9 down to 0.
    row = readPriorRows ? buffer.RowsWanted() - 1 : 0;
  } else {
    double start = 0;
    if (!platform::TryParseDouble(startBookmark, start)) {
      buffer.SetRowsFilled(0);
      return;
    }
    // The bookmarked row itself is not repeated: after "7" reading goes on with row 8, or with row
    // 6 when going backwards.
    row = static_cast<int32_t>(start) + (readPriorRows ? -1 : 1);
  }
  int32_t filled = 0;
  // Ends at either edge of the table, so fewer rows than wanted may be filled; the count reported
  // afterwards says how many.
  for (; filled < buffer.RowsWanted() && row >= 0 && row < count; ++filled, row += readPriorRows ? -1 : 1) {
    buffer.SetValue(filled, 0, platform::GridCell::Text(spacing_[static_cast<size_t>(row)].name));
    buffer.SetValue(filled, 1, platform::GridCell::Text(SpacingText(row)));
    buffer.SetBookmark(filled, std::to_string(row));
  }
  buffer.SetRowsFilled(filled);
}

std::string frmDFTSettings::SpacingText(int32_t row) const {
  if (row < 0 || row >= static_cast<int32_t>(spacing_.size())) return "";
  const NamedValue& v = spacing_[static_cast<size_t>(row)];
  // A "Corner" value has no length unit and is shown as stored; the others are kept in inches and
  // converted for display.
  if (v.name.find("Corner") != std::string::npos) return platform::FormatSingle(v.value);
  return platform::FormatSingle(gfConvInchesToDisplayUnits(v.value, 4));
}

bool frmDFTSettings::EditSpacing(int32_t row, const std::string& text) {
  if (row < 0 || row >= static_cast<int32_t>(spacing_.size())) return false;
  // The typed text as it stands: the range check reads it as the user's numbers are read, and its
  // message quotes it.
  const bool percent = row == 3;
  // Row 3 is a percentage from 50 to 1000. SpacingText recognizes the unconverted value by its
  // name and this method by its row, so both must mean the same table entry.
  if (!gfCheckSngInRange(text, percent ? 50.0f : 0.0f, percent ? 1000.0f : 1.0f, true, percent)) return false;
  const float value = gfConvToSng(text);
  spacing_[static_cast<size_t>(row)].value = percent ? value : gfConvDisplayUnitsToInches(value, 0);
  inForce_.changed = true;
  changed_ = true;
  return true;
}

const char* frmDFTSettings::PadsCaption(int32_t column) {
  static const char* const kCaptions[kPadsColumns] = {"Pad Type", "Include",  "Min Access",
                                                      "Side",     "Min Size", "Min Relief"};
  return column >= 0 && column < kPadsColumns ? kCaptions[column] : "";
}

// Used in two places that must agree: PadsCell shows "NA" for these types and CommitPadCell takes
// no relief for them.
bool frmDFTSettings::PadReliefNotApplicable(int32_t padType) {
  return padType == 3 || padType == 5 || padType == 6 || padType == 8 || padType == 9;
}

std::string frmDFTSettings::PadsCell(int32_t row, int32_t column) const {
  if (row == 0) return PadsCaption(column);
  if (row < 1 || row > 20) return "";
  // Two rows share a pad type: rows 5 and 6 are both type 3, top and bottom. Include and Access
  // belong to the type and read the same in both rows, while the sizes and reliefs differ by side.
  const int32_t t = PadTypeOfRow(row), side = SideOfRow(row);
  auto shown = [](float v) { return platform::FormatSingle(gfConvInchesToDisplayUnits(v, 4)); };
  switch (column) {
    case 0: return gfGetPadTypeName(t);
    case 1: return pads_.Include(t) ? "Yes" : "No";
    case 2: return clsDFTPads::AccessDesc(pads_.Access(t));
    case 3: return side == 1 ? "Top" : "Bottom";
    case 4: return shown(pads_.MinSize(side, t));
    case 5: {
      // One rule for window and file: a relief that does not apply, or none, reads "NA".
      const float relief = pads_.MinRelief(side, t);
      return PadReliefNotApplicable(t) || relief == 0 ? "NA" : shown(relief);
    }
    default: return "";
  }
}

bool frmDFTSettings::PadsDoubleClick(int32_t row, int32_t column) {
  if (row < 1 || row > 20) return false;
  const int32_t t = PadTypeOfRow(row);
  bool edit = false;
  if (column == 1) {
    pads_.SetInclude(t, !pads_.Include(t));
  } else if (column == 2) {
    const int32_t a = pads_.Access(t);
    // Steps 1, 2, 3 and back to 1; an unexpected value also lands on 1.
    pads_.SetAccess(t, a == 1 ? 2 : a == 2 ? 3 : 1);
  } else if (column == 4 || column == 5) {
    edit = true;
  }
  inForce_.changed = true;
  changed_ = true;
  return edit;
}

bool frmDFTSettings::CommitPadCell(int32_t row, int32_t column, const std::string& text) {
  if (row < 1 || row > 20 || (column != 4 && column != 5)) return false;
  const int32_t t = PadTypeOfRow(row), side = SideOfRow(row);
  inForce_.changed = true;
  changed_ = true;
  // Refused without a message, since no value would be accepted for these types.
  if (column == 5 && PadReliefNotApplicable(t)) return false;
  if (!gfCheckSngInRange(text, 0, 0.5f, true, false)) return false;
  // The typed number is in display units, while the pad rules are kept in inches.
  const float inches = gfConvDisplayUnitsToInches(gfConvToSng(text), 4);
  if (column == 4) {
    pads_.SetMinSize(side, t, inches);
  } else {
    pads_.SetMinRelief(side, t, inches);
  }
  return true;
}

// Applies to the pad type, so the row of the other side changes with it.
void frmDFTSettings::SetPadInclude(int32_t row, bool include) {
  if (row < 1 || row > 20) return;
  pads_.SetInclude(PadTypeOfRow(row), include);
  inForce_.changed = changed_ = true;
}

void frmDFTSettings::SetPadAccess(int32_t row, int32_t access) {
  if (row < 1 || row > 20) return;
  pads_.SetAccess(PadTypeOfRow(row), access);
  inForce_.changed = changed_ = true;
}

// Clears the pads in force and not the window's copy, so callers first put the new rules in place.
void frmDFTSettings::ForgetCountedAccess() {
  inForce_.pads.ClearAllICTAccessCounts();
  inForce_.pads.ClearAllPadStatusSettings();
}

void frmDFTSettings::RulesInForceChanged() {
  // Counts cached under the old rules would otherwise be read by the next run, also after Cancel.
  ForgetCountedAccess();
}

void frmDFTSettings::LoadSettingsFile() {
  if (gfOpenDFTSettings(dialog_, inForce_)) {
    // The loaded values replace the window's copies, including edits not yet confirmed.
    spacing_ = inForce_.rules;
    inForce_.pads.Copy(pads_);
    changed_ = true;
    RulesInForceChanged();
  }
  // The main window's list of the files in force shows the new file (or the same one again).
  MainWindow().RefreshSettingsList();
}

void frmDFTSettings::SaveSettingsFile() {
  // The save writes the rules in force, so the window's copies must be handed over first. They
  // stay in force even when the dialog is cancelled, which is why the caches are cleared whatever
  // the result.
  inForce_.rules = spacing_;
  pads_.Copy(inForce_.pads);
  gfSaveDFTSettings(dialog_, false, inForce_);
  RulesInForceChanged();
  MainWindow().RefreshSettingsList();
}

void frmDFTSettings::Reset(int32_t index) {
  const char* question = index == 0 ? "This will reset the DFT spacing table. Continue?"
                                    : "This will reset the ICT Access pads table. Continue?";
  if (platform::Messages().MsgBox(question, platform::MsgBoxStyle::YesNo, "DFT Settings") !=
      platform::MsgBoxResult::Yes)
    return;
  // The two resets differ in reach: the spacing table is reset in force at once, whereas the pads
  // are reset only in the window's copy and wait for OK or a save.
  if (index == 0) {
    gsResetDFTSpacingTable(inForce_.rules);
    // The limits are recalculated before the table is copied, so the window holds the same values
    // as the rules in force.
    gsCalcDFTSpacingLimits(inForce_.rules);
    spacing_ = inForce_.rules;
    RulesInForceChanged();
  } else {
    pads_.InitPads();
  }
  inForce_.changed = changed_ = true;
}

void frmDFTSettings::cmdOK_Click() {
  // The handover and the limits come first because the count below works with the rules in force.
  // They run without a change too; only the count is left out then.
  inForce_.rules = spacing_;
  pads_.Copy(inForce_.pads);
  gsCalcDFTSpacingLimits(inForce_.rules);
  if (changed_) {
    // Out of the way (and what it covered drawn again) before the long count starts.
    if (hideWindow) hideWindow();
    // The old counts must be gone before the recount. When no count is set, clearing them is all
    // that happens.
    ForgetCountedAccess();
    if (recount) recount();
  }
  unloaded_ = true;
}

}  // namespace qx
