#pragma once
// The grids of the step panels: the layer and drill grids of the prompt step, the print field
// grid and the field mapping grid. None holds data: each asks the current step's option object
// for rows on demand (by bookmark, the row's number from 0 as decimal text) and hands edited and
// deleted rows back. A press on a cell remembers the pick cell and opens a pick list below it.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/data_grid.h"

namespace ventrix {

// One of "dbgLayers", "dbgDrill", "dbgPrintReport", "dbgSaveToDB".
class StepGridSource final : public platform::DataGridSource {
 public:
  explicit StepGridSource(std::string grid) : grid_(std::move(grid)) {}
  const std::string& Grid() const { return grid_; }
  // Rows of the grid now: 0 when the current option object is not the grid's.
  int32_t RowCount() const;
  int32_t ColumnCount() const;
  // The captions of the ColumnCount columns: those the step put into the grid's `Items` when it
  // was shown, blank beyond them.
  std::vector<std::string> ColumnCaptions() const;
  // Reads up to the buffer's rows after (or before) the named row; with no row named, from the
  // first row forwards or from the last row backwards.
  void UnboundReadData(platform::GridRowBuffer& buffer, const std::string& startBookmark,
                       bool readPriorRows) override;
  bool AllowRowResize() override;
  // A committed row of a prompt grid: each changed cell (columns 0 to 4) goes to its option.
  void UnboundWriteData(const std::string& bookmark, const std::vector<std::optional<std::string>>& cells);
  // Whether the user may type into a column: columns 0 to 4 of the two prompt grids; the print
  // and mapping grids keep no typed cell.
  bool CellEditable(int32_t column) const;
  // One typed cell of grid row `row` (the row's number from 0), committed with the row's other
  // typed cells that the step has not taken yet: in the empty last row a stack or a name typed
  // before the path is stored once the path arrives. False when the grid keeps no typed cell there.
  bool WriteCell(int32_t row, int32_t column, const std::string& text);
  // The current row is now `row`: typed cells of another row that the step has not taken are
  // dropped, as those of a committed row are.
  void RowCurrent(int32_t row);

 private:
  std::string grid_;
  int32_t pendingRow_ = -1;
  std::vector<std::optional<std::string>> pending_;
  void DropPending();
};

// The source of a grid by its name; null for another name.
StepGridSource* GridSource(const std::string& grid);

// Where the pressed cell lies, in the panel's twips.
struct GridCellGeometry {
  int32_t gridLeft = 0, gridTop = 0, columnLeft = 0, rowTop = 0, rowHeight = 0;
};

// The lines of the pick list over a prompt grid's column (none for a column without a list).
std::vector<std::string> gfPickListLines(const std::string& grid, int32_t column);
// A mouse press on a grid at `column` (-1 left of the first) and `visibleRow` (counted from the
// first row in view, negative outside the rows).
void gsGridMouseDown(const std::string& grid, int32_t column, int32_t visibleRow, int32_t firstRowInView,
                     const GridCellGeometry& cell);
// A double-click in a prompt grid: a file for the pick row.
void gsGridDblClick(const std::string& grid);
// The current cell of a prompt grid changed: a path cell of an existing file becomes the source.
void gsGridCurrentCellChanged(const std::string& grid, const std::string& column0Text);
// The grid deletes the selected rows (each row's own entry, once, whatever the order).
void gsGridDeleteRows(const std::string& grid, const std::vector<std::string>& bookmarks);
// A key in a grid: "Delete" in the drill grid deletes the pick row when no row is selected (with
// rows selected the grid's own deletion removes them); "Esc" closes the list over the layer grid.
void gsGridKeyDown(const std::string& grid, const std::string& key, bool rowsSelected);
// The grid reads its rows again; the window's grid refreshes when the host hears of it.
void gsRefreshGrid(const std::string& grid);
int32_t gfGridRefreshCount(const std::string& grid);

}  // namespace ventrix
