// The analysis area of the design-for-test analysis (the board's green rectangle "AA"), the side
// description and the highlights of nets, parts and pads on the board views.
#include <utility>

#include "app/analysis/dft_analysis.h"
#include "app/base/code_names.h"
#include "app/base/model_lookups.h"
#include "app/base/program_state.h"
#include "app/testers/bs_nets.h"
#include "boardlib/layers/layer.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "boardlib/shapes/drawing_objects.h"

namespace qx {

namespace {

// Keeps a rectangle on the board's drawing objects in step with the analysis area, and sets or
// clears the highlight colours of nets, parts and pads. SetArea stores the ordered corners and
// draws the rectangle; SetAnalyzeArea and SetAreaView afterwards only switch its visibility.
// AreaBoard_ remembers which board was drawn on, so the rectangle can still be taken off that
// board once CB_ points to another. Net highlighting reads its names from GridNets, the list that
// also feeds the nets grid.
constexpr char kAreaObjectKey[] = "AA";

// The static is built on first use, so a colouring can be installed at any time; until then the
// function is empty and the colour table below applies.
ColorLayerPadsByAccessFn& LayerPadColoring() {
  static ColorLayerPadsByAccessFn installed;
  return installed;
}

}  // namespace

void gsSetColorLayerPadsByAccess(ColorLayerPadsByAccessFn coloring) {
  LayerPadColoring() = std::move(coloring);
}

void gsColorLayerPadsByAccess(qsb::Layer& layer, bool bClear) {
  if (LayerPadColoring()) {
    LayerPadColoring()(layer, bClear);
    return;
  }
  // The user's pad access colours, by access kind; a kind outside the table takes 0.
  const auto& colors = Program().tables.rules.gPadAccessColors;
  const int32_t pads = layer.PadCount();  // every pad, in any order: no search index is built
  for (int32_t i = 1; i <= pads; ++i) {
    // The cast turns a negative access value into a huge one, so the single test against the table
    // size covers both ends.
    const auto access = static_cast<size_t>(layer.PadAccess(i));
    layer.SetPadColor(i, bClear || access >= colors.size() ? 0 : colors[access]);
  }
}

// ---- The area ----

void clsDFTAnalysis::SetAnalyzeArea(bool value) {
  AnalyzeArea_ = value;
  if (AnalyzeAreaObject_) AnalyzeAreaObject_->SetVisible(value);
}

// Showing the views brings the rectangle back only while AnalyzeArea_ is on; hiding them leaves
// that setting alone.
void clsDFTAnalysis::SetAreaView(bool value) {
  if (!AnalyzeAreaObject_) return;
  if (!value)
    AnalyzeAreaObject_->SetVisible(false);
  else if (AnalyzeArea_)
    AnalyzeAreaObject_->SetVisible(true);
}

void clsDFTAnalysis::SetArea(float MinX, float MinY, float MaxX, float MaxY) {
  if (!CB_) return;
  // The corners may come in any order: (5, 4) to (1, 2) is stored as minimum (1, 2) and maximum
  // (5, 4).
  if (MinX > MaxX) std::swap(MinX, MaxX);
  if (MinY > MaxY) std::swap(MinY, MaxY);
  AreaMinX_ = MinX;
  AreaMinY_ = MinY;
  AreaMaxX_ = MaxX;
  AreaMaxY_ = MaxY;
  // This clears the board drawn on last, which may not be CB_; the removal by key after it clears
  // CB_ itself before the same key is added again.
  RemoveAreaObject();
  auto objects = CB_->DrawingObjects();
  objects->Remove(std::string_view(kAreaObjectKey));
  AnalyzeAreaObject_ = objects->Add(kAreaObjectKey);
  AreaBoard_ = CB_;
  AnalyzeAreaObject_->ElementAdd(qsb::qviDrawingShapes::qvDSRectangle, MinX, MinY, MaxX, MaxY, 0,
                                 qsb::qviFillStyle::qvFillTransparent, 3, 65280, 0, true, 0, 0, "");
  AnalyzeAreaObject_->SetSide(static_cast<qsb::qviSides>(AnalysisSide_));
  AnalyzeAreaObject_->SetVisible(AnalyzeArea_);
}

void clsDFTAnalysis::RemoveAreaObject() {
  AnalyzeAreaObject_.reset();
  // The reference is weak: if the board is already gone, there is nothing to remove.
  auto board = AreaBoard_.lock();
  AreaBoard_.reset();
  if (board) board->DrawingObjects()->Remove(std::string_view(kAreaObjectKey));
}

void clsDFTAnalysis::RemoveBoundAreaObject() {
  // By key: also an "AA" this analysis did not draw, such as one read back with the project.
  if (CB_) CB_->DrawingObjects()->Remove(std::string_view(kAreaObjectKey));
}

std::string clsDFTAnalysis::SideDesc(bool /*Verbose*/) const {
  std::string text = AnalysisSide_ == 3 || AnalysisSide_ == 4 ? std::string("Both Sides")
                                                              : gfGetSideName(AnalysisSide_) + " Only";
  return AnalyzeArea_ ? "Area Analysis, " + text : text;
}

// ---- Highlights ----

void clsDFTAnalysis::SetHighlightNets(bool value) {
  // The colours must go before the flag does, because HighlightGridNets returns at once when
  // HighlightNets_ is false.
  if (!value) HighlightGridNets(0, true);
  HighlightNets_ = value;
  if (movBSNets) movBSNets->SetHighlightNets(value);
}

void clsDFTAnalysis::ClearHighlights() {
  if (!CB_) return;
  for (const auto& net : *CB_->Nets()) net->SetColor(0);
  for (const auto& part : *CB_->Parts()) part->ResetColors();
  for (int32_t side : {1, 2})
    if (auto layer = gfGetSideLayer(CB_.get(), side)) gsColorLayerPadsByAccess(*layer, true);
}

void clsDFTAnalysis::HighlightGridNets(int32_t Color, bool ClearOnly) {
  if (!CB_ || !HighlightNets_) return;
  auto nets = CB_->Nets();
  // Resetting the whole board first keeps nets of the previous list from staying coloured.
  for (const auto& net : *nets) net->SetColor(0);
  if (ClearOnly || Color <= 0) return;
  for (const std::string& row : GridNets) {
    if (row.empty()) continue;
    if (auto net = nets->LookUp(NetRowName(row))) net->SetColor(Color);
  }
}

}  // namespace qx
