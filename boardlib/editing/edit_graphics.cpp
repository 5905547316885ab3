#include "boardlib/editing/edit_graphics.h"

#include "boardlib/layers/layer.h"

namespace qsb {

void EditGraphics::CutSelected() {
  if (!layer_ || selected_.empty()) return;
  layer_->psEditCutSelected(selected_);
  cut_.insert(cut_.end(), selected_.begin(), selected_.end());
  selected_.clear();
}

void EditGraphics::UndoCuts() {
  if (!layer_ || cut_.empty()) return;
  layer_->psEditUndoCuts(cut_);
  cut_.clear();
}

}  // namespace qsb
