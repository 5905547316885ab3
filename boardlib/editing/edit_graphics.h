#pragma once
// The graphics editor of a layer's line array, and the line-array services it works with.
//
// A cut does not delete: it raises the removal level kept in the bits hex 70000000 of a record's
// pen code (level 1 = hex 10000000, up to level 4). Each cut first moves the records of earlier
// cuts one level further, so that an undo (one level down for every removed record) restores
// the last cut only. Level 4 is final: an undo leaves it.
#include <cstdint>
#include <vector>

#include "boardlib/geometry/line_array.h"

namespace qsb {

class CircuitBoard;
class Layer;

// Raises the removal level of a pen code or a drill point's net ID by one (level 4 stays).
int32_t gfMarkRecordRemoved(int32_t value);
// Lowers it by one; values below hex 10000000 and level 4 stay as they are.
int32_t gfUnmarkRecordRemoved(int32_t value);

// Selection of line-array records. The selectable records are draws, flashes and point flashes
// that are not removed; the lists hold line indexes, and a record already listed is not added
// again. The area is given by two corners in any order, edges included.
void gsSelectLinesInArea(const LineArray& lines, std::vector<int32_t>& selection, float x1, float y1, float x2,
                         float y2);
void gsSelectLinesOutsideArea(const LineArray& lines, std::vector<int32_t>& selection, float x1, float y1,
                              float x2, float y2);
// Flashes whose aperture (sizes from the board's shape tables) grown by `distance` holds the
// point; draws whose segment passes within half the aperture width plus `distance`.
void gsSelectLinesNear(const LineArray& lines, std::vector<int32_t>& selection, float x, float y, float distance,
                       CircuitBoard* board);
int32_t gfCountSelectedLines(const std::vector<int32_t>& selection);
// Moves earlier cuts one level further, then marks the listed draws and flashes removed.
void gsCutLineRecords(LineArray& lines, const std::vector<int32_t>& records);
// Lowers the removal level of every removed record by one.
void gsUndoLineRecordCuts(LineArray& lines);

class EditGraphics {
 public:
  void psBindLayer(Layer* layer) { layer_ = layer; }
  // Drops the reference to the layer.
  void psClearEditLayer() { layer_ = nullptr; }
  Layer* pfLayer() const { return layer_; }

  // Line indexes of the records selected for the next cut.
  std::vector<int32_t>& Selected() { return selected_; }
  void SelectInArea(float x1, float y1, float x2, float y2);
  void SelectOutsideArea(float x1, float y1, float x2, float y2);
  void SelectNear(float x, float y, float distance);
  int32_t CountSelected() const;
  // Cuts the selection from the bound layer and empties it.
  void CutSelected();
  // Restores the records of the last cut.
  void UndoCuts();

 private:
  Layer* layer_ = nullptr;
  std::vector<int32_t> selected_;
};

}  // namespace qsb
