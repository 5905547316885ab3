#pragma once
// The layer thickness window ("frmLayerThickness", "Layer Thickness") without its widgets: the
// thicknesses of a board's outer layers and the cut-down areas of its paste stencils, served to
// three grids (0 the outer layers, 1 the top cut-downs, 2 the bottom cut-downs) and edited in
// display units while stored in inches. It works on the board's layers directly.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/data_grid.h"

namespace qsb {
class CircuitBoard;
class Layer;
}  // namespace qsb

namespace qx {

// The bead toolbars' nudge values in inches: the location step moves cut-down areas and
// keep-outs, the size step grows and shrinks them. The main window reads them from
// "BeadKeepoutLocNudge" and "BeadSizeSizeNudge" at its load (PlatesPage::GetNudgeSettings) and
// saves them through PlatesPage::SaveNudgeSettings, which stores them here.
struct BeadNudgeValues {
  float location = 0.01f, size = 0.01f;
};
BeadNudgeValues& gBeadNudgeValues();
void gsSaveBeadNudgeSettings();

// The outer layer of row 0 to 5 of the layer thickness window on a board (as
// frmLayerThickness::GetSelectedMaskLayer); null without a board, for another row or when the
// board has no such layer.
std::shared_ptr<qsb::Layer> gfGetOuterThicknessLayer(qsb::CircuitBoard* board, int32_t row);
// The row's caption and its thickness in the display units rounded to 4 decimals ("0" without a
// layer), as the window's outer layer grid shows them.
std::string gfGetOuterThicknessCaption(qsb::CircuitBoard* board, int32_t row);
std::string gfGetOuterThicknessText(qsb::CircuitBoard* board, int32_t row);
// A thickness typed in the display units (the locale's decimal separator or ".", as the range
// check reads it) in inches; 0 for a text that is no number.
float gfTypedThicknessInches(const std::string& text);

class frmLayerThickness {
 public:
  static constexpr const char* kCaption = "Layer Thickness";
  frmLayerThickness();
  ~frmLayerThickness();
  frmLayerThickness(const frmLayerThickness&) = delete;
  frmLayerThickness& operator=(const frmLayerThickness&) = delete;

  void SetCB(std::shared_ptr<qsb::CircuitBoard> board);
  qsb::CircuitBoard* CB() const { return cb_.get(); }
  // The column captions of a grid, the thickness column in the display unit.
  static std::vector<std::string> GridCaptions(int32_t grid);
  platform::DataGridSource& GridSource(int32_t grid);
  // Row 0 top solder mask, 1 top paste stencil, 2 bottom solder mask, 3 bottom paste stencil,
  // 4 top trace, 5 bottom trace, found on the board by stack order and type; null otherwise.
  std::shared_ptr<qsb::Layer> GetSelectedMaskLayer(int32_t index) const;
  // A side's (1 top, 2 bottom) paste stencil of the board.
  std::shared_ptr<qsb::Layer> PasteLayer(int32_t side) const;
  int32_t RowCount(int32_t grid) const;
  std::string CellText(int32_t grid, int32_t row, int32_t column) const;

  // A double click: only the thickness column edits, through an input box proposing the cell's
  // text. True when a value was stored.
  bool EditCell(int32_t grid, int32_t row, int32_t column);
  // The range check of a typed thickness (message shown): 0.00005 to 0.1 in for a layer, 0.0001
  // to 0.1 in for a cut-down area; other columns are refused.
  bool BeforeColUpdate(int32_t grid, int32_t column, const std::string& text) const;
  // Stores the value in inches (a cut-down's tag as text), marks the project changed.
  void AfterColUpdate(int32_t grid, int32_t row, const std::string& text);

  // "DTCD" / "DBCD": every cut-down area of the side's paste stencil, after a Yes to
  // "About to delete " n " cutdowns. Continue?"; the number deleted.
  int32_t DeleteCutDownsOnSide(int32_t side);
  // "DeleteCutDowns" / "DSCD": the selected cut-down areas of both sides after the question; the
  // number deleted.
  int32_t DeleteSelectedCutDowns();
  // Toolbar menu items by key; false for a key this window does not know.
  bool MenuClick(const std::string& key);
  // Toolbar buttons by key ("DrawRectCutDown", "DrawPolygonCutDown", "DeleteCutDowns",
  // "NudgeDir", "NudgeSize"); the nudge buttons repeat the last choice of their menus.
  bool ButtonClick(const std::string& key);
  // The paste stencil of the main view's side becomes the layer that receives drawn cut-downs
  // and the main view enters the drawing mode (63 rectangle, 67 polygon); false without a
  // board or such a layer.
  bool StartCutDownDrawing(int32_t cursorMode);
  // "ACDMK12": a rectangular cut-down from Mark 1 to Mark 2 of the main view, selected alone.
  bool AddCutDownFromMarkers();
  // "AddLine" / "AddToMark1": a line added to the polygon being drawn in the main view, from its
  // last vertex or to Mark 1; false when no polygon is being drawn.
  bool AddLineToDrawnPolygon(bool toMark1);
  // "SLNV" / "SSNV": asks for the location or size nudge value (0.0001 to 0.5 in); the main
  // window saves it and its bead toolbars show it.
  bool SetNudgeValue(bool location);
  // A new current row of a cut-down grid (1 top, 2 bottom) that has the focus: the area is
  // selected alone (added to the selection while a modifier key is held) and the main view
  // turns to the grid's side, centred on it.
  void CutDownRowChanged(int32_t grid, int32_t row, bool modifierHeld);
  // The rows (from 0) of the grid (1 or 2) whose areas are selected (their first vertex).
  std::vector<int32_t> SelectedCutDownRows(int32_t grid) const;
  // The side (1 top, 2 bottom) the main view shows.
  static int32_t MainViewSide();
  // Run after cut-down areas were deleted, set by the main window: its bead panel, when shown,
  // lists the installed beads again (their stencil thickness came from the areas).
  std::function<void()> cutDownsDeleted;
  // The image (last choice) of the "NudgeDir" and "NudgeSize" buttons.
  const std::string& NudgeDirKey() const { return nudgeDir_; }
  const std::string& NudgeSizeKey() const { return nudgeSize_; }

 private:
  class Source;
  std::shared_ptr<qsb::CircuitBoard> cb_;
  std::vector<std::unique_ptr<Source>> sources_;
  std::string nudgeDir_ = "NudgeLeft", nudgeSize_ = "ExpandWidth";
};

}  // namespace qx
