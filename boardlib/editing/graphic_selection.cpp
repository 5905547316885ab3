/*
 * Selects line records and drill points by area or by nearness, then cuts, counts or restores what
 * a selection list names. Selecting reads the records and only writes list entries, through
 * ListWriter. A cut changes codes in place through the removal levels and moves nothing, so the
 * indexes in a list stay valid across cuts and undos. Each cut first ages the earlier ones, which
 * lets successive undos take cuts back in reverse order. The walks over line records carry
 * position, aperture and polyline state from one record to the next, so they depend on array
 * order.
 */
#include "boardlib/editing/graphic_selection.h"

#include <algorithm>
#include <cmath>

#include "boardlib/editing/removal_levels.h"
#include "boardlib/geometry/pick_radius.h"
#include "boardlib/layers/drill.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/product.h"
#include "boardlib/shapes/polygon_geometry.h"

namespace qsb {

namespace {

// Lowest level bit of a removed field. Levels 1 to 4 all compare at or above it, and none of them
// reaches the sign bit, so a signed compare is enough.
constexpr int32_t kRemovedFrom = 0x10000000;

bool IsRemoved(int32_t v) { return v >= kRemovedFrom; }
// The area passes list shape selections up to 262142 only; a record above that and below the
// cut marks is neither drawn nor selected there.
bool IsAreaShapeSelect(int32_t pen) { return pen >= pen::kFirstAperture && pen <= 262142; }
bool IsArcRecord(int32_t pen) { return pen::IsArc(pen); }
bool IsModeRecord(int32_t pen) { return pen >= 8001 && pen <= 8191 && !IsArcRecord(pen); }

// Appends to a list: after its last entry when that names a record, else over it.
class ListWriter {
 public:
  // Drops a closing 0 or -1 before anything is added: {0} followed by Add(12) becomes {12}, while
  // {4, 9} becomes {4, 9, 12}.
  explicit ListWriter(SelectionList& list) : list_(list) {
    if (list_.empty()) list_.push_back(0);
    if (list_.back() <= 0) list_.pop_back();
  }
  void Add(int32_t entry) { list_.push_back(entry); }
  // Must follow the last Add: it restores the single 0 that stands for an empty list when nothing
  // was added.
  void Finish() {
    if (list_.empty()) list_.push_back(0);
  }

