#pragma once
// Selection, cut and undo of a layer's line records and a drill table's points.
//
// A selection list is indexed from 0; the empty list is one entry, 0. For line records an entry
// is a record index (from 0) or the marker -1, which makes the cut keep the next draw listed
// after it (the start of a selected segment whose previous segment was not selected). Shape
// selections and mode records are listed so that the highlight draws with the right shape; they
// are never removed. For drill points an entry is a point number (from 1). The selections append
// to the list (the outside-area selection of line records replaces it); a selection that finds
// no record leaves the list as it was.
#include <cstdint>
#include <vector>

#include "boardlib/geometry/line_array.h"

namespace qsb {

class CircuitBoard;
class Product;
struct DrillPointRecord;

using SelectionList = std::vector<int32_t>;

// True for a line selection that cuts, counts and highlights nothing: at most one entry (a
// selected record comes with its shape selection in front of it).
bool gfSelectionIsEmpty(const SelectionList& list);

// A point strictly between both X bounds and both Y bounds, corners in any order.
bool gfPointInArea(float x, float y, float xs, float ys, float xe, float ye);
// Both ends left of, right of, below or above the (ordered) area.
bool pfSegmentOutsideArea(float x1, float y1, float x2, float y2, float ax1, float ay1, float ax2, float ay2);

void gsSelectLinesInArea(const LineArray& lines, SelectionList& list, bool linesFlag, bool padsFlag, float xs,
                         float ys, float xe, float ye);
// Replaces the list.
void gsSelectLinesOutsideArea(const LineArray& lines, SelectionList& list, bool linesFlag, bool padsFlag,
                              float xs, float ys, float xe, float ye);
// The first polyline passing within the radius of the point, whole, and every flash within reach.
// Shape sizes come from the board's tables, else the product's. A radius of 0 takes the view's
// pick radius.
void gsSelectLinesNear(const LineArray& lines, SelectionList& list, bool linesFlag, bool padsFlag, float x,
                       float y, float radius, const Product* product, CircuitBoard* board);
// A flash to be measured by gsSelectPadsNearAmong: its record and the aperture select in force
// there (the last before it in the array; 0 for none).
struct NearPadCandidate {
  int32_t line = 0, shapeRecord = 0;
};
// What gsSelectLinesNear selects of pads only, measuring only the candidates (ascending by line;
// every flash that can be within reach among them): an index's answer without a walk.
void gsSelectPadsNearAmong(const LineArray& lines, SelectionList& list, const std::vector<NearPadCandidate>& candidates,
                           float x, float y, float radius, const Product* product, CircuitBoard* board);
// Pushes earlier cuts one level deeper, then removes the listed draws (but those the -1 marker
// keeps), moves and arcs (lines flag) and flashes of pen 3 (pads flag), each once.
void gsCutSelectedLines(LineArray& lines, const SelectionList& list, bool linesFlag, bool padsFlag);
// Listed live draws (lines flag) and flashes of pen 3 (pads flag); a record listed twice counts twice.
int32_t gfCountSelectedLines(const LineArray& lines, const SelectionList& list, bool linesFlag,
                             bool padsFlag);
// Lowers every removed record one level.
void gsUndoLineCuts(LineArray& lines);

// Drill points: `points` holds point n at element n - 1; removed points are skipped.
void gsSelectPointsInArea(const std::vector<DrillPointRecord>& points, SelectionList& list, float xs,
                          float ys, float xe, float ye);
void gsSelectPointsOutsideArea(const std::vector<DrillPointRecord>& points, SelectionList& list, float xs,
                               float ys, float xe, float ye);
// Within the radius on both axes (a square); a radius of 0 takes only points exactly there.
void gsSelectPointsNear(const std::vector<DrillPointRecord>& points, SelectionList& list, float x, float y,
                        float radius);
// Pushes earlier cuts one level deeper, then removes the listed live points.
void gsCutSelectedPoints(std::vector<DrillPointRecord>& points, const SelectionList& list);
void gsUndoPointCuts(std::vector<DrillPointRecord>& points);

}  // namespace qsb
