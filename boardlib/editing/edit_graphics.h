#pragma once
// The graphic editor of one board layer or one drill table: the current selection, up to three
// earlier selections for undo, and the highlight colour. The work on the records is done by the
// layer or drill on its own arrays through the procedures of graphic_selection.h.
#include <cstdint>
#include <vector>

#include "boardlib/editing/graphic_selection.h"
#include "boardlib/rendering/line_array_renderer.h"

namespace platform {
class DrawingSurface;
}

namespace qsb {

class Drill;
class Layer;

enum class qviSelectedTypes : int32_t {
  qvSTNone = 0,
  qvSTAll = 1,
  qvSTLines = 2,
  qvSTPads = 4,
  qvSTText = 8,
  qvSTDrill = 16,
};

// What a value of qviSelectedTypes asks for: 1 all; else by bits 2, 4, 8 and 16.
struct SelectedTypes {
  bool lines = false, pads = false, texts = false, drill = false;
};
SelectedTypes psDecodeSelectedTypes(qviSelectedTypes types);

class EditGraphics {
 public:
  EditGraphics() = default;
  EditGraphics(const EditGraphics&) = delete;
  EditGraphics& operator=(const EditGraphics&) = delete;

  void SelectInArea(float XS, float YS, float XE, float YE, qviSelectedTypes types);
  // Replaces the layer's selection; adds the drill's.
  void SelectOutsideArea(float XS, float YS, float XE, float YE, qviSelectedTypes types);
  void SelectNear(float X, float Y, float SearchRadius, qviSelectedTypes types);
  int32_t Color() const { return color_; }
  void SetColor(int32_t v) { color_ = v; }
  // Saves the selection for undo and removes it; the list then names removed records.
  void CutSelected(qviSelectedTypes types);
  // Brings back the most recent cut, which becomes the selection.
  void UndoCuts();
  void ClearSelected() { selected_.assign(1, 0); }
  int32_t UndoCount() const { return static_cast<int32_t>(undo_.size()); }
  // The selected line records of a layer (draws and flashes as the types ask); 0 for a drill.
  int32_t CountSelected(qviSelectedTypes types) const;

  const SelectionList& Selected() const { return selected_; }
  SelectionList& pfSelection() { return selected_; }

  void psSetEditLayer(Layer* layer) { layer_ = layer; }
  void psSetEditDrill(Drill* drill) { drill_ = drill; }
  void psClearEditLayer() { layer_ = nullptr; }
  void psClearEditDrill() { drill_ = nullptr; }
  Layer* pfLayer() const { return layer_; }
  Drill* pfDrill() const { return drill_; }
  // The layer's selected records in list order, in the editor's colour, when the list is not
  // empty (style gives the window and the layer's drawing options).
  void psDrawLineSelection(bool& cancel, platform::DrawingSurface& surface, bool toScreen,
                           const LineArray& lines, const ShapeTables& tables, LineArrayStyle style) const;
  // The drill's selected points in the editor's colour.
  void psDrawDrillSelection(bool& cancel, platform::DrawingSurface& surface, bool toScreen,
                            const std::vector<Primitive1Entry>& primitives1,
                            const std::vector<Primitive2Entry>& primitives2, float minX, float minY,
                            float maxX, float maxY) const;

 private:
  void psPushUndo();

  int32_t color_ = 255;
  Layer* layer_ = nullptr;
  Drill* drill_ = nullptr;
  SelectionList selected_ = SelectionList(1, 0);
  std::vector<SelectionList> undo_;  // front: the most recent cut
};

}  // namespace qsb
