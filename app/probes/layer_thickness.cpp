/*
 * Shows and edits the thickness of a board's outer layers (grid 0) and of the cutdown areas on its
 * top and bottom paste layers (grids 1 and 2). Cell texts are worked out from the board at each
 * read, so the grid sources keep no values of their own. An edit passes BeforeColUpdate for the
 * range check and then AfterColUpdate, which stores it in inches. ButtonClick and MenuClick turn
 * keys into drawing, deleting and nudging of cutdowns. SetCB has to supply the board first;
 * without one the grids have no rows.
 */
#include "app/probes/layer_thickness.h"

#include <cmath>

#include "app/base/eng_values.h"
#include "app/base/input_prompts.h"
#include "app/base/layer_regions.h"
#include "app/base/main_window_services.h"
#include "app/base/model_lookups.h"
#include "app/base/program_settings.h"
#include "app/base/program_state.h"
#include "app/base/session.h"
#include "app/base/units.h"
#include "app/model/bead_edit.h"
#include "boardlib/layers/layer.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/shapes/gcpolygon.h"
#include "boardlib/views/quorvex.h"
#include "platform/core/conversions.h"
#include "platform/core/text_compare.h"
#include "platform/ui/messages.h"

namespace qx {
namespace {

constexpr int32_t kThicknessSolderMask = 5, kThicknessPaste = 6, kThicknessTrace = 0;
constexpr const char* kThicknessRegionText = "Cutdown";
constexpr int32_t kCrossPointer = 2;

std::string ThicknessCellText(float inches) {
  return platform::FormatSingle(gfConvInchesToDisplayUnits(inches, 4));
}

}  // namespace

float gfTypedThicknessInches(const std::string& text) { return gfConvDisplayUnitsToInches(gfConvToSng(text), 0); }

// One instance, made at the first call and returned by reference, so a change made by one caller
// is seen by the others and by gsSaveBeadNudgeSettings.
BeadNudgeValues& gBeadNudgeValues() {
  static BeadNudgeValues values;
  return values;
}

void gsSaveBeadNudgeSettings() {
  SaveTarnwickSetting("BeadKeepoutLocNudge", platform::FormatSingle(gBeadNudgeValues().location));
  SaveTarnwickSetting("BeadSizeSizeNudge", platform::FormatSingle(gBeadNudgeValues().size));
}

// A grid's rows served from the window's cells, bookmarked by row number.
class frmLayerThickness::Source final : public platform::DataGridSource {
 public:
  // The source keeps a reference to its window, which owns it through sources_, and must not be
  // used after the window is gone.
  Source(frmLayerThickness& owner, int32_t grid) : owner_(owner), grid_(grid) {}
  void UnboundReadData(platform::GridRowBuffer& buffer, const std::string& start, bool prior) override {
    // Set first, so that the early return for a bookmark that is not a number leaves an empty
    // answer.
    buffer.SetRowsFilled(0);
    const int32_t rows = owner_.RowCount(grid_);
    int32_t row = prior ? rows - 1 : 0;
    if (!start.empty()) {
      int32_t mark = 0;
      if (!platform::TryParseInt32(start, mark)) return;
      // The bookmarked row is not served again: from "4" reading goes on at row 5, or at row 3
      // when going backwards.
      row = prior ? mark - 1 : mark + 1;
    }
    int32_t filled = 0;
    for (; filled < buffer.RowsWanted() && row >= 0 && row < rows; ++filled, row += prior ? -1 : 1) {
      for (int32_t c = 0; c < buffer.ColumnCount(); ++c)
        buffer.SetValue(filled, c, platform::GridCell::Text(owner_.CellText(grid_, row, c)));
      buffer.SetBookmark(filled, std::to_string(row));
    }
    buffer.SetRowsFilled(filled);
  }
  // The outer layer rows keep their height.
  bool AllowRowResize() override { return grid_ != 0; }

