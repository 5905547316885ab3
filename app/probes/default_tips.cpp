/*
 * Keeps the table that maps a probe family and pad type to a tip: reading it, writing it and
 * editing it. The table in force is ProbeLib().tables.ProbePadAssignments, while
 * ProbeLib().tipAssignments holds the path of its file and whether it has changed. The window
 * copies the table in Load, changes the copy in cmbTip_Click and puts it back on OK, on Yes at
 * closing or on Save. The start-up read and the shutdown write share that path and flag.
 * mnuEdit_Click works on the boards of the current fixture instead, not on the working copy.
 */
#include "app/probes/default_tips.h"

#include "app/model/my_fixture.h"
#include "app/model/my_circuit_board.h"
#include "app/model/my_circuit_boards.h"
#include "app/probes/probe_parameters.h"
#include "app/probes/probe_tips.h"
#include "app/probes/probes_file.h"
#include "app/probes/probes_file_load.h"
#include "app/base/file_prompts.h"
#include "app/base/install_folder.h"
#include "app/base/line_xml.h"
#include "app/base/main_window_services.h"
#include "app/base/program_settings.h"
#include "app/base/program_state.h"
#include "app/base/saved_file.h"
#include "app/base/settings_file.h"
#include "platform/core/text_file.h"
#include "platform/ui/messages.h"