 private:
  SelectionList& list_;
};

// One pass of the area selections; `segmentChosen` and `pointChosen` decide.
template <typename Segment, typename Point>
void SelectByArea(const LineArray& lines, ListWriter& out, bool linesFlag, bool padsFlag,
                  Segment segmentChosen, Point pointChosen) {
  // State of the walk: the end point and record of the last move, draw or flash, which is where
  // the next segment starts, and an arc record waiting for its draw.
  float prevX = 0, prevY = 0;
  int32_t prevRecord = 0, pendingArc = -1, lastShape = -1;
  bool prevSelected = false;
  for (int32_t i = 0; i <= UpperBound(lines); ++i) {
    const LineRecord& r = lines[static_cast<size_t>(i)];
    const int32_t p = r.Pen;
    if (p == pen::kMove && linesFlag) {
      prevX = r.X;
      prevY = r.Y;
      prevRecord = i;
      // A move counts as selected, so the first segment after it gets no marker and a cut takes
      // the move together with the draw.
      prevSelected = true;
    } else if (p == pen::kDraw && linesFlag) {
      if (segmentChosen(prevX, prevY, r.X, r.Y)) {
        // With draw 6 not chosen and draw 7 chosen, the list gets -1, 6, 7: record 6 gives the
        // start point and the marker keeps it from being cut. If draw 8 is chosen too, 7, 8 follow
        // without a marker.
        if (!prevSelected) out.Add(-1);
        out.Add(prevRecord);
        // The arc goes between start and end, and only for a chosen segment; that is why the arc
        // branch below just remembers its index.
        if (pendingArc >= 0) out.Add(pendingArc);
        out.Add(i);
        prevSelected = true;
      } else {
        prevSelected = false;
      }
      prevX = r.X;
      prevY = r.Y;
      prevRecord = i;
      pendingArc = -1;
    } else if (p == pen::kFlash && padsFlag) {
      if (pointChosen(r.X, r.Y)) out.Add(i);
      prevX = r.X;
      prevY = r.Y;
      prevRecord = i;
      pendingArc = -1;
    } else if (IsAreaShapeSelect(p)) {
      // Listed whether or not anything drawn with it is chosen, since that is not known yet. A
      // repeat of the same pen is skipped.
      if (p != lastShape) out.Add(i);
      lastShape = p;
    } else if (IsModeRecord(p)) {
      out.Add(i);
      pendingArc = -1;
    } else if (IsArcRecord(p)) {
      pendingArc = i;
    } else if (IsRemoved(p) && (gfUncutValue(p) == pen::kDraw || gfUncutValue(p) == pen::kMove)) {
      // A removed draw or move still sets the position, so the live draw after it is measured from
      // the right start point.
      prevX = r.X;
      prevY = r.Y;
      prevRecord = i;
    }
  }
}

bool Outside(float x, float y, float xs, float ys, float xe, float ye) {
  // Needs ordered bounds. A point on the border is not outside, and gfPointInArea does not take it
  // as inside either.
  return x < xs || x > xe || y < ys || y > ye;
}

// The sizes of an aperture for the near selection, from the board's tables, else the product's;
// left as they were when neither is given.
void NearSelectionShape(int32_t aperture, const Product* product, CircuitBoard* board, float& lineWidth,
                        float& halfW, float& halfH, bool& circular) {
  BoardShapeParams params;
  if (board)
    board->pfGetBoardShapeParams(aperture, params);
  else if (product)
    product->pfGetProductShapeParams(aperture, params);
  else
    return;
  // The full width serves the distance test of draws, the halves serve the test of flashes.
  lineWidth = params.Width;
  halfW = params.Width / 2;
  halfH = params.Height / 2;
  circular = params.Shape == qviShapesTypes::qvSTCircle;
}

// A flash within reach of the point: a round pad within the smaller of reach and radius, a pad
// the reach covers within its box, else within the reach in X and Y (never beyond it in either).
bool NearSelectionPadHit(const LineRecord& rec, float x, float y, float r, bool circular, float halfW,
                         float halfH) {
  const float dx = std::fabs(x - rec.X), dy = std::fabs(y - rec.Y);
  // With a radius of 0.01 a round pad of half width 0.03 is hit up to 0.01 from its centre; with a
  // radius of 0.05, up to 0.03.
  if (circular) return std::hypot(dx, dy) <= (r >= halfW ? halfW : r);
  if (r >= halfW && r >= halfH) return dx <= halfW && dy <= halfH;
  // Reached when the radius is smaller than at least one half size. For halves 0.05 and 0.01 and a
  // radius of 0.02, the limit is 0.02 on both axes.
  return dx <= r && dy <= r;
}

}  // namespace

bool gfSelectionIsEmpty(const SelectionList& list) { return list.size() <= 1; }

bool gfPointInArea(float x, float y, float xs, float ys, float xe, float ye) {
  // Being less than the full width away from both sides means lying between them. For sides 10 and
  // 2, x = 5 is 5 and 3 away, under 8, while x = 10 is 8 away from side 2 and fails. An area of
  // zero width or height contains nothing.
  const float w = std::fabs(xe - xs), h = std::fabs(ye - ys);
  return std::fabs(xe - x) < w && std::fabs(xs - x) < w && std::fabs(ys - y) < h && std::fabs(ye - y) < h;
}

bool pfSegmentOutsideArea(float x1, float y1, float x2, float y2, float ax1, float ay1, float ax2,
                          float ay2) {
  // Both ends must lie beyond the same side. For an area from 0 to 10 on both axes, a segment from
  // (-5, 5) to (5, -10) passes the corner without touching, yet does not count as outside.
  return (x1 < ax1 && x2 < ax1) || (x1 > ax2 && x2 > ax2) || (y1 < ay1 && y2 < ay1) || (y1 > ay2 && y2 > ay2);
}

void gsSelectLinesInArea(const LineArray& lines, SelectionList& list, bool linesFlag, bool padsFlag, float xs,
                         float ys, float xe, float ye) {
  ListWriter out(list);
  SelectByArea(
      lines, out, linesFlag, padsFlag,
      [&](float x1, float y1, float x2, float y2) {
        return gfPointInArea(x1, y1, xs, ys, xe, ye) && gfPointInArea(x2, y2, xs, ys, xe, ye);
      },
      [&](float x, float y) { return gfPointInArea(x, y, xs, ys, xe, ye); });
  out.Finish();
}

void gsSelectLinesOutsideArea(const LineArray& lines, SelectionList& list, bool linesFlag, bool padsFlag,
                              float xs, float ys, float xe, float ye) {
  list.assign(1, 0);
  // The outside tests need ordered corners: with sides 10 and 2 left unswapped, every x would be
  // below 10 or above 2 and so outside.
  if (xs > xe) std::swap(xs, xe);
  if (ys > ye) std::swap(ys, ye);
  ListWriter out(list);
  SelectByArea(
      lines, out, linesFlag, padsFlag,
      [&](float x1, float y1, float x2, float y2) {
        return pfSegmentOutsideArea(x1, y1, x2, y2, xs, ys, xe, ye);
      },
      [&](float x, float y) { return Outside(x, y, xs, ys, xe, ye); });
  out.Finish();
}

void gsSelectLinesNear(const LineArray& lines, SelectionList& list, bool linesFlag, bool padsFlag, float x,
                       float y, float radius, const Product* product, CircuitBoard* board) {
  const float r = radius == 0 ? PickRadius() : radius;
  int32_t shape = 0, shapeRecord = 0, pathShape = 0, padsShape = -1;
  // Sizes used for flashes before the first aperture selection, and throughout when neither board
  // nor product is given.
  float halfW = 0.01f, halfH = 0.01f, lineWidth = 0;
  bool circular = false, hit = false;
  SelectionList path, pads;
  float prevX = 0, prevY = 0;
  for (int32_t i = 0; i <= UpperBound(lines); ++i) {
    const LineRecord& rec = lines[static_cast<size_t>(i)];
    const int32_t p = rec.Pen;
    if (p >= pen::kFirstAperture && p <= 268435454) {
      shape = p;
      shapeRecord = i;
      NearSelectionShape(p, product, board, lineWidth, halfW, halfH, circular);
    } else if (p == pen::kMove && linesFlag) {
      // A move after a hit ends the polyline that was found. Clearing the flag stops further line
      // work while the walk goes on collecting pads.
      if (hit) {
        linesFlag = false;
      } else {
        SelectionList restart;
        // The path restarts at each move, but a mode record that closed the old path is carried
        // over because it precedes this move.
        if (!path.empty()) {
          const int32_t last = path.back();
          if (last >= 0 && last <= UpperBound(lines) && lines[static_cast<size_t>(last)].Pen >= 8001 &&
              lines[static_cast<size_t>(last)].Pen <= 8191)
            restart.push_back(last);
        }
        restart.push_back(shapeRecord);
        restart.push_back(i);
        path = std::move(restart);
        pathShape = shape;
        if (std::fabs(x - rec.X) <= r && std::fabs(y - rec.Y) <= r) hit = true;
      }
      prevX = rec.X;
      prevY = rec.Y;
    } else if (p == pen::kDraw && linesFlag) {
      // An aperture change inside a polyline is listed in front of the first draw that uses it.
      if (shape != pathShape) {
        path.push_back(shapeRecord);
        pathShape = shape;
      }
      path.push_back(i);
      // The cheap test on the end point comes first; the distance to the segment is computed only
      // while nothing has been hit.
      if (std::fabs(x - rec.X) <= r && std::fabs(y - rec.Y) <= r) {
        hit = true;
      } else if (!hit) {
        float footX, footY;
        if (gfProjectPointOnLine(x, y, prevX, prevY, rec.X, rec.Y, lineWidth, footX, footY, r)) hit = true;
      }
      prevX = rec.X;
      prevY = rec.Y;
    } else if (p >= 8001 && p <= 8191 && linesFlag) {
      path.push_back(i);
    } else if ((p == pen::kFlash || p == pen::kPointFlash) && padsFlag) {
      // A flash also ends a polyline already hit, so later draws do not join it.
      if (hit) linesFlag = false;
      if (NearSelectionPadHit(rec, x, y, r, circular, halfW, halfH)) {
        if (shape != padsShape) {
          pads.push_back(shapeRecord);
          padsShape = shape;
        }
        pads.push_back(i);
      }
    } else if (IsRemoved(p)) {
      const int32_t was = gfUncutValue(p);
      if (was == pen::kDraw) {
        // A removed draw splits a polyline. After a hit the path is complete; before one, it
        // restarts with the removed draw as start point, so only the live part behind it can be
        // found.
        if (hit)
          linesFlag = false;
        else if (linesFlag) {
          path = {shapeRecord, -1, i};
          pathShape = shape;
        }
      } else if (was == pen::kMove && hit) {
        linesFlag = false;
      }
      if (was == pen::kDraw || was == pen::kMove) {
        prevX = rec.X;
        prevY = rec.Y;
      }
    }
  }
  ListWriter out(list);
  // Without a hit the path holds just the last polyline tried and is discarded. Entry 0 stands for
  // no aperture selection and is left out.
  if (hit)
    for (int32_t e : path)
      if (e != 0) out.Add(e);
  for (int32_t e : pads)
    if (e != 0) out.Add(e);
  out.Finish();
}

void gsCutSelectedLines(LineArray& lines, const SelectionList& list, bool linesFlag, bool padsFlag) {
  // Every cut is one undo step, so earlier cuts move a level deeper even when this one removes
  // nothing: otherwise the next undo would bring back the cut before it.
  for (LineRecord& r : lines)
    if (IsRemoved(r.Pen)) r.Pen = gfRaiseCutLevel(r.Pen);
  if (gfSelectionIsEmpty(list)) return;
  bool keep = false;
  for (int32_t e : list) {
    if (e == -1) {
      keep = true;
      continue;
    }
    if (e < 0 || e > UpperBound(lines)) continue;
    // Read afresh for every entry: a draw listed twice is already removed the second time and is
    // not raised again. At level 2 a single undo would not bring it back.
    const int32_t p = lines[static_cast<size_t>(e)].Pen;
    if (linesFlag) {
      if (p == pen::kDraw) {
        // The marker is used up by the first draw after it: from -1, 6, 7 draw 6 stays and draw 7
        // is cut.
        if (!keep) gfCutLineRecord(lines, e);
        keep = false;
      } else if (p == pen::kMove || IsArcRecord(p)) {
        gfCutLineRecord(lines, e);
      } else if (IsRemoved(p) && gfUncutValue(p) == pen::kDraw) {
        keep = false;
      }
    }
    if (padsFlag && p == pen::kFlash) gfCutLineRecord(lines, e);
  }
}

int32_t gfCountSelectedLines(const LineArray& lines, const SelectionList& list, bool linesFlag,
                             bool padsFlag) {
  if (gfSelectionIsEmpty(list)) return 0;
  int32_t count = 0;
  for (int32_t e : list) {
    // Skips the marker, which has no effect on the count of the draw after it.
    if (e < 0 || e > UpperBound(lines)) continue;
    const int32_t p = lines[static_cast<size_t>(e)].Pen;
    if ((linesFlag && p == pen::kDraw) || (padsFlag && p == pen::kFlash)) ++count;
  }
  return count;
}

void gsUndoLineCuts(LineArray& lines) {
  // The latest cut becomes live and the one before it moves to level 1, ready for the next undo;
  // level 4 stays removed.
  for (LineRecord& r : lines)
    if (IsRemoved(r.Pen)) r.Pen = gfLowerCutLevel(r.Pen);
}

namespace {

template <typename Chosen>
void SelectPoints(const std::vector<DrillPointRecord>& points, SelectionList& list, Chosen chosen) {
  ListWriter out(list);
  // Numbers start at 1 because 0 is the entry of an empty list.
  for (size_t i = 0; i < points.size(); ++i)
    if (!IsRemoved(points[i].NetID) && chosen(points[i])) out.Add(static_cast<int32_t>(i + 1));
  out.Finish();
}

}  // namespace

void gsSelectPointsInArea(const std::vector<DrillPointRecord>& points, SelectionList& list, float xs,
                          float ys, float xe, float ye) {
  SelectPoints(points, list,
               [&](const DrillPointRecord& p) { return gfPointInArea(p.X, p.Y, xs, ys, xe, ye); });
}

void gsSelectPointsOutsideArea(const std::vector<DrillPointRecord>& points, SelectionList& list, float xs,
                               float ys, float xe, float ye) {
  if (xs > xe) std::swap(xs, xe);
  if (ys > ye) std::swap(ys, ye);
  SelectPoints(points, list, [&](const DrillPointRecord& p) { return Outside(p.X, p.Y, xs, ys, xe, ye); });
}

void gsSelectPointsNear(const std::vector<DrillPointRecord>& points, SelectionList& list, float x, float y,
                        float radius) {
  SelectPoints(points, list, [&](const DrillPointRecord& p) {
    return std::fabs(x - p.X) <= radius && std::fabs(y - p.Y) <= radius;
  });
}

void gsCutSelectedPoints(std::vector<DrillPointRecord>& points, const SelectionList& list) {
  // As for line records: every cut ages the earlier ones, also a cut of an empty list.
  for (DrillPointRecord& p : points)
    if (IsRemoved(p.NetID)) p.NetID = gfRaiseCutLevel(p.NetID);
  // Runs after the ageing loop, so new cuts end at level 1 and not 2. The test for a live point
  // makes a number listed twice count once and passes over the entry 0.
  for (int32_t n : list)
    if (n >= 1 && static_cast<size_t>(n) <= points.size() && !IsRemoved(points[size_t(n) - 1].NetID))
      points[size_t(n) - 1].NetID = gfRaiseCutLevel(points[size_t(n) - 1].NetID);
}

void gsUndoPointCuts(std::vector<DrillPointRecord>& points) {
  for (DrillPointRecord& p : points)
    if (IsRemoved(p.NetID)) p.NetID = gfLowerCutLevel(p.NetID);
}

}  // namespace qsb

