#pragma once
// The default tip assignments: the file that holds only the assignment table ("dta", root
// "TarnwickProbes"), its start-up read and shutdown write, and the window that edits the
// assignments of one family at a time (frmDefaultTipTypes) and applies them to placed probes.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "app/probes/probe_library_state.h"
#include "app/base/file_helpers.h"
#include "platform/ui/combo_box.h"

namespace platform {
class TextWriter;
}

namespace qx {

// The file's lines: root, Version, the ProbePadAssignments section, end of root.
void gsWriteDefaultTipAssignments(platform::TextWriter& file, const ProbeLibraryTables& tables);
// Writes the library's assignment table through the safe writer (into the user's data folder for
// a path inside the install folder). On success the path becomes TipAssignmentFilePath and
// TipAssignmentsChanged is cleared; a failure is reported, the previous file stays and the
// changed flag is kept.
bool gsWriteDefaultTipAssignments(const std::string& path);
// Start-up, the one read of the file: "DefaultTipAssignments" (default the installed one), the
// user's copy of it when there is one, read when it exists and is not empty by the loader of
// settings and probes roots (gfLoadDefaultXMLFile); its cells override the probes file's.
// TipAssignmentFilePath is then its path, else empty (a file that fails to load is told).
void gsLoadDefaultTipAssignments();
// Shutdown: a changed table goes to TipAssignmentFilePath, or to "Probes/DefaultTipAssignments.dta"
// of the install folder (written under the user's data folder) when that file is missing or empty.
bool gsSaveChangedTipAssignments();
// The installed default tip assignment file.
std::string gfStandardTipAssignmentsFile();
// A default tip assignments file became the one in force (read at start, or opened or saved by
// the window): it is TipAssignmentFilePath, and the main window's list of current settings files
// shows it.
void SetTipAssignmentPanel(const std::string& file);

// Row 0 to 5 of the window: the pad types Test Pad 1, TH Leg 3, Via 2, SM Pin 5, Blind Via 7,
// Bead 8; 0 for another row.
int32_t GetPadTypeFromIndex(int32_t row);

// The window's logic: a working copy of the assignment table that OK, Yes at closing and Save
// put back.
class frmDefaultTipTypes {
 public:
  static constexpr int32_t kRows = 6;
  std::string Caption = "Probe Tip Assignments";
  platform::ComboBox cmbProbeSize;
  std::array<platform::ComboBox, kRows> cmbTip;
  // The text each row combo shows.
  std::array<std::string, kRows> tipText;
  CommonDialog CommonDialog1;

  void Load();
  void SetTipCombos();
  // The family combo's click: its list index + 1 becomes the current family.
  void cmbProbeSize_Click();
  // A tip chosen in a row's combo (its list index set).
  void cmbTip_Click(int32_t row);
  // OK and Cancel end the editing; the window closes itself.
  void cmdOK_Click();
  void cmdCancel_Click();
  // Closing by the title bar or the program: false keeps the window open (Cancel).
  bool QueryUnload();
  // 0 open, 1 save a tip assignment file.
  void mnuFile_Click(int32_t index);
  // 0 every probe tip, 1 unset tips, 2 selected tips (and unset ones). How many were updated.
  int32_t mnuEdit_Click(int32_t index);

  bool Changed() const { return changed_; }
  int32_t CurrentFamily() const { return family_; }
  const std::vector<std::vector<ProbePadAssignment>>& WorkingCopy() const { return working_; }

 private:
  void FillTipCombos();
  void SetCaptionFor(const std::string& path);
  std::vector<std::vector<ProbePadAssignment>> working_;
  int32_t family_ = 1;
  bool changed_ = false;
};

}  // namespace qx
