#pragma once
// The bead definition window ("frmBeadDef", "Bead Definition Tables") without its widgets: the
// three definition grids ("Trace", "uVia", "uPad") of a bead design object, the description and
// the solder mask registration error, the built-in resets, the bead design files, and OK, Cancel
// and the close box. The window edits the design in place; the copy taken when it is handed the
// design lets Cancel undo the edits. A save that fails keeps the window open and says why.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/base/file_helpers.h"
#include "platform/ui/data_grid.h"

namespace qx {

class clsBeadEdit;

class frmBeadDef {
 public:
  static constexpr const char* kCaption = "Bead Definition Tables";
  frmBeadDef();
  ~frmBeadDef();

  // Keeps the design, copies its tables and refreshes.
  void SetBeadsEdit(clsBeadEdit& beadsEdit);
  clsBeadEdit* BeadsEdit() const { return edit_; }
  void RefreshDisplay();
  // "Solder Mask Registration Error: " and the error in the display units.
  std::string RegErrorCaption() const;
  const std::string& DescriptionText() const { return description_; }
  const std::string& RegErrorLabel() const { return regErrorLabel_; }

  // The grids: 0 trace (9 columns), 1 via (5), 2 pad (4).
  static std::vector<std::string> GridCaptions(int32_t grid);
  platform::DataGridSource& GridSource(int32_t grid);
  int32_t SelectedTab() const { return tab_; }
  void SelectTab(int32_t tab);

  // A cell asked to be edited (a double click): the bead type menu (trace column 2), the solder
  // mask width menu (column 6), nothing for columns 7 and 8, else the value typed in an input box
  // proposing the cell's text. True when something was stored.
  bool EditCell(int32_t grid, int32_t row, int32_t column);
  // The range check of a typed cell (message shown); false refuses it.
  bool BeforeColUpdate(int32_t grid, int32_t column, const std::string& text) const;
  // Stores the cell (BeadsDef_AfterColUpdate).
  void AfterColUpdate(int32_t grid, int32_t column, int32_t row, const std::string& text);
  // Bead type menu: 0 "Trace Defined", 1 "Mask Defined" (asks the width); row of the trace grid.
  void mnuBeadType_Click(int32_t item, int32_t row);
  // Solder mask width menu: 0 "Bead Width + 2 * SM Reg Err", 1 "Bead Width + SM Reg Err",
  // 2 "Fixed" (asks the width).
  void mnuSMWidth_Click(int32_t item, int32_t row);
  // Edit menu: asks the solder mask registration error (0.001 to 0.005 in).
  void mnuEditRegError_Click();
  // The description box lost the focus.
  void txtDescription_LostFocus(const std::string& text);

  // Toolbar: "Load", "Save", "Add", "Delete" (the selected bookmarks of the tab's grid), and the
  // Reset items "RBD2M", "RBD3M", "RBVD", "RBPD". Add gives the new row (-1 for other keys).
  int32_t tbBeads_ButtonClick(const std::string& key, const std::vector<std::string>& selected = {});
  void ResetMenu_Click(const std::string& key);
  // File menu: 0 open (asks about unsaved edits first), 1 save.
  void mnuFile_Click(int32_t index);

  // OK: saves changed tables to the remembered file; closes only when saved.
  void cmdOK_Click();
  // Cancel: with changes asks, Yes restores the tables and closes.
  void cmdCancel_Click();
  // Any close (the close box too): with changes asks Yes/No/Cancel; true when the window may close.
  bool QueryUnload();
  bool Closed() const { return closed_; }

  // 1 saved, 2 not saved (cancelled or the file could not be made), 0 failed while writing.
  int32_t SaveBeadDefFile(const std::string& path);
  // Open dialog and load; true when a design was read.
  bool OpenBeadDefFile();
  // The main window's design label (until the bead panel shows it).
  std::function<void(const std::string&)> showDesignCaption;
  CommonDialog& Dialog() { return dialog_; }

 private:
  class GridRows;
  bool OpenAfterAsking();
  void ShowDesignCaption();
  std::string CellText(int32_t grid, int32_t row, int32_t column) const;

  clsBeadEdit* edit_ = nullptr;
  std::vector<std::unique_ptr<GridRows>> grids_;
  CommonDialog dialog_;
  std::string description_;
  std::string regErrorLabel_;
  int32_t tab_ = 0;
  bool closed_ = false;
};

}  // namespace qx