namespace qsb {

void gsSelectPadsNearAmong(const LineArray& lines, SelectionList& list, const std::vector<NearPadCandidate>& candidates,
                           float x, float y, float radius, const Product* product, CircuitBoard* board) {
  const float r = radius == 0 ? PickRadius() : radius;
  SelectionList pads;
  int32_t padsShape = -1;
  for (const NearPadCandidate& c : candidates) {
    if (c.line < 0 || c.line > UpperBound(lines)) continue;
    const LineRecord& rec = lines[static_cast<size_t>(c.line)];
    if (rec.Pen != pen::kFlash && rec.Pen != pen::kPointFlash) continue;
    // Set anew for each candidate, since its aperture comes with it and not from a walk; without
    // an aperture selection these defaults apply.
    float lineWidth = 0, halfW = 0.01f, halfH = 0.01f;
    bool circular = false;
    int32_t shape = 0;
    if (c.shapeRecord > 0 && c.shapeRecord <= UpperBound(lines)) {
      shape = lines[static_cast<size_t>(c.shapeRecord)].Pen;
      NearSelectionShape(shape, product, board, lineWidth, halfW, halfH, circular);
    }
    if (!NearSelectionPadHit(rec, x, y, r, circular, halfW, halfH)) continue;
    // Compares pens, not records, so consecutive hits with one aperture share a single entry:
    // candidates 20 and 30 under selection 5, then 40 under a different aperture at 35, give 5,
    // 20, 30, 35, 40.
    if (shape != padsShape) {
      pads.push_back(c.shapeRecord);
      padsShape = shape;
    }
    pads.push_back(c.line);
  }
  ListWriter out(list);
  for (int32_t e : pads)
    if (e != 0) out.Add(e);
  out.Finish();
}

}  // namespace qsb
