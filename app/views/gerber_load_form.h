#pragma once
// The "Gerber Load" window without its widgets: a list of rows, one per Gerber file to load or per
// layer of the bound board, loaded into new or existing layers of the board through each layer's
// own reader; in mask mode the four paste and solder mask rows. File > Save writes a layer back.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/base/file_helpers.h"

namespace qsb {
class CircuitBoard;
class Layer;
}  // namespace qsb

namespace qx {

struct GerberRow {
  std::string Path;
  std::string Name;
  std::string Key;
  int32_t LayerType = 0;
  std::string Surface;
  std::string Format;
  int32_t Units = 0;
  int32_t Packing = 0;
  int32_t Side = 0;
};

class frmGerber {
 public:
  frmGerber() { Load(); }
  // The window's load step: one empty row, current row and column 0, "Auto Convert Macros" ticked.
  void Load();
  // Releases the scratch board and makes the bound board the main view's board again.
  void Unload();

  void SetView(bool maskMode);
  void SetCB(std::shared_ptr<qsb::CircuitBoard> board);
  void psClearLayers();
  // "&Add Layer" item 0 .. 9 and "Add All Outer Layers".
  void AddLayerMenu(int32_t index);
  void AddAllOuterLayers();
  // The inner conductor row a double click on the last row's path appends after a file was chosen.
  void AddInnerConductorRow() {
    if (loading_) return;
    psAddLayerRow(0, 5);
    Refresh();
  }
  // The column menus on the current row (index within each menu); nothing while locked.
  void SideMenu(int32_t index);
  void LayerTypeMenu(int32_t index);
  void UnitsMenu(int32_t index);
  void PackingMenu(int32_t index);
  // Chooses a file for the current row through the open prompt; the path or "".
  std::string pfBrowseGerberFile();
  // A committed cell edit: columns 0 (path), 1 (name) and 4 (format, two digits) are stored.
  void CellEdited(int32_t column, const std::string& text);
  // Loads the given row, or every row for -1.
  void psLoadLayers(int32_t row);
  void psSaveLayerAsGerber();
  // The Move menu (0 from Mark 1 to Mark 2, 2 and 3 turns, 5 and 6 mirrors) on the selected rows,
  // or the current row when none is selected; rows without a layer are passed over.
  void MoveMenu(int32_t index);
  std::vector<int32_t> selectedRows;

  // The text a grid cell shows (sets an unset side to top, as the grid does).
  std::string CellText(int32_t row, int32_t column);
  static const char* const kColumnCaptions[7];

  std::vector<GerberRow> rows;
  int32_t currentRow = 0;
  int32_t currentColumn = 0;
  bool autoConvertMacros = true;
  bool maskMode = false;
  bool surfaceLocked = false, typeLocked = false;
  std::vector<int32_t> loadedRows;  // the rows the last load run loaded, for the grid's selection
  std::string shownText;            // the text of the file last chosen
  int32_t progress = 0;
  // Called after the rows changed (the grid refreshes).
  std::function<void()> refresh;
  // The progress of one file's load (0 .. 100; -1 hides the bar), and between files of a run
  // whether the user asked to stop (a close asked during the run).
  std::function<void(int32_t)> progressShown;
  std::function<bool()> stopRequested;

  qsb::CircuitBoard* Board() const { return board_.get(); }
  // True while a load run reads its files. The progress display lets events through, so during a
  // run the window stays open and every command that changes the rows, the board or the bound
  // layers (Clear, Add Layer, Open, the column menus, typed cells, Move, Save, another load,
  // SetView and SetCB) does nothing.
  bool Loading() const { return loading_; }
  qsb::Layer* LastLayer() const { return fovLayer_.get(); }

 private:
  void psAddLayerRow(int32_t layerType, int32_t side);
  std::shared_ptr<qsb::Layer> pfPrepareLayer(GerberRow& row, bool& cancelled);
  std::shared_ptr<qsb::Layer> PrepareLayer(GerberRow& row, bool& cancelled);
  std::shared_ptr<qsb::Layer> pfGetRowLayer(const GerberRow& row) const;
  void psLayersChanged(const std::vector<int32_t>& rowIndexes);
  bool RowInRange() const { return currentRow >= 0 && currentRow < static_cast<int32_t>(rows.size()); }
  void Refresh() {
    if (refresh) refresh();
  }

  std::shared_ptr<qsb::CircuitBoard> board_;
  std::shared_ptr<qsb::CircuitBoard> scratch_;
  std::shared_ptr<qsb::Layer> scratchLayer_;
  std::shared_ptr<qsb::Layer> fovLayer_;
  CommonDialog dialog_;
  bool loading_ = false;
};

// The process-wide window.
frmGerber& gfrmGerber();

}  // namespace qx
