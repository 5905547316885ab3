#pragma once
// The panel editor (frmPanels, "Fixture Panels") without its widgets: the board instances of
// the current product as a list of rows (index, board, X and Y offset from the chosen origin,
// rotation) served to a grid on demand, rows planned by the layout commands (grid, lines, copies
// of selected rows), Load Panel through the add-board dialog in panel mode, Undo Load, Save
// Changes, moving, turning, numbering and deleting rows.
#include <cstdint>
#include <string>
#include <vector>

#include "app/views/add_board_dialog.h"
#include "platform/ui/data_grid.h"

namespace qx {

class frmPanels final : public platform::DataGridSource {
 public:
  static constexpr const char* kCaption = "Fixture Panels";
  static constexpr const char* kColumns[5] = {"Index", "Board", "X Offset", "Y Offset", "Rotation"};
  static constexpr const char* kGuide = "Getting Started With Panel Editor.rtf";
  static constexpr const char* kGridBoxes[4] = {"Rows", "Columns", "X Offset", "Y Offset"};
  // Edit > "Sort Indices": the scan orders of the codes 3 to 10, in that order.
  static constexpr const char* kSortOrders[8] = {
      "Left to Right, Top to Bottom", "Left to Right, Bottom to Top", "Right to Left, Top to Bottom",
      "Right to Left, Bottom to Top", "Top to Bottom, Left to Right", "Top to Bottom, Right to Left",
      "Bottom to Top, Left to Right", "Bottom to Top, Right to Left"};
  enum Origin : int32_t { FromPlateDatum = 0, FromSystemOrigin = 1, FromBoard1 = 2 };
  // The largest number of rows a grid or a set of lines may plan.
  static constexpr int32_t kMaxPlanned = 32767;

  // Window load: the list from the current product's boards, "From Board 1" chosen.
  frmPanels();
  ~frmPanels() override;
  frmPanels(const frmPanels&) = delete;
  frmPanels& operator=(const frmPanels&) = delete;

  void SetGrid(platform::DataGrid* grid);
  platform::DataGrid* Grid() const { return grid_; }
  // The grid refreshed at its place; the offset columns' captions with the display units.
  void RefreshDisplay();
  // The caption of a grid box's label: the offsets' with the display units.
  std::string GridBoxCaption(int32_t box) const;

  // ---- Range selection ----
  // The shift state of the last key pressed in the window or the grid (Shift 1, Ctrl 2, Alt 4);
  // 0 once a key is let go.
  int32_t ShiftState() const { return shiftState_; }
  void SetShiftState(int32_t state) { shiftState_ = state; }
  // The grid's selection changed: with Shift alone or Ctrl and Alt together, every row from the
  // smallest to the largest selected row.
  void GridSelectionChanged();

  // ---- Rows on demand (bookmark: the entry index as decimal text) ----
  void UnboundReadData(platform::GridRowBuffer& buffer, const std::string& startBookmark,
                       bool readPriorRows) override;
  bool AllowRowResize() override { return false; }
  // An edit of a cell of row `row`: false when refused (the cell keeps its value).
  bool EditCell(int32_t row, int32_t column, const std::string& text);

  const std::vector<PanelInstance>& Entries() const { return entries_; }
  // The five texts the grid shows for an entry.
  std::vector<std::string> RowTexts(int32_t row) const;

  // ---- Origin ----
  int32_t OriginOption() const { return origin_; }
  void SetOriginOption(int32_t option);
  bool PlateDatumEnabled() const { return plateDatumEnabled_; }
  void GetOrigin(float& x0, float& y0) const;

  // ---- Buttons and File menu ----
  bool LoadEnabled() const { return loadEnabled_; }
  bool SaveEnabled() const { return saveEnabled_; }
  const std::string& CancelCaption() const { return cancelCaption_; }
  void SetCmdOKEnables();
  // The button "Load Panel"; the File menu's entry also prepares the first row afterwards.
  void LoadPanel();
  void mnuFileLoadPanel();
  void UndoLoad();
  void SaveChanges();
  void Clear();
  void Reset();
  // The guide, owned by the asking window (owner; the editor itself when none is named).
  void ShowGettingStartedGuide(const void* owner = nullptr);

  // ---- Layout commands ----
  int32_t GridRows() const { return rows_; }
  int32_t GridColumns() const { return columns_; }
  float GridXOffset() const { return gridDX_; }
  float GridYOffset() const { return gridDY_; }
  // The grid boxes: rows and columns as whole numbers, the offsets typed in display units.
  void SetGridText(int32_t box, const std::string& text);
  std::string GridText(int32_t box) const;
  void CreateGrid();
  void AddLinesCommand();
  void AppendSelected();
  // 0 "Add X Offset", 1 "Add Y Offset", 3 "Set X", 4 "Set Y".
  void MoveSelected(int32_t item);
  void RotateSelected(int16_t angle);
  // Scan order codes 3 to 10.
  void SortIndices(int32_t code);
  void DeleteSelectedEntries();

  // The grid's selected rows (entry indexes), in selection order.
  std::vector<int32_t> SelectedRows() const;

 private:
  void ResetFromProduct();
  void ReadBoardsIntoList();
  void PrepareFirstEntry();
  void ReadBoard1Origin();
  void BuildGrid(int32_t rows, int32_t columns, float dX, float dY);
  void AddLines(int32_t count, float dX, float dY);
  void RefreshGrid();
  void RestoreSelection(const std::vector<int32_t>& rows);
  int16_t NewRotation() const;
  bool Busy() const;

  platform::DataGrid* grid_ = nullptr;
  std::vector<PanelInstance> entries_;
  int32_t origin_ = FromBoard1;
  bool plateDatumEnabled_ = false;
  float plateX_ = 0, plateY_ = 0;
  float board1X_ = 0, board1Y_ = 0;
  int16_t board1Rotation_ = 0;
  int32_t rows_ = 0, columns_ = 0;
  float gridDX_ = 0, gridDY_ = 0;
  float appendX_ = 0, appendY_ = 0;
  bool loadEnabled_ = false;
  bool saveEnabled_ = false;
  std::string cancelCaption_ = "&Cancel";
  int32_t shiftState_ = 0;
  bool widening_ = false;
};

}  // namespace qx
