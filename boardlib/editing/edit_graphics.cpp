/*
 * Keeps one selection list for a layer and a drill, either of which may be absent, and applies
 * selecting, cutting, undoing, counting and drawing to it. The selecting, cutting and counting
 * calls first decode the type code into flags and then pass the list on to the layer, the drill or
 * both. Cutting saves the list before it changes a target, and undoing takes a saved list back
 * before asking the target to restore its data.
 */
#include "boardlib/editing/edit_graphics.h"

#include "boardlib/layers/drill.h"
#include "boardlib/layers/layer.h"
#include "boardlib/rendering/pens.h"

namespace qsb {

SelectedTypes psDecodeSelectedTypes(qviSelectedTypes types) {
  const auto v = static_cast<int32_t>(types);
  // The value 1 is compared as a whole and means all types; it is not a flag to combine. So 6 (2 +
  // 4) sets the first two flags, 3 sets only the first, and 0 sets none.
  if (v == 1) return SelectedTypes{true, true, true, true};
  return SelectedTypes{(v & 2) != 0, (v & 4) != 0, (v & 8) != 0, (v & 16) != 0};
}

void EditGraphics::SelectInArea(float XS, float YS, float XE, float YE, qviSelectedTypes types) {
  const SelectedTypes t = psDecodeSelectedTypes(types);
  if (layer_) layer_->psEditSelectInArea(selected_, t.lines, t.pads, XS, YS, XE, YE);
  if (t.drill && drill_) gsSelectPointsInArea(drill_->Points(), selected_, XS, YS, XE, YE);
}

void EditGraphics::SelectOutsideArea(float XS, float YS, float XE, float YE, qviSelectedTypes types) {
  const SelectedTypes t = psDecodeSelectedTypes(types);
  if (layer_) layer_->psEditSelectOutsideArea(selected_, t.lines, t.pads, XS, YS, XE, YE);
  if (t.drill && drill_) gsSelectPointsOutsideArea(drill_->Points(), selected_, XS, YS, XE, YE);
}

void EditGraphics::SelectNear(float X, float Y, float SearchRadius, qviSelectedTypes types) {
  const SelectedTypes t = psDecodeSelectedTypes(types);
  if (layer_) layer_->psEditSelectNear(selected_, t.lines, t.pads, X, Y, SearchRadius);
  if (t.drill && drill_) gsSelectPointsNear(drill_->Points(), selected_, X, Y, SearchRadius);
}

void EditGraphics::psPushUndo() {
  // The newest list goes to the front, and a fourth one pushes out the oldest.
  undo_.insert(undo_.begin(), selected_);
  if (undo_.size() > 3) undo_.resize(3);
}

void EditGraphics::CutSelected(qviSelectedTypes types) {
  const SelectedTypes t = psDecodeSelectedTypes(types);
  if (layer_) {
    // One list is saved for each target present, before its cut; UndoCuts takes one back for each,
    // so the two methods have to stay in step.
    psPushUndo();
    layer_->psEditCutSelected(selected_, t.lines, t.pads);
  }
  if (drill_) {
    psPushUndo();
    drill_->psCutDrillPoints(selected_);
  }
}

void EditGraphics::UndoCuts() {
  if (layer_) {
    // The selection is cleared even when there is nothing to undo; the layer is then left
    // untouched.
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
  // The count comes from the layer alone, so without one it is 0.
  if (!layer_) return 0;
  const SelectedTypes t = psDecodeSelectedTypes(types);
  return layer_->pfEditCountSelected(selected_, t.lines, t.pads);
}

void EditGraphics::psDrawLineSelection(bool& cancel, platform::DrawingSurface& surface, bool toScreen,
                                       const LineArray& lines, const ShapeTables& tables,
                                       LineArrayStyle style) const {
  if (gfSelectionIsEmpty(selected_)) return;
  // The style is a by-value copy, so the caller's colours stay as they were.
  style.lineColor = style.fillColor = style.flashColor = style.flashFillColor = color_;
  style.colorByNet = false;
  gsSetDrawPen(surface, color_, 0, color_, 13, 1, 0);
  gsDrawLineArray(cancel, surface, toScreen, lines, selected_, tables, style);
}

void EditGraphics::psDrawDrillSelection(bool& cancel, platform::DrawingSurface& surface, bool toScreen,
                                        const std::vector<Primitive1Entry>& primitives1,
                                        const std::vector<Primitive2Entry>& primitives2, float minX,
                                        float minY, float maxX, float maxY) const {
  // The test for an empty list has to come before front(), which is undefined on an empty
  // container.
  if (!drill_ || selected_.empty() || selected_.front() <= 0) return;
  drill_->psDrawSelectedDrillPoints(cancel, surface, toScreen, color_, selected_, primitives1, primitives2,
                                    minX, minY, maxX, maxY);
}

}  // namespace qsb