 private:
  frmLayerThickness& owner_;
  int32_t grid_;
};

frmLayerThickness::frmLayerThickness() {
  // The nudge values are the main window's, read at its load: the window only uses them.
  for (int32_t g = 0; g < 3; ++g) sources_.push_back(std::make_unique<Source>(*this, g));
}

frmLayerThickness::~frmLayerThickness() = default;

void frmLayerThickness::SetCB(std::shared_ptr<qsb::CircuitBoard> board) { cb_ = std::move(board); }

std::vector<std::string> frmLayerThickness::GridCaptions(int32_t grid) {
  if (grid == 0) return {"Layer", gfSetCaptionUnits("Thickness")};
  return {"Area", gfSetCaptionUnits("Thickness"), "Parts In Area"};
}

platform::DataGridSource& frmLayerThickness::GridSource(int32_t grid) {
  // The place in sources_ is the grid number, as the constructor adds them in the order 0, 1, 2;
  // at() throws for any other number.
  return *sources_.at(static_cast<size_t>(grid));
}

std::shared_ptr<qsb::Layer> gfGetOuterThicknessLayer(qsb::CircuitBoard* board, int32_t row) {
  if (!board || row < 0 || row > 5) return nullptr;
  // The type list and the side test below must stay in step. Rows 0 and 1 are mask and paste on
  // top, 2 and 3 the same on the bottom, 4 and 5 the top and bottom traces; row 3 therefore looks
  // for "BOTTOM" with type 6.
  static constexpr int32_t kTypes[6] = {kThicknessSolderMask, kThicknessPaste, kThicknessSolderMask,
                                        kThicknessPaste,      kThicknessTrace, kThicknessTrace};
  const bool top = row == 0 || row == 1 || row == 4;
  return gfFindLayer(board, top ? "TOP" : "BOTTOM", kTypes[row]);
}

std::string gfGetOuterThicknessCaption(qsb::CircuitBoard* board, int32_t row) {
  return clsBeadEdit::MaskLayerCaption(gfGetOuterThicknessLayer(board, row).get());
}

std::string gfGetOuterThicknessText(qsb::CircuitBoard* board, int32_t row) {
  const auto layer = gfGetOuterThicknessLayer(board, row);
  return layer ? ThicknessCellText(layer->Thickness()) : "0";
}

std::shared_ptr<qsb::Layer> frmLayerThickness::GetSelectedMaskLayer(int32_t index) const {
  return gfGetOuterThicknessLayer(cb_.get(), index);
}

std::shared_ptr<qsb::Layer> frmLayerThickness::PasteLayer(int32_t side) const {
  // Grids 1 and 2 double as the side numbers, top and bottom, so callers pass the grid straight
  // in; grid 0 has no paste layer here.
  if (side != 1 && side != 2) return nullptr;
  return gfFindLayer(cb_.get(), side == 1 ? "TOP" : "BOTTOM", kThicknessPaste);
}

int32_t frmLayerThickness::RowCount(int32_t grid) const {
  if (!cb_) return 0;
  if (grid == 0) return 6;
  return gfCountLayerRegions(PasteLayer(grid).get(), kThicknessRegionText);
}

std::string frmLayerThickness::CellText(int32_t grid, int32_t row, int32_t column) const {
  if (grid == 0) return column == 0 ? gfGetOuterThicknessCaption(cb_.get(), row) : gfGetOuterThicknessText(cb_.get(), row);
  // Regions are counted from 1 and grid rows from 0, hence the + 1 here and in AfterColUpdate.
  const auto area = gfGetLayerRegion(PasteLayer(grid).get(), kThicknessRegionText, row + 1);
  if (column == 0) return area ? area->Key() : std::string();
  if (column == 1) {
    return area ? ThicknessCellText(gfRegionThickness(*area)) : "0";
  }
  return area ? gfPartNamesInPolygon(cb_.get(), area.get(), grid) : std::string();
}

bool frmLayerThickness::EditCell(int32_t grid, int32_t row, int32_t column) {
  if (column != 1 || row < 0 || row >= RowCount(grid)) return false;
  const std::string text = platform::InputBox(GridCaptions(grid)[1], kCaption, CellText(grid, row, column));
  // An empty text, which is also what a cancelled input box gives, changes nothing. The check has
  // to pass before AfterColUpdate, which stores the value without testing it again.
  if (text.empty() || !BeforeColUpdate(grid, column, text)) return false;
  AfterColUpdate(grid, row, text);
  return true;
}

bool frmLayerThickness::BeforeColUpdate(int32_t grid, int32_t column, const std::string& text) const {
  if (column != 1) return false;
  // The outer layers may be half as thin as a cutdown area, 0.00005 against 0.0001; the upper
  // limit of 0.1 is the same for both.
  return gfCheckSngInRange(text, grid == 0 ? 0.00005f : 0.0001f, 0.1f, true, false);
}

void frmLayerThickness::AfterColUpdate(int32_t grid, int32_t row, const std::string& text) {
  const float inches = gfTypedThicknessInches(text);
  if (grid == 0) {
    const auto layer = GetSelectedMaskLayer(row);
    if (!layer) return;
    layer->SetThickness(inches);
  } else {
    const auto area = gfGetLayerRegion(PasteLayer(grid).get(), kThicknessRegionText, row + 1);
    if (!area) return;
    // A cutdown area carries its thickness as text in its tag, in inches whatever the display
    // units are.
    area->SetTag(platform::FormatSingle(inches));
    MainWindow().RedrawViewPorts();
  }
  // The bead openings are sized by the stencil thickness under them: the masks must be made again.
  Program().maskLayersOutOfDate = true;
  CurrentSession().SetProjectChanged(true);
}

int32_t frmLayerThickness::DeleteCutDownsOnSide(int32_t side) {
  const int32_t deleted = gfDeleteCutDownsOnSide(cb_.get(), side, true);
  // When nothing was deleted, the project is not marked as changed and no listener or redraw is
  // troubled.
  if (deleted == 0) return 0;
  CurrentSession().SetProjectChanged(true);
  // The callback is optional, so it is tested before the call.
  if (cutDownsDeleted) cutDownsDeleted();
  MainWindow().RedrawViewPorts();
  return deleted;
}

int32_t frmLayerThickness::DeleteSelectedCutDowns() {
  const int32_t deleted = gfDeleteSelectedCutDowns(cb_.get(), true);
  if (deleted == 0) return 0;
  CurrentSession().SetProjectChanged(true);
  if (cutDownsDeleted) cutDownsDeleted();
  MainWindow().RedrawViewPorts();
  return deleted;
}

int32_t frmLayerThickness::MainViewSide() {
  // Any view side other than the bottom counts as side 1, the top.
  return MainView().Side() == qsb::qviSides::qvBottom ? 2 : 1;
}

bool frmLayerThickness::StartCutDownDrawing(int32_t cursorMode) {
  if (!cb_) return false;
  auto layer = gfGetPasteMaskLayer(cb_.get(), MainViewSide());
  if (!layer) return false;
  // The target layer is put in the shared gCutDownLayer before the cursor mode changes, so it is
  // in place when drawing starts. With no board or paste layer, neither is touched.
  gCutDownLayer() = layer;
  MainWindow().SetCursor(cursorMode, kCrossPointer);
  return true;
}

std::vector<int32_t> frmLayerThickness::SelectedCutDownRows(int32_t grid) const {
  std::vector<int32_t> rows;
  for (int32_t n = 1;; ++n) {
    const auto area = gfGetCutdownRegion(cb_.get(), grid, n);
    // The loop has no count to go by: it ends at the first number without a region. With regions 1
    // and 3 of three selected, the result is rows 0 and 2.
    if (!area) break;
    if (gfIsRegionSelected(area.get())) rows.push_back(n - 1);
  }
  return rows;
}

bool frmLayerThickness::ButtonClick(const std::string& key) {
  // The result tells whether the key was known, not whether anything happened: the comma drops the
  // result of the call, so true comes back even if drawing could not start.
  if (key == "DrawRectCutDown") return StartCutDownDrawing(63), true;
  if (key == "DrawPolygonCutDown") return StartCutDownDrawing(67), true;
  if (key == "DeleteCutDowns") return DeleteSelectedCutDowns(), true;
  if (key != "NudgeDir" && key != "NudgeSize") return false;
  // The direction or size change is the one last picked in MenuClick, and the step comes from the
  // shared nudge values; only cutdowns on the side in view are passed over.
  const int32_t changed =
      key == "NudgeDir" ? gfNudgeSelectedCutDowns(cb_.get(), MainViewSide(), nudgeDir_, gBeadNudgeValues().location)
                        : gfResizeSelectedCutDowns(cb_.get(), MainViewSide(), nudgeSize_, gBeadNudgeValues().size);
  if (changed > 0) {
    CurrentSession().SetProjectChanged(true);
    MainWindow().RedrawViewPorts();
  }
  return true;
}

bool frmLayerThickness::MenuClick(const std::string& key) {
  if (key == "DRCD") return StartCutDownDrawing(63), true;
  if (key == "DPGCD") return StartCutDownDrawing(67), true;
  if (key == "DSCD") return DeleteSelectedCutDowns(), true;
  if (key == "ACDMK12") return AddCutDownFromMarkers(), true;
  if (key == "AddLine") return AddLineToDrawnPolygon(false), true;
  if (key == "AddToMark1") return AddLineToDrawnPolygon(true), true;
  if (key == "SLNV") return SetNudgeValue(true), true;
  if (key == "SSNV") return SetNudgeValue(false), true;
  if (key == "DTCD") return DeleteCutDownsOnSide(1), true;
  if (key == "DBCD") return DeleteCutDownsOnSide(2), true;
  // Picking a direction only stores it; nothing moves until ButtonClick gets "NudgeDir". The size
  // keys below work the same way for "NudgeSize".
  if (key == "NudgeLeft" || key == "NudgeRight" || key == "NudgeUp" || key == "NudgeDown") {
    nudgeDir_ = key;
    return true;
  }
  if (key == "ExpandWidth" || key == "ContractWidth" || key == "ExpandHeight" || key == "ContractHeight") {
    nudgeSize_ = key;
    return true;
  }
  return false;
}

}  // namespace qx
