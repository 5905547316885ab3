#pragma once
// The versions editor's logic (window frmVersions): the parts of one board against its
// versions, the change counts in the column captions, the rows handed to the versions grid on
// request, the key and pop-up commands on a version cell and the Edit menu's commands on a range
// of selected columns. Every change goes into the board at once and marks the project changed.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/combo_box.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/messages.h"

namespace qsb {
class CircuitBoard;
class Part;
}  // namespace qsb

namespace qx {

// True from the editor's load to its unload (the print window asks it).
bool& gbVersionsEditorOpen();

class VersionsEditor final : public platform::DataGridSource {
 public:
  // Column 0 lists the parts; column c (from 1) stands for version name c - 1 ("BASE" first).
  static constexpr int32_t kPartsColumn = 0, kBaseColumn = 1;

  VersionsEditor();
  ~VersionsEditor() override;
  VersionsEditor(const VersionsEditor&) = delete;
  VersionsEditor& operator=(const VersionsEditor&) = delete;

  // Binds the board: All Parts, the version columns, counts and rows rebuilt, the combo refilled.
  void SetCB(qsb::CircuitBoard* board);
  void SetVersionCombo();
  // Recounts and rebuilds the rows for the view mode in force.
  void RefreshVersions();

  qsb::CircuitBoard* Board() const { return board_; }
  const std::vector<std::string>& VersionNames() const { return names_; }
  bool ChangesOnly() const { return changesOnly_; }
  void SetChangesOnly(bool changesOnly);  // the option buttons "All Parts" / "Changes Only"
  int32_t RowCount() const { return static_cast<int32_t>(rows_.size()); }
  int32_t ColumnCount() const { return static_cast<int32_t>(names_.size()) + 1; }
  const std::string& ColumnCaption(int32_t column) const;
  std::string CellText(int32_t row, int32_t column) const;
  qsb::Part* RowPart(int32_t row) const;
  platform::ComboBox& Combo() { return combo_; }

  void UnboundReadData(platform::GridRowBuffer& buffer, const std::string& startBookmark,
                       bool readPriorRows) override;

  // A key typed in a cell: "n"/"N" not fitted, "p"/"P" fitted, another key pops up the Part menu;
  // column 0 does nothing. True when the board changed. `menuAt` is where the window places the
  // menu (under the current cell).
  bool KeyInCell(int32_t row, int32_t column, char key, std::optional<platform::ScreenPoint> menuAt = {});
  // The Part pop-up menu on the cell (a right click): True when its choice changed the board.
  bool PartMenu(int32_t row, int32_t column, std::optional<platform::ScreenPoint> menuAt = {});

  // Edit menu. The selected columns are first..last (first < 0: none selected).
  bool AddVersion();
  void ClearNonPopSelected(int32_t first, int32_t last);
  void ResetPartNumbersSelected(int32_t first, int32_t last);
  void DeleteSelected(int32_t first, int32_t last);
  void MergeToCurrent(int32_t first, int32_t last);
  // A user's choice in the current-version combo (entry 0: "BASE").
  void ChooseVersion(int32_t index);

  // The main window's version combos refreshed, and its views redrawn (both may be empty).
  std::function<void()> refreshAllVersionCombos;
  std::function<void()> redrawViews;
  // The rows and captions changed: the grid shows them again.
  std::function<void()> redisplay;
  // A version chosen in the combo: the assembly tab colours the board again when it is drawn.
  std::function<void()> versionChosen;
  // Bound to a board: the assembly tab lists that board's part numbers.
  std::function<void()> boardBound;

 private:
  void SetVersionColumns();
  void BuildVersionRows(bool changesOnly);
  void Rebuild();
  bool SelectionMissing(int32_t first) const;
  std::vector<std::string> SelectedVersions(int32_t first, int32_t last) const;
  bool SetNonPop(int32_t row, int32_t column, bool notFitted);

  qsb::CircuitBoard* board_ = nullptr;
  std::vector<std::string> names_;
  std::vector<std::string> captions_;
  std::vector<int32_t> rows_;  // positions (from 1) in the board's parts
  bool changesOnly_ = false;
  platform::ComboBox combo_;
};

}  // namespace qx
