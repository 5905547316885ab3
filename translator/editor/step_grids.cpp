/*
 * Serves the step panels' grids from whichever step object is current and turns grid events into
 * edits of that object. Reads run from RowCount through UnboundReadData to Cell, which picks a
 * getter by grid name and column. Edits run through WriteCell, which gathers a row's typed cells,
 * to UnboundWriteData and the prompt step's setters. A mouse press stores the pick cell in the
 * shared engine state, and the later double-click, cell-change and key handlers read it from
 * there.
 */
#include "translator/editor/step_grids.h"

#include <algorithm>
#include <functional>
#include <map>

#include "platform/core/conversions.h"
#include "translator/editor/editor_lists.h"
#include "translator/editor/window_life.h"
#include "translator/files/source_file.h"
#include "translator/jobs/cls_job.h"
#include "translator/jobs/engine_state.h"
#include "translator/steps/print_report_step.h"
#include "translator/steps/prompt_step.h"
#include "translator/steps/save_step.h"

namespace ventrix {
namespace {

// Null without a current job. The callers' dynamic_cast turns null into null, so "no job" and "a
// step of another kind" end in the same test.
StepKind* CurrentClass() {
  VentrixState& st = State();
  return st.gCurrentJob ? st.gCurrentJob->CurrentClass : nullptr;
}

// Null for the print and mapping grids even while a prompt step is current, so one test stops the
// write, delete and double-click paths for them.
clsPrompt* PromptOf(const std::string& grid) {
  if (grid != "dbgLayers" && grid != "dbgDrill") return nullptr;
  return dynamic_cast<clsPrompt*>(CurrentClass());
}

// The text of cell (entry from 1, column) of a grid.
std::string Cell(const std::string& grid, int32_t row0, int32_t column) {
  StepKind* kind = CurrentClass();
  // Layer, drill and mapping entries count from 1, so grid row 0 is entry 1. Print fields count
  // from 0 and take row0 unchanged.
  const int32_t e = row0 + 1;
  if (grid == "dbgLayers") {
    // The casts in this function go untested: Cell is reached only for rows below RowCount, which
    // is 0 when the current step is not of the grid's kind.
    auto* p = dynamic_cast<clsPrompt*>(kind);
    switch (column) {
      case 0: return p->LayerPath(e);
      case 1: return p->LayerTitle(e);
      case 2: return p->LayerSort(e);
      case 3: return p->LayerArrayType(e);
      default: return p->LayerPolarity(e);
    }
  }
  if (grid == "dbgDrill") {
    auto* p = dynamic_cast<clsPrompt*>(kind);
    switch (column) {
      case 0: return p->DrillPath(e);
      case 1: return p->DrillName(e);
      case 2: return p->DrillFromLayer(e);
      case 3: return p->DrillToLayer(e);
      default: return p->DrillPlated(e);
    }
  }
  if (grid == "dbgPrintReport")
    return column == 0 ? dynamic_cast<clsPrintReport*>(kind)->PrintField(row0) : std::string();
  auto* s = dynamic_cast<clsSaveToDB*>(kind);
  return column == 0 ? s->TemplateField(e) : s->DBField(e);
}

// One counter per grid name, made on first use and kept for the life of the program.
std::map<std::string, int32_t>& RefreshCounts() {
  static std::map<std::string, int32_t> counts;
  return counts;
}

}  // namespace

int32_t StepGridSource::RowCount() const {
  StepKind* kind = CurrentClass();
  if (grid_ == "dbgLayers" || grid_ == "dbgDrill") {
    auto* p = dynamic_cast<clsPrompt*>(kind);
    // The layer grid empties once the jobs have ended; the drill grid keeps its rows as long as
    // the prompt step is current.
    if (!p || (grid_ == "dbgLayers" && State().gJobsEnded)) return 0;
    // The extra row is the empty one where a new entry is typed: 3 layers give 4 rows, 0 to 3, and
    // row 3 stands for entry 4.
    return (grid_ == "dbgLayers" ? p->LayersCount() : p->DrillFileCount()) + 1;
  }
  // A fixed number of rows, however many print fields are filled.
  if (grid_ == "dbgPrintReport") return dynamic_cast<clsPrintReport*>(kind) ? 20 : 0;
  if (grid_ == "dbgSaveToDB") {
    auto* s = dynamic_cast<clsSaveToDB*>(kind);
    return s ? s->FieldsCount() + 1 : 0;
  }
  return 0;
}

int32_t StepGridSource::ColumnCount() const {
  if (grid_ == "dbgPrintReport" || grid_ == "dbgSaveToDB") return 2;
  return 5;
}

std::vector<std::string> StepGridSource::ColumnCaptions() const {
  std::vector<std::string> captions(static_cast<size_t>(ColumnCount()));
  // Find rather than the index operator, because asking for captions must not add a control to the
  // model.
  if (const WindowControl* c = State().window.Find(grid_))
    for (size_t i = 0; i < captions.size() && i < c->Items.size(); ++i) captions[i] = c->Items[i];
  return captions;
}

void StepGridSource::UnboundReadData(platform::GridRowBuffer& buffer, const std::string& startBookmark,
                                     bool readPriorRows) {
  const int32_t total = RowCount();
  int32_t filled = 0;
  try {
    const int32_t step = readPriorRows ? -1 : 1;
    int32_t k = 0;
    int32_t named = 0;
    // The named row itself is not read again: "4" starts at row 5 forwards and at row 3 backwards.
    // Text that is not a number counts as no row named.
    if (!startBookmark.empty() && platform::TryParseInt32(startBookmark, named)) {
      k = named + step;
    } else {
      // Without a row named: forwards from the first row, backwards from the last.
      k = readPriorRows ? total - 1 : 0;
    }
    // The print grid has two columns, but only the first is delivered.
    const int32_t columns = std::min(buffer.ColumnCount(), grid_ == "dbgPrintReport" ? 1 : ColumnCount());
    // The buffer index rises in both directions, so a backward read puts the row nearest the
    // bookmark first. With no rows, k starts at 0 or -1 and the loop never runs.
    for (int32_t i = 0; i < buffer.RowsWanted() && k >= 0 && k < total; ++i, k += step) {
      for (int32_t c = 0; c < columns; ++c)
        buffer.SetValue(i, c, platform::GridCell::Text(Cell(grid_, k, c)));
      buffer.SetBookmark(i, std::to_string(k));
      // Raised only after the row's cells and bookmark are set, so a row whose reading throws
      // midway is not counted.
      filled = i + 1;
    }
  } catch (...) {
    // A failure ends the reading: the grid shows the rows delivered.
  }
  buffer.SetRowsFilled(filled);
}

bool StepGridSource::AllowRowResize() { return grid_ == "dbgPrintReport" || grid_ == "dbgSaveToDB"; }

void StepGridSource::UnboundWriteData(const std::string& bookmark,
                                      const std::vector<std::optional<std::string>>& cells) {
  clsPrompt* p = PromptOf(grid_);
  int32_t w = 0;
  if (!p || !platform::TryParseInt32(bookmark, w) || w < 0) return;
  const int32_t e = w + 1;
  using Setter = void (clsPrompt::*)(int32_t, const std::string&);
  // Indexed by column, so the order has to match the getters in Cell; otherwise an edit lands in
  // another option than the one shown.
  static const Setter layer[] = {&clsPrompt::SetLayerPath, &clsPrompt::SetLayerTitle,
                                 &clsPrompt::SetLayerSort, &clsPrompt::SetLayerArrayType,
                                 &clsPrompt::SetLayerPolarity};
  static const Setter drill[] = {&clsPrompt::SetDrillPath, &clsPrompt::SetDrillName,
                                 &clsPrompt::SetDrillFromLayer, &clsPrompt::SetDrillToLayer,
                                 &clsPrompt::SetDrillPlated};
  const Setter* setters = grid_ == "dbgLayers" ? layer : drill;
  // Cells without a value are skipped, while an empty string is a value and is passed on. Column 0
  // goes first, so a new row's path reaches the step before its other cells.
  for (size_t c = 0; c < 5 && c < cells.size(); ++c)
    if (cells[c]) (p->*setters[c])(e, *cells[c]);
}

bool StepGridSource::CellEditable(int32_t column) const {
  return (grid_ == "dbgLayers" || grid_ == "dbgDrill") && column >= 0 && column < 5;
}

// With 2 layers, row 2 is the empty last row. A title typed there is sent but, without a path,
// leaves RowCount at 3, so it stays pending. The path typed next goes out together with the title;
// RowCount becomes 4, 2 < 3 holds, and the pending cells are dropped. The result is true also
// while a cell still waits.
bool StepGridSource::WriteCell(int32_t row, int32_t column, const std::string& text) {
  if (!CellEditable(column) || row < 0 || !PromptOf(grid_)) return false;
  // Has to come before pendingRow_ is set, or cells typed in another row would be written into
  // this one.
  RowCurrent(row);
  pendingRow_ = row;
  pending_.resize(5);
  pending_[static_cast<size_t>(column)] = text;
  UnboundWriteData(std::to_string(row), pending_);
  // Once the row is an entry of the list its cells are the step's; before that (the empty last
  // row without its path) they wait for the path.
  if (row < RowCount() - 1) DropPending();
  return true;
}

void StepGridSource::RowCurrent(int32_t row) {
  if (row != pendingRow_) DropPending();
}

void StepGridSource::DropPending() {
  // No grid row matches -1, since WriteCell refuses negative rows.
  pendingRow_ = -1;
  pending_.assign(5, std::nullopt);
}

StepGridSource* GridSource(const std::string& grid) {
  // One lasting object per grid, so pending cells survive between calls; the caller does not own
  // the pointer.
  static StepGridSource layers("dbgLayers"), drill("dbgDrill"), print("dbgPrintReport"), save("dbgSaveToDB");
  if (grid == "dbgLayers") return &layers;
  if (grid == "dbgDrill") return &drill;
  if (grid == "dbgPrintReport") return &print;
  if (grid == "dbgSaveToDB") return &save;
  return nullptr;
}

std::vector<std::string> gfPickListLines(const std::string& grid, int32_t column) {
  std::vector<std::string> lines;
  auto layersFrom = [&] {
    lines = {"Top", "Bottom"};
    for (int i = 1; i <= 32; ++i) lines.push_back("Mid" + std::to_string(i));
  };
  if (grid == "dbgDrill") {
    if (column == 1) {
      lines = {"Main"};
      for (int i = 1; i <= 9; ++i) lines.push_back("IVia" + std::to_string(i));
    } else if (column == 2 || column == 3) {
      layersFrom();
    } else if (column == 4) {
      lines = {"Plated", "Un-Plated"};
    }
  } else if (grid == "dbgLayers") {
    if (column == 2) layersFrom();
    if (column == 3)
      lines = {"Trace",       "Power",         "Ground",      "Silk Screen", "Paste Mask",
               "Solder Mask", "Board Outline", "Fabrication", "Other"};
    if (column == 4) lines = {"Pos", "Neg"};
  }
  return lines;
}

void gsGridMouseDown(const std::string& grid, int32_t column, int32_t visibleRow, int32_t firstRowInView,
                     const GridCellGeometry& cell) {
  VentrixState& st = State();
  WindowModel& w = st.window;
  // The row is counted from the top of the grid, not of the view: with row 10 first in view, a
  // press on visible row 2 stores 12.
  st.gGridCellRow = firstRowInView + visibleRow;
  st.gGridCellCol = column;
  const std::string listName = grid == "dbgPrintReport" ? "lstPrintReport"
                               : grid == "dbgSaveToDB"  ? "lstSaveToDB"
                                                        : "lstPrompt";
  WindowControl& list = w[listName];
  if (visibleRow < 0) {
    list.Visible = false;
    gsWindowModelChanged();
    return;
  }
  // The pressed row of a prompt grid is its current row, also after the grid reads its rows again.
  if (grid == "dbgLayers" || grid == "dbgDrill") w[grid].Value = st.gGridCellRow;
  if (column >= 0) {
    // The list's top left corner meets the cell's bottom left corner: a grid top of 1000, row top
    // of 480 and row height of 240 put it at 1720.
    list.Left = static_cast<float>(cell.gridLeft + cell.columnLeft);
    list.Top = static_cast<float>(cell.gridTop + cell.rowTop + cell.rowHeight);
  }
  if (grid == "dbgLayers" || grid == "dbgDrill") {
    // These ranges have to agree with the columns for which gfPickListLines returns lines, or an
    // empty list would open.
    const bool withList = grid == "dbgLayers" ? column >= 2 && column <= 4 : column >= 1 && column <= 4;
    if (withList) list.Items = gfPickListLines(grid, column);
    list.Visible = withList;
    // The drill grid's list keeps the focus it is given; the layer grid takes it back.
    if (grid == "dbgLayers")
      w.focus = grid;
    else if (withList)
      w.focus = listName;
  } else if (grid == "dbgPrintReport") {
    list.Visible = true;
  } else if (grid == "dbgSaveToDB") {
    list.Visible = column == 1;
  }
  gsWindowModelChanged();
}

void gsGridDblClick(const std::string& grid) {
  VentrixState& st = State();
  clsPrompt* p = PromptOf(grid);
  if (!p) return;
  if (grid == "dbgLayers") {
    // Only the layer grid tests the pick column; a drill double-click acts from whichever column
    // was pressed.
    if (st.gGridCellCol != 0) return;
    const std::string path = p->PromptForFile();
    if (path.empty()) return;
    p->LayerDoubleClick(path);
    gsRefreshGrid(grid);
  } else {
    p->DrillDoubleClick();
    gsRefreshGrid(grid);
  }
}

void gsGridCurrentCellChanged(const std::string& grid, const std::string& column0Text) {
  VentrixState& st = State();
  if (!PromptOf(grid) || st.gGridCellCol != 0 || column0Text.empty()) return;
  std::string title = gfFileTitle(column0Text);
  // The list is loaded only if the file was accepted, and the view switches only if both succeed.
  if (gfSetSourceFile(column0Text, title) && gfLoadSourceFileList(st.gSourceFile, 500))
    gsShowSourceListMode(0);
  gsWindowModelChanged();
}

void gsGridDeleteRows(const std::string& grid, const std::vector<std::string>& bookmarks) {
  clsPrompt* p = PromptOf(grid);
  if (!p) return;
  std::vector<int32_t> rows;
  for (const std::string& b : bookmarks) {
    int32_t r = 0;
    if (platform::TryParseInt32(b, r) && r >= 0) rows.push_back(r);
  }
  // Each row once, the last first, so the earlier rows keep their numbers.
  std::sort(rows.begin(), rows.end(), std::greater<>());
  // std::unique removes only neighbouring duplicates, so it relies on the sort: "1", "3", "1"
  // becomes 3, 1.
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  for (int32_t r : rows) {
    if (grid == "dbgLayers") {
      p->DeleteLayerPath(r);
    } else {
      p->DeleteDrillPath(r);
    }
  }
  gsRefreshGrid(grid);
}

void gsGridKeyDown(const std::string& grid, const std::string& key, bool rowsSelected) {
  VentrixState& st = State();
  if (grid == "dbgLayers" && key == "Esc") {
    if (st.window["lstPrompt"].Visible) st.window["lstPrompt"].Visible = false;
    gsWindowModelChanged();
  } else if (grid == "dbgDrill" && key == "Delete" && !rowsSelected) {
    // Uses the row of the last press and the same deletion path as selected rows, refresh
    // included.
    gsGridDeleteRows(grid, {std::to_string(st.gGridCellRow)});
  }
}

void gsRefreshGrid(const std::string& grid) {
  // Counted before the host is told, so a host that compares counts during the notice already sees
  // the new one.
  ++RefreshCounts()[grid];
  gsWindowModelChanged();
}

int32_t gfGridRefreshCount(const std::string& grid) {
  // A lookup that adds no entry for a grid never refreshed.
  auto it = RefreshCounts().find(grid);
  return it == RefreshCounts().end() ? 0 : it->second;
}

}  // namespace ventrix
