#pragma once
// The graphics editor of a layer's line array. It keeps the records selected and the records it
// cut (for undo) and asks the bound layer to apply cuts and undos. So far selection is by an
// explicit list of record indexes.
#include <cstdint>
#include <vector>

namespace qsb {

class Layer;

class EditGraphics {
 public:
  void psBindLayer(Layer* layer) { layer_ = layer; }
  // Drops the reference to the layer.
  void psClearEditLayer() { layer_ = nullptr; }
  Layer* pfLayer() const { return layer_; }

  // Record indexes of the line array selected for the next cut.
  std::vector<int32_t>& Selected() { return selected_; }
  // Cuts the selection from the bound layer and keeps it for undo.
  void CutSelected();
  // Restores every record cut so far.
  void UndoCuts();

 private:
  Layer* layer_ = nullptr;
  std::vector<int32_t> selected_;
  std::vector<int32_t> cut_;
};

}  // namespace qsb
