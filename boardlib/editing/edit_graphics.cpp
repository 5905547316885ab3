#include "boardlib/editing/edit_graphics.h"

#include "boardlib/layers/drill.h"
#include "boardlib/layers/layer.h"
#include "boardlib/rendering/pens.h"

namespace qsb {

SelectedTypes psDecodeSelectedTypes(qviSelectedTypes types) {
  const auto v = static_cast<int32_t>(types);
  if (v == 1) return SelectedTypes{true, true, true, true};
  return SelectedTypes{(v & 2) != 0, (v & 4) != 0, (v & 8) != 0, (v & 16) != 0};
}

void EditGraphics::SelectInArea(float XS, float YS, float XE, float YE, qviSelectedTypes types) {
  const SelectedTypes t = psDecodeSelectedTypes(types);
  if (layer_) gsSelectLinesInArea(layer_->Lines(), selected_, t.lines, t.pads, XS, YS, XE, YE);
  if (t.drill && drill_) gsSelectPointsInArea(drill_->Points(), selected_, XS, YS, XE, YE);
}

void EditGraphics::SelectOutsideArea(float XS, float YS, float XE, float YE, qviSelectedTypes types) {
  const SelectedTypes t = psDecodeSelectedTypes(types);
  if (layer_) gsSelectLinesOutsideArea(layer_->Lines(), selected_, t.lines, t.pads, XS, YS, XE, YE);
  if (t.drill && drill_) gsSelectPointsOutsideArea(drill_->Points(), selected_, XS, YS, XE, YE);
}

void EditGraphics::SelectNear(float X, float Y, float SearchRadius, qviSelectedTypes types) {
  const SelectedTypes t = psDecodeSelectedTypes(types);
  if (layer_)
    gsSelectLinesNear(layer_->Lines(), selected_, t.lines, t.pads, X, Y, SearchRadius, nullptr,
                      layer_->GetCircuitBoard());
  if (t.drill && drill_) gsSelectPointsNear(drill_->Points(), selected_, X, Y, SearchRadius);
}

namespace {

// The part of a selection a cut of lines only or pads only removes. The layer's cut takes lines
// and pads alike, so flashes are left out for lines only and everything but flashes for pads
// only; a cut that removes nothing still pushes the earlier cuts one level deeper ({-1, -1}).
SelectionList CutListFor(const LineArray& lines, const SelectionList& list, bool linesFlag, bool padsFlag) {
  if (gfSelectionIsEmpty(list) || (linesFlag && padsFlag)) return list;
  SelectionList out;
  for (int32_t e : list) {
    const bool flash = e >= 0 && e <= UpperBound(lines) && lines[static_cast<size_t>(e)].Pen == pen::kFlash;
    if ((linesFlag && !flash) || (padsFlag && flash)) out.push_back(e);
  }
  if (gfSelectionIsEmpty(out)) out = {-1, -1};
  return out;
}

}  // namespace

void EditGraphics::PushUndo() {
  undo_.insert(undo_.begin(), selected_);
  if (undo_.size() > 3) undo_.resize(3);
}

void EditGraphics::CutSelected(qviSelectedTypes types) {
  const SelectedTypes t = psDecodeSelectedTypes(types);
  if (layer_) {
    PushUndo();
    layer_->psEditCutSelected(CutListFor(layer_->Lines(), selected_, t.lines, t.pads));
  }
  if (drill_) {
    PushUndo();
    drill_->psCutDrillPoints(selected_);
  }
}

void EditGraphics::UndoCuts() {
  if (layer_) {
    ClearSelected();
    if (!undo_.empty()) {
      selected_ = undo_.front();
      undo_.erase(undo_.begin());
      layer_->psEditUndoCuts();
    }
  }
  if (drill_) {
    ClearSelected();
    if (!undo_.empty()) {
      selected_ = undo_.front();
      undo_.erase(undo_.begin());
      drill_->psUndoDrillCuts();
    }
  }
}

int32_t EditGraphics::CountSelected(qviSelectedTypes types) const {
  if (!layer_) return 0;
  const SelectedTypes t = psDecodeSelectedTypes(types);
  return gfCountSelectedLines(layer_->Lines(), selected_, t.lines, t.pads);
}

void EditGraphics::psDrawLineSelection(bool& cancel, platform::DrawingSurface& surface, bool toScreen,
                                       const LineArray& lines, const ShapeTables& tables,
                                       LineArrayStyle style) const {
  if (selected_.size() <= 1 || gfSelectionIsEmpty(selected_)) return;
  style.lineColor = style.fillColor = style.flashColor = style.flashFillColor = color_;
  style.colorByNet = false;
  gsSetDrawPen(surface, color_, 0, color_, 13, 1, 0);
  gsDrawLineArray(cancel, surface, toScreen, lines, selected_, tables, style);
}

void EditGraphics::psDrawDrillSelection(bool& cancel, platform::DrawingSurface& surface, bool toScreen,
                                        const std::vector<Primitive1Entry>& primitives1,
                                        const std::vector<Primitive2Entry>& primitives2, float minX,
                                        float minY, float maxX, float maxY) const {
  if (!drill_ || selected_.empty() || selected_.front() <= 0) return;
  drill_->psDrawSelectedDrillPoints(cancel, surface, toScreen, color_, selected_, primitives1, primitives2,
                                    minX, minY, maxX, maxY);
}

}  // namespace qsb
