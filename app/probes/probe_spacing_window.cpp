/*
 * Lets the user edit the required separations between probe families, and from probes to part
 * edges and tooling pins. Load copies the shared probe parameters into working tables kept in
 * inches; the grid and text boxes show them in display units and write accepted entries back. The
 * family picked in the combo, held in selected_, decides which row of the tables is shown and
 * edited. OK and saving to a file put the working tables into the shared parameters, while Cancel
 * leaves those as they are. Loading a file goes the other way, through the shared parameters into
 * the working tables.
 */
#include "app/probes/probe_spacing_window.h"

#include <cmath>

#include "app/probes/probe_library_state.h"
#include "app/probes/probe_parameters.h"
#include "app/base/eng_values.h"
#include "app/base/file_helpers.h"
#include "app/base/grid_helpers.h"
#include "app/base/input_prompts.h"
#include "app/base/install_folder.h"
#include "app/base/probe_types.h"
#include "app/base/program_state.h"
#include "app/base/settings_file.h"
#include "app/base/units.h"
#include "app/probes/grid_rows.h"
#include "platform/core/conversions.h"
#include "platform/core/error.h"
#include "platform/core/text_file.h"
#include "platform/ui/messages.h"

namespace qx {

namespace {

// Scales in double and rounds halves to the even digit: 0.125 to two digits becomes 12.5, then 12,
// then 0.12.
float RoundTo(float value, int digits) {
  const double scale = std::pow(10.0, digits);
  return static_cast<float>(platform::RoundHalfEven(static_cast<double>(value) * scale) / scale);
}

// The text typed in a box, as a number in the display units (the range check has passed).
float Typed(const std::string& text) { return gfConvToSng(text); }

}  // namespace

// Turns a control's index into an array index and raises an error when it is outside 0 to count -
// 1, so callers can use the result unchecked.
size_t ProbeSpacingWindow::Box(int32_t box, size_t count) {
  if (box < 0 || static_cast<size_t>(box) >= count)
    platform::Raise(platform::err::kSubscriptOutOfRange, "frmProbeSpacing");
  return static_cast<size_t>(box);
}

void ProbeSpacingWindow::SetGrid(platform::DataGrid* grid) {
  grid_ = grid;
  if (grid_) grid_->SetSource(this);
}

// Tester 0 and 2 have their own names and any other index takes the third. The selected family and
// the working tables must be set before RefreshDisplay, which reads both. The flags are cleared
// last so that filling the window does not count as an edit.
void ProbeSpacingWindow::Load(int32_t testerIndex) {
  testerIndex_ = testerIndex;
  resetTesterName_ = testerIndex == 0 ? "Corvane 3070 " : testerIndex == 2 ? "CheckSum " : "Ruvavudez ";
  resetTesterCaption_ = resetTesterName_ + "Standard Center To Center Separations";
  selected_ = 1;
  gsFillProbeFamilyCombo(fromProbes_);
  if (fromProbes_.ListCount() > 0) fromProbes_.SetListIndex(0);
  TakeWorkingCopies();
  RefreshDisplay();
  windowChanged_ = false;
  cancelPressed_ = false;
  edgeFocus_ = false;
  closed_ = false;
}

void ProbeSpacingWindow::TakeWorkingCopies() {
  const ProbeParameters& p = ProbeLib().params;
  family_ = p.FamilySeparations;
  edge_ = p.EdgeSeparations;
  toPart_ = p.ProbeToPartSeparations;
  toTooling_ = p.ProbeToToolingSeparations;
}

// Each table is replaced whole, so anything changed in the shared parameters since the copies were
// taken is overwritten.
void ProbeSpacingWindow::ApplyWorkingCopies() {
  ProbeParameters& p = ProbeLib().params;
  p.FamilySeparations = family_;
  p.EdgeSeparations = edge_;
  p.ProbeToPartSeparations = toPart_;
  p.ProbeToToolingSeparations = toTooling_;
}

// Rounding is done in inches, before the conversion: 0.12346 with 4 digits is converted as 0.1235.
// With 0 digits the value is converted unrounded.
std::string ProbeSpacingWindow::Shown(float inches, int16_t inchDigits) const {
  const float value = inchDigits > 0 ? RoundTo(inches, inchDigits) : inches;
  return platform::FormatSingle(gfConvInchesToDisplayUnits(value, 0));
}

void ProbeSpacingWindow::RefreshGrid() {
  if (grid_) gsRefreshGridKeepPosition(*grid_);
}

void ProbeSpacingWindow::RefreshDisplay() {
  RefreshGrid();
  // A table shorter than expected gives an empty box rather than a read past its end.
  for (size_t i = 0; i < 4; ++i) edgeText_[i] = i < edge_.size() ? Shown(edge_[i], 0) : std::string();
  const auto sel = static_cast<size_t>(selected_);
  centerText_[0] = sel < toPart_.size() ? Shown(toPart_[sel], 4) : std::string();
  centerText_[1] = sel < toTooling_.size() ? Shown(toTooling_[sel], 4) : std::string();
  centerFrame_ = gfSetCaptionUnits("Center To Center");
  edgeFrame_ = gfSetCaptionUnits("Edge To Edge");
  const std::vector<ProbeTypeInfo>& families = ProbeTypeTable();
  if (selected_ >= 0 && sel < families.size()) {
    toPartLabel_ = families[sel].Name + " To Part Edge";
    toToolingLabel_ = families[sel].Name + " To Tooling Pin";
  }
}

void ProbeSpacingWindow::cmbFromProbes_Click(bool isActiveControl) {
  if (!isActiveControl || fromProbes_.ListIndex() < 0) return;
  // The list begins with family 1, so list index 0 selects family 1. Selections not made by the
  // user in the active control are ignored above.
  selected_ = fromProbes_.ListIndex() + 1;
  RefreshDisplay();
}

void ProbeSpacingWindow::UnboundReadData(platform::GridRowBuffer& buffer, const std::string& startBookmark,
                                         bool readPriorRows) {
  // Entry 0 of the type table is not shown, so grid row 0 is family 1 and a table of 8 entries
  // gives 7 rows.
  const int32_t rows = static_cast<int32_t>(ProbeTypeTable().size()) - 1;  // families 1 .. the last
  const auto sel = static_cast<size_t>(selected_);
  gsServeGridRows(buffer, startBookmark, readPriorRows, rows,
                  [this, sel](int32_t r, int32_t filled, platform::GridRowBuffer& cells) {
                    const auto family = static_cast<size_t>(r + 1);
                    if (cells.ColumnCount() > 0)
                      cells.SetValue(filled, 0, platform::GridCell::Text(ProbeTypeTable()[family].Name));
                    if (cells.ColumnCount() > 1) {
                      // A pair the table does not hold is shown as 0.
                      const float inches =
                          sel < family_.size() && family < family_[sel].size() ? family_[sel][family] : 0.0f;
                      cells.SetValue(filled, 1, platform::GridCell::Number(gfConvInchesToDisplayUnits(inches, 0)));
                    }
                  });
}

// True accepts the entry. Otherwise the spacing cell gets its stored value back and the edit is
// refused, which also makes the name column read-only.
bool ProbeSpacingWindow::dbgSpacing_BeforeColUpdate(int32_t column, const std::string& text) {
  if (column == 1 && gfCheckSngInRange(text, 0.01f, 0.2f, true, false)) return true;
  if (grid_) {
    const int32_t row = gfGetGridRow(grid_);
    const auto sel = static_cast<size_t>(selected_);
    const auto family = static_cast<size_t>(row + 1);
    if (column == 1 && sel < family_.size() && family < family_[sel].size())
      grid_->SetColumnText(1, platform::FormatSingle(gfConvInchesToDisplayUnits(family_[sel][family], 0)));
  }
  return false;
}

void ProbeSpacingWindow::dbgSpacing_AfterColUpdate(int32_t column, const std::string& text) {
  if (column != 1 || !grid_) return;
  const int32_t row = gfGetGridRow(grid_);
  const auto sel = static_cast<size_t>(selected_);
  const auto other = static_cast<size_t>(row + 1);
  if (sel >= family_.size() || other >= family_.size()) return;
  const float inches = gfConvDisplayUnitsToInches(Typed(text), 0);
  // The spacing between two families is the same from either side, so both cells are written. With
  // family 1 selected, an entry in row 2 belongs to family 3 and sets [1][3] and [3][1].
  family_[sel][other] = inches;
  family_[other][sel] = inches;
  settings_.changed = true;
}

// Box 0 is the distance to a part and box 1 to a tooling pin, both for the selected family. The
// text is held by reference, so a refused entry is replaced in the box by the stored value.
void ProbeSpacingWindow::psCommitCenterSpacing(int32_t box) {
  std::string& text = centerText_[Box(box, 2)];
  std::vector<float>& table = box == 0 ? toPart_ : toTooling_;
  const auto sel = static_cast<size_t>(selected_);
  if (sel >= table.size()) return;
  if (gfCheckSngInRange(text, 0.0f, 1.0f, true, false)) {
    table[sel] = gfConvDisplayUnitsToInches(Typed(text), 0);
    windowChanged_ = true;
  } else {
    text = Shown(table[sel], 3);
  }
}

void ProbeSpacingWindow::txtEdgeSpacing_GotFocus(int32_t box) {
  // Called for its range check alone; the returned index is not needed.
  Box(box, 4);
  edgeFocus_ = true;
}

void ProbeSpacingWindow::txtEdgeSpacing_Change(int32_t box, const std::string& text) {
  edgeText_[Box(box, 4)] = text;
  // Only typing in a focused box counts as a change. RefreshDisplay writes the texts directly and
  // does not come through here.
  if (edgeFocus_) windowChanged_ = true;
}

void ProbeSpacingWindow::txtEdgeSpacing_LostFocus(int32_t box) {
  const size_t i = Box(box, 4);
  if (cancelPressed_) {
    // Cancel closes at once, the entry not stored; the close counts as every other close does.
    edgeFocus_ = false;
    cmdCancel_Click();
    return;
  }
  if (i < edge_.size()) {
    if (gfCheckSngInRange(edgeText_[i], 0.01f, 0.3f, true, false)) {
      // Rounded to three decimals in display units before conversion, so a typed 0.0504 is stored
      // as 0.05 of that unit.
      edge_[i] = gfConvDisplayUnitsToInches(RoundTo(Typed(edgeText_[i]), 3), 0);
      settings_.changed = true;
    } else {
      edgeText_[i] = Shown(edge_[i], 0);
    }
  }
  edgeFocus_ = false;
}

void ProbeSpacingWindow::cmdOK_Click() {
  ApplyWorkingCopies();
  closed_ = true;
  if (windowChanged_) settings_.changed = true;
}

void ProbeSpacingWindow::cmdCancel_Click() {
  closed_ = true;
  if (windowChanged_) settings_.changed = true;
}

void ProbeSpacingWindow::mnuResetFromEdge_Click() {
  if (platform::MsgBox("Reset Center to Center spacing using current Edge Separation?",
                       platform::MsgBoxStyle::YesNo, kProgramTitle) != platform::MsgBoxResult::Yes)
    return;
  // The first edge separation alone serves every family here, or 0 when there is none. The flying
  // probe entries are cleared afterwards because the reset has just refilled the table. Only the
  // working table changes until OK or a save.
  gsSetSeparationsFromEdge(family_, edge_.empty() ? 0.0f : edge_[0]);
  gsClearFlyingProbeSeparations(family_);
  RefreshGrid();
  settings_.changed = true;
}

void ProbeSpacingWindow::mnuResetTester_Click() {
  const std::string prompt =
      "Reset Center to Center spacing using " + resetTesterName_ + "Standard Separations?";
  if (platform::MsgBox(prompt, platform::MsgBoxStyle::YesNo, kProgramTitle) != platform::MsgBoxResult::Yes)
    return;
  gsSetSeparationsForTester(family_, testerIndex_);
  gsClearFlyingProbeSeparations(family_);
  // Mirroring comes last so that it works on the final values, after the flying probe entries have
  // been cleared.
  gsMirrorSeparations(family_);
  RefreshGrid();
  settings_.changed = true;
}

void ProbeSpacingWindow::mnuLoad_Click(CommonDialog& dialog) {
  std::string title;
  const std::string path =
      gfShowFileDialog(dialog, "Load Quorvex Probe Separation Rules", "psr", title, "", "", false, false);
  // An empty path means that no file was chosen, and nothing is loaded.
  if (!path.empty()) LoadFile(path);
}

void ProbeSpacingWindow::mnuSave_Click(CommonDialog& dialog) {
  std::string title;
  const std::string path = gfShowFileDialog(dialog, "Save Quorvex Probe Separation Rules", "psr", title, "",
                                            gfGetInstallFolder() + "/Settings", true, false);
  if (!path.empty() && gfConfirmOverwrite(path)) SaveFile(path);
}

bool ProbeSpacingWindow::LoadFile(const std::string& path) {
  // The marker is looked for before anything is read, so a file of another kind leaves the current
  // spacings untouched.
  if (!gfFileContainsText(path, "<PROBESPACING>", 0)) {
    platform::MsgBox(path + " is not a Quorvex Probe Separation File!", platform::MsgBoxStyle::OK,
                     kProgramTitle);
    return false;
  }
  std::vector<std::string> lines;
  gfReadFileLines(path, lines);
  size_t index = 0;
  gsReadProbeParameters(lines, index);
  // The file is read into the shared parameters, so the working tables have to be taken again
  // before the display is refreshed. Edits not yet applied are lost.
  TakeWorkingCopies();
  RefreshDisplay();
  settings_.changed = true;
  return true;
}

bool ProbeSpacingWindow::SaveFile(const std::string& path) {
  try {
    platform::FileTextWriter file(path);
    // The writer takes its values from the shared parameters, so the working tables must be
    // applied first. If opening the file fails, this step is not reached and the parameters stay
    // as they were; after a later failure they stay applied.
    ApplyWorkingCopies();
    gsWriteProbeParameters(file, "");
    file.Commit();
    return true;
  } catch (const platform::Error& e) {
    platform::MsgBox("Error opening file: " + e.Description(), platform::MsgBoxStyle::OK, kProgramTitle);
    return false;
  } catch (const std::exception& e) {
    platform::MsgBox(std::string("Error opening file: ") + e.what(), platform::MsgBoxStyle::OK,
                     kProgramTitle);
    return false;
  }
}

}  // namespace qx
