#pragma once
// The spring definitions editor (frmSpring) without its window: a working copy of the library's
// spring table, the springs of one family listed in a grid (column 0 "Name", column 1 "Force";
// table position 0 is never listed), adding and deleting springs, and OK, Cancel and the closing
// prompt. Adding and deleting count as edits for the closing prompt, like cell edits.
#include <cstdint>
#include <string>
#include <vector>

#include "app/probes/grid_rows.h"
#include "app/probes/probe_library_state.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/data_grid.h"

namespace qx {

class frmSpring : public platform::DataGridSource {
 public:
  std::string Caption = "Spring Definition";
  platform::ComboBox cmbProbes;
  // The window's grid, refreshed when the rows change; none headless.
  platform::DataGrid* DBGrid1 = nullptr;
  // What the last right-button press popped up ("Edit"), empty for nothing.
  std::string LastPopup;

  void Load();
  void ListSpringDefs();
  // Removes the spring at the working-table position (1 up); later springs move up one.
  void DeleteSpring(int32_t position);
  void cmbProbes_Click();
  // Row numbers are positions in the grid's rows, from 0.
  void RowColChange(int32_t row);
  // The cell's new text; a Force that is not a number is refused with a message (false).
  bool AfterColEdit(int32_t row, int32_t column, const std::string& text);
  // button 1 left, 2 right.
  void MouseDown(int32_t row, int32_t column, int32_t button);
  // 0 "Add Spring", 1 "Delete Spring".
  void mnuEdit_Click(int32_t index);
  // 0 OK, 1 Cancel.
  void Command1_Click(int32_t index);
  // The close box: false keeps the window open.
  bool QueryUnload();

  void UnboundReadData(platform::GridRowBuffer& buffer, const std::string& startBookmark,
                       bool readPriorRows) override;
  bool AllowRowResize() override { return false; }

  const std::vector<SpringDef>& Working() const { return working_; }
  const std::vector<int32_t>& Rows() const { return rows_; }
  int32_t CurrentSpring() const { return current_; }
  int32_t CurrentFamily() const { return family_; }
  bool Edited() const { return edited_; }

 private:
  void CommitSpringDefs();
  void Changed();
  std::vector<SpringDef> working_;
  std::vector<int32_t> rows_;
  int32_t family_ = 1;
  int32_t current_ = -1;
  bool edited_ = false;
};

}  // namespace qx