namespace qx {

using platform::MsgBoxResult;
using platform::MsgBoxStyle;

void gsWriteDefaultTipAssignments(platform::TextWriter& file, const ProbeLibraryTables& tables) {
  gsXMLWriteTag(file, "TarnwickProbes", true, "");
  gsXMLWriteElement(file, "Version",
                    std::to_string(kProgramVersionMajor) + "." + std::to_string(kProgramVersionMinor), "  ");
  gsWriteProbePadAssignments(file, "  ", tables);
  gsXMLWriteTag(file, "TarnwickProbes", false, "");
}

bool gsWriteDefaultTipAssignments(const std::string& path) {
  // The path is mapped before anything else, so the folder made, the file written and the path
  // recorded below are the same one.
  const std::string target = gfWritablePath(path);
  try {
    MakeFolderFor(target);
    platform::FileTextWriter file(target);
    gsWriteDefaultTipAssignments(file, ProbeLib().tables);
    // Commit stays inside the try: the path and the changed flag are touched only once it has
    // returned, so a failed write leaves both as they were.
    file.Commit();
  } catch (const std::exception& e) {
    ReportSaveFailure(target, e);
    return false;
  }
  ProbeLib().tipAssignments.path = target;
  ProbeLib().tipAssignments.changed = false;
  return true;
}

std::string gfStandardTipAssignmentsFile() {
  return gfGetInstallFolder() + "/Probes/DefaultTipAssignments.dta";
}

void gsLoadDefaultTipAssignments() {
  // A table written over an installed file went to the user's copy: that copy is the one read.
  const std::string path =
      gfReadablePath(GetTarnwickSetting("DefaultTipAssignments", gfStandardTipAssignmentsFile()));
  // The loader is called only for a file that exists and has content; when either test fails, the
  // path is cleared and no file counts as the current one.
  if (gfFileExistsNotEmpty(path) && gfLoadDefaultXMLFile(path))
    SetTipAssignmentPanel(path);
  else
    ProbeLib().tipAssignments.path.clear();
}

void SetTipAssignmentPanel(const std::string& file) {
  ProbeLib().tipAssignments.path = file;
  MainWindow().RefreshSettingsList();
}

bool gsSaveChangedTipAssignments() {
  SavedFile& file = ProbeLib().tipAssignments;
  // An unchanged table counts as success and writes nothing.
  if (!file.changed) return true;
  std::string path = file.path;
  if (!gfFileExistsNotEmpty(path)) path = gfStandardTipAssignmentsFile();
  return gsWriteDefaultTipAssignments(path);
}

int32_t GetPadTypeFromIndex(int32_t row) {
  // The rows do not follow the pad type numbers, so a table cell must be reached through this list
  // and not by the row: row 1 gives pad type 3 and row 2 gives pad type 2.
  static constexpr int32_t kPadTypes[frmDefaultTipTypes::kRows] = {1, 3, 2, 5, 7, 8};
  return row >= 0 && row < frmDefaultTipTypes::kRows ? kPadTypes[row] : 0;
}

void frmDefaultTipTypes::FillTipCombos() {
  for (auto& box : cmbTip)
    gsFillTipCombo(box, ProbeLib().tables.ProbePointDefs, static_cast<int16_t>(family_));
  // SetTipCombos writes only the rows whose part number it finds, so without this reset a row with
  // no match would go on showing the tip of the family shown before.
  tipText.fill(std::string());
}

void frmDefaultTipTypes::SetCaptionFor(const std::string& path) {
  if (!path.empty()) Caption = "Default Probe Tip Assignments: " + gfGetFileTitleBeforeDot(path);
}

void frmDefaultTipTypes::Load() {
  // This is a full copy: a tip chosen in the window does not reach the library's table until the
  // copy is put back.
  working_ = ProbeLib().tables.ProbePadAssignments;
  family_ = 1;
  FillTipCombos();
  cmbProbeSize.Clear();
  gsFillProbeFamilyCombo(cmbProbeSize);
  cmbProbeSize.SetListIndex(0);
  cmbProbeSize_Click();
  SetTipCombos();
  SetCaptionFor(ProbeLib().tipAssignments.path);
  // Cleared last, so that filling the combos does not count as an edit and closing at once asks
  // nothing.
  changed_ = false;
}

void frmDefaultTipTypes::SetTipCombos() {
  if (family_ < 0 || family_ >= static_cast<int32_t>(working_.size())) return;
  const auto& tips = ProbeLib().tables.ProbePointDefs;
  // The family number is the index itself, with no shift: family 1 reads working_[1].
  const auto& cells = working_[static_cast<size_t>(family_)];
  for (int32_t row = 0; row < kRows; ++row) {
    const auto padType = static_cast<size_t>(GetPadTypeFromIndex(row));
    if (padType >= cells.size()) continue;
    // The loop does not stop at a match, so of several tips with the same part number the last one
    // gives the text.
    for (const ProbePointDef& tip : tips)
      if (tip.PartNumber == cells[padType].PartNumber)
        tipText[static_cast<size_t>(row)] = tip.PartNumber + ":  " + tip.Desc;
  }
}

void frmDefaultTipTypes::cmbProbeSize_Click() {
  if (cmbProbeSize.ListIndex() < 0) return;
  family_ = cmbProbeSize.ListIndex() + 1;
  FillTipCombos();
  SetTipCombos();
}

void frmDefaultTipTypes::cmbTip_Click(int32_t row) {
  if (row < 0 || row >= kRows) return;
  platform::ComboBox& box = cmbTip[static_cast<size_t>(row)];
  if (box.ListIndex() < 0) return;
  const auto& tips = ProbeLib().tables.ProbePointDefs;
  // The entry's item data, not its place in the combo, is the position in ProbePointDefs; it is
  // checked against the table's size before use.
  const int32_t tipIndex = box.ItemData(box.ListIndex());
  if (tipIndex < 0 || tipIndex >= static_cast<int32_t>(tips.size())) return;
  if (family_ < 0 || family_ >= static_cast<int32_t>(working_.size())) return;
  auto& cells = working_[static_cast<size_t>(family_)];
  const auto padType = static_cast<size_t>(GetPadTypeFromIndex(row));
  if (padType >= cells.size()) return;
  const ProbePointDef& tip = tips[static_cast<size_t>(tipIndex)];
  // The part number, shape and diameter are copied together, so a cell describes one tip; a change
  // to the tip's definition afterwards does not reach the cell.
  cells[padType].PartNumber = tip.PartNumber;
  cells[padType].TipType = tip.THShape;
  cells[padType].TipDiam = tip.TipDiam;
  tipText[static_cast<size_t>(row)] = box.List(box.ListIndex());
  // Two flags for two readers: gsSaveChangedTipAssignments tests the library's at shutdown,
  // QueryUnload tests the window's own at closing.
  ProbeLib().tipAssignments.changed = true;
  changed_ = true;
}

void frmDefaultTipTypes::cmdOK_Click() {
  ProbeLib().tables.ProbePadAssignments = working_;
  // With the flag cleared, a QueryUnload that follows OK lets the window close without asking
  // again.
  changed_ = false;
  MainWindow().RefreshSettingsList();
}

void frmDefaultTipTypes::cmdCancel_Click() {
  changed_ = false;
}

bool frmDefaultTipTypes::QueryUnload() {
  if (changed_) {
    const MsgBoxResult answer = platform::MsgBox("The Default Tip settings have changed!  Save Settings?",
                                                 MsgBoxStyle::YesNoCancel, "Save Settings");
    // Returns before the flag is cleared, so the next try to close asks again.
    if (answer == MsgBoxResult::Cancel) return false;
    if (answer == MsgBoxResult::Yes) ProbeLib().tables.ProbePadAssignments = working_;
    changed_ = false;
  }
  return true;
}

void frmDefaultTipTypes::mnuFile_Click(int32_t index) {
  if (index == 0) {
    const std::string path = gfGetFileNameByKind(CommonDialog1, "DefaultTipAssignment", true, "");
    if (path.empty() || !gfIsTarnwickFile(path)) return;
    std::string reason;
    if (!gfReadProbesFileInto(path, reason)) {
      // The unread file is not taken as the current one: a later save would write over it.
      platform::MsgBox(
          "Error loading XML file " + path + "!\r\n" + reason + ". The tip assignments are unchanged.",
          MsgBoxStyle::OK, "Load XML");
      return;
    }
    // The file was read into the library's table, so the working copy is taken from there again;
    // edits not yet put back are replaced.
    working_ = ProbeLib().tables.ProbePadAssignments;
    cmbProbeSize.SetListIndex(0);
    cmbProbeSize_Click();
    SetCaptionFor(path);
    SaveTarnwickSetting("DefaultProbesDir", gfGetPathOnly(path));
    SaveTarnwickSetting("DefaultTipAssignments", path);
    SetTipAssignmentPanel(path);
  } else if (index == 1) {
    const std::string path = gfGetFileNameByKind(CommonDialog1, "DefaultTipAssignment", false, "");
    if (path.empty()) return;
    // The writer takes the library's table, not the window's copy, so the copy has to be put back
    // before the call.
    ProbeLib().tables.ProbePadAssignments = working_;
    if (!gsWriteDefaultTipAssignments(path)) return;  // reported; the table still counts as changed
    changed_ = false;
    // The path written can differ from the one chosen, as gfWritablePath may redirect it; the
    // settings must name the file that really holds the table.
    const std::string written = ProbeLib().tipAssignments.path;
    SaveTarnwickSetting("DefaultTipAssignments", written);
    SaveTarnwickSetting("DefaultProbesDir", gfGetPathOnly(written));
    SetTipAssignmentPanel(written);
  }
}

int32_t frmDefaultTipTypes::mnuEdit_Click(int32_t index) {
  static const char* const kQuestions[] = {
      "This will reset all the probe part numbers to the default settings.  Continue?",
      "This will set probe tips without current part numbers to the default settings.  Continue?",
      "This will set the selected probe tips to the default settings.  Continue?"};
  if (index < 0 || index > 2) return 0;
  if (platform::MsgBox(kQuestions[index], MsgBoxStyle::YesNo, "Edit Probe Tips") != MsgBoxResult::Yes)
    return 0;
  MainWindow().SetWaitCursor(true);
  int32_t count = 0;
  // Index 0 passes (true, false), index 1 (false, false) and index 2 (false, true). Empty board
  // slots are skipped.
  for (const auto& b : CurrentMyFixture().MyCircuitBoards())
    if (b) count += b->UpdateTestHeadPartNumbers(index == 0, index == 2);
  platform::MsgBox("Updated " + std::to_string(count) + " Probe Tips.");
  Program().flags.gbDataChanged = true;
  MainWindow().ListCBProbeCounts();  // the spring forces and spring counts follow the new tips
  MainWindow().SetWaitCursor(false);
  return count;
}

}  // namespace qx
