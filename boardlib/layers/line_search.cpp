#include "boardlib/layers/line_search.h"

#include <cmath>

#include "boardlib/core/library_state.h"
#include "boardlib/geometry/geometry.h"
#include "boardlib/geometry/pick_radius.h"
#include "boardlib/layers/layer_module_state.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/product.h"
#include "boardlib/shapes/polygon_geometry.h"

namespace qsb {

namespace {

// The aperture in force while a search walks an array.
struct Aperture {
  int32_t code = 0;
  int32_t shape = 0;
  int32_t kind = 0;
  float width = 0.0f, height = 0.0f;   // as looked up
  float halfW = 0.01f, halfH = 0.01f;  // halved for the point tests
};

// Looks up a selected aperture in the given tables (a drawing's), else in the board's, else in
// the product's (a panel's own graphics); with none the sizes stay as they are.
void Select(Aperture& a, int32_t code, CircuitBoard* board, Product* product, bool roundApertures,
            const ShapeTables* tables = nullptr) {
  a.code = code;
  if (!board && !product && !tables) return;
  BoardShapeParams p;
  p.Shape = static_cast<qviShapesTypes>(a.shape);
  p.Width = a.width;
  p.Height = a.height;
  p.Kind = a.kind;
  if (tables)
    gfGetTableShapeParams(*tables, code, p);
  else if (board)
    board->pfGetBoardShapeParams(code, p);
  else
    product->pfGetProductShapeParams(code, p);
  a.shape = static_cast<int32_t>(p.Shape);
  a.kind = p.Kind;
  a.width = p.Width;
  a.height = p.Height;
  a.halfW = p.Width / 2;
  a.halfH = p.Height / 2;
  if (roundApertures) {
    a.shape = 1;
    a.halfW = a.halfH = std::min(a.halfW, a.halfH);
  }
}

// Net IDs compare with the record's flag bit cleared.
bool PassesNet(bool netFilter, int32_t netID, int32_t netA, int32_t netB) {
  return !netFilter || pen::NetOf(netID) == netA || pen::NetOf(netID) == netB;
}

float Distance(float x1, float y1, float x2, float y2) {
  return static_cast<float>(std::hypot(static_cast<double>(x1) - x2, static_cast<double>(y1) - y2));
}

}  // namespace

bool gfPointOnArc(float x, float y, float startX, float startY, float centreX, float centreY, float endX,
                  float endY, int32_t direction, float tolerance, float& offsetX, float& offsetY) {
  const float r = Distance(startX, startY, centreX, centreY);
  const float d = Distance(x, y, centreX, centreY);
  if (!(r > 0) || std::fabs(r - d) > tolerance) return false;
  const float a = gfGetVectorAngle(centreX - x, centreY - y);
  const float a1 = gfGetVectorAngle(centreX - startX, centreY - startY);
  const float a2 = gfGetVectorAngle(centreX - endX, centreY - endY);
  const bool fullCircle = startX == endX && startY == endY;
  if (!fullCircle &&
      !gfAngleOnArc(a, a1, a2, direction == 1 ? qviRotateDirection::qvDCCLKW : qviRotateDirection::qvDCLKW))
    return false;
  gsGetXYFromAngleAndRadius(r, a, offsetX, offsetY);
  return true;
}

bool gfFindAtPointInLineArray(const LineArray& lines, int32_t stopAtFirst, bool skipLines, float x, float y,
                              bool netFilter, int32_t netA, int32_t netB, CircuitBoard* board,
                              Product* product, bool skipPads, bool skipSegments, const ShapeTables* tables) {
  LayerModuleState& s = LayersState();
  HitRecord& hit = s.hit;
  const bool round = s.roundApertures != 0.0f;
  const float radius = PickRadius();
  hit.HitNet = 0;
  bool result = false;
  float bestDist = 100000.0f;
  bool vertexFound = false;
  float vertexX = 0, vertexY = 0, vertexWidth = 0;
  int32_t vertexNet = 0;
  bool traceFound = false;
  float traceX = 0, traceY = 0, traceWidth = 0;
  int32_t traceNet = 0;
  float penX = 0, penY = 0;
  int32_t arcCode = 0;
  float arcI = 0, arcJ = 0;
  Aperture ap;
  int32_t setAsideShape = 0;

  try {
    for (int32_t i = 0; i <= UpperBound(lines); ++i) {
      const LineRecord& r = lines[static_cast<size_t>(i)];
      const int32_t code = r.Pen;
      bool padHit = false;
      if (code == pen::kDraw) {
        if (skipLines) continue;
        // The distance is worked out only inside the radius's square (the common case is far).
        const bool inSquare = std::fabs(r.X - x) <= radius && std::fabs(r.Y - y) <= radius;
        const float d = inSquare ? Distance(r.X, r.Y, x, y) : radius + 1.0f;
        if (d <= radius) {
          if (PassesNet(netFilter, r.NetID, netA, netB)) {
            vertexFound = true;
            if (d < bestDist) {
              bestDist = d;
              vertexX = r.X;
              vertexY = r.Y;
              vertexNet = pen::NetOf(r.NetID);
              vertexWidth = ap.width;
            }
          }
        } else if (!skipSegments && !vertexFound) {
          if (arcCode != 0) {
            float ox = 0, oy = 0;
            const float cx = penX + arcI, cy = penY + arcJ;
            if (gfPointOnArc(x, y, penX, penY, cx, cy, r.X, r.Y, pen::IsCounterClockwiseArc(arcCode) ? 1 : 0,
                             0.002f, ox, oy)) {
              hit.HitNet = pen::NetOf(r.NetID);
              hit.ArcHit = true;
              hit.ArcCentreX = cx;
              hit.ArcCentreY = cy;
              hit.ArcPointX = cx - ox;
              hit.ArcPointY = cy - oy;
              return true;
            }
            arcCode = 0;
          } else {
            float fx = 0, fy = 0;
            if (gfProjectPointOnLine(x, y, penX, penY, r.X, r.Y, ap.width, fx, fy, 0.0f) &&
                PassesNet(netFilter, r.NetID, netA, netB)) {
              traceFound = true;
              traceX = fx;
              traceY = fy;
              traceNet = pen::NetOf(r.NetID);
              traceWidth = ap.width;
            }
          }
        }
        hit.SegStartX = penX;
        hit.SegStartY = penY;
        hit.SegEndX = r.X;
        hit.SegEndY = r.Y;
        penX = r.X;
        penY = r.Y;
      } else if (code == pen::kMove) {
        if (skipLines) continue;
        if (std::fabs(r.X - x) <= radius && std::fabs(r.Y - y) <= radius &&
            PassesNet(netFilter, r.NetID, netA, netB)) {
          vertexFound = true;
          const float d = Distance(r.X, r.Y, x, y);
          if (d < bestDist) {
            bestDist = d;
            vertexX = r.X;
            vertexY = r.Y;
            vertexNet = pen::NetOf(r.NetID);
            vertexWidth = ap.width;
          }
        }
        penX = r.X;
        penY = r.Y;
      } else if (pen::IsFlash(code)) {
        if (skipPads) continue;
        const float dx = std::fabs(r.X - x), dy = std::fabs(r.Y - y);
        const bool inside = ap.shape == 1
                                ? (dx <= ap.halfW && dy <= ap.halfW && Distance(r.X, r.Y, x, y) <= ap.halfW)
                                : (dx <= ap.halfW && dy <= ap.halfH);
        padHit = inside && PassesNet(netFilter, r.NetID, netA, netB);
      } else if (pen::IsArc(code)) {
        arcCode = code;
        arcI = r.X;
        arcJ = r.Y;
      } else if (code == pen::kCircleFlashSize) {
        ap.shape = 1;
      } else if (code >= pen::kFirstAperture && code <= 268435454) {
        Select(ap, code, board, product, false, tables);
        if (round) {
          setAsideShape = ap.shape;
          ap.shape = 1;
          ap.halfW = ap.halfH = std::min(ap.halfW, ap.halfH);
        }
      }

      if (padHit) {
        result = true;
        hit.HitIndex = i;
        float w = ap.width, h = ap.height;
        if (tables || board) {
          BoardShapeParams p;
          p.Width = w;
          p.Height = h;
          if (tables)
            gfGetTableShapeParams(*tables, ap.code, p);
          else
            board->pfGetBoardShapeParams(ap.code, p);
          w = p.Width;
          h = p.Height;
        }
        if (traceFound) {
          hit.HitX = traceX;
          hit.HitY = traceY;
        } else {
          hit.HitX = r.X;
          hit.HitY = r.Y;
        }
        hit.HitNet = pen::NetOf(r.NetID);
        if (round) {
          ap.shape = setAsideShape;
          if (w == 0) w = 0.01f;
          if (h == 0) h = w;
        }
        hit.PadWidth = w;
        hit.PadHeight = h;
        hit.TraceWidth = 0;
        hit.HitShape = ap.shape;
        hit.HitPen = static_cast<int16_t>(code);
        hit.HitAperture = ap.code;
        if (hit.HitNet != 0 || stopAtFirst != 0) return true;
        traceFound = false;
        result = false;
      }
    }
  } catch (...) {
    return result;  // an error ends the search with what was found
  }

  if (vertexFound) {
    hit.HitX = vertexX;
    hit.HitY = vertexY;
    hit.HitPen = 1;
    hit.HitNet = vertexNet;
    hit.TraceWidth = vertexWidth;
    hit.VertexHit = true;
    return true;
  }
  if (traceFound) {
    hit.HitX = traceX;
    hit.HitY = traceY;
    hit.HitPen = 1;
    hit.HitNet = traceNet;
    hit.TraceWidth = traceWidth;
    return true;
  }
  return result;
}

int32_t gfFindTraceThroughPoint(const LineArray& lines, float x, float y, CircuitBoard* board,
                                Product* product, float tolerance) {
  LayerModuleState& s = LayersState();
  HitRecord& hit = s.hit;
  hit.HitNet = 0;
  float penX = 0, penY = 0;
  bool arcPending = false;
  Aperture ap;
  try {
    for (int32_t i = 0; i <= UpperBound(lines); ++i) {
      const LineRecord& r = lines[static_cast<size_t>(i)];
      const int32_t code = r.Pen;
      if (code == pen::kDraw) {
        if (ap.kind == 22 || arcPending) {
          arcPending = false;
        } else {
          float fx = 0, fy = 0;
          if (gfProjectPointOnLine(x, y, penX, penY, r.X, r.Y, ap.width, fx, fy, tolerance)) {
            hit.HitX = fx;
            hit.HitY = fy;
            hit.SegStartX = penX;
            hit.SegStartY = penY;
            hit.SegEndX = r.X;
            hit.SegEndY = r.Y;
            hit.TraceWidth = ap.width;
            hit.HitNet = pen::NetOf(r.NetID);
            hit.HitShape = ap.shape;
            hit.HitPen = static_cast<int16_t>(code);
            hit.HitAperture = ap.code;
            return i;
          }
        }
        penX = r.X;
        penY = r.Y;
      } else if (code == pen::kMove) {
        penX = r.X;
        penY = r.Y;
      } else if (pen::IsArc(code)) {
        arcPending = true;
      } else if (code >= pen::kFirstAperture && code <= 268435454) {
        Select(ap, code, board, product, s.roundApertures != 0.0f);
      }
    }
  } catch (...) {
  }
  return 0;
}

int32_t gfFindCrossingTrace(const LineArray& lines, const std::vector<int32_t>& segments, float x1, float y1,
                            float x2, float y2, CircuitBoard* board, Product* product) {
  HitRecord& hit = LayersState().hit;
  hit.HitNet = 0;
  float penX = 0, penY = 0;
  Aperture ap;
  try {
    for (size_t k = 0; k < segments.size(); ++k) {
      const int32_t i = segments[k];
      if (i < 0 || i > UpperBound(lines)) continue;
      const LineRecord& r = lines[static_cast<size_t>(i)];
      if (r.Pen == pen::kDraw) {
        hit.SegStartX = penX;
        hit.SegStartY = penY;
        hit.SegEndX = r.X;
        hit.SegEndY = r.Y;
        if (gfSegmentCrossesBand(x1, y1, x2, y2, penX, penY, r.X, r.Y, ap.width)) {
          hit.HitX = hit.HitY = 0;
          hit.HitIndex = static_cast<int32_t>(k);
          hit.HitNet = pen::NetOf(r.NetID);
          hit.TraceWidth = ap.width;
          hit.HitShape = ap.shape;
          hit.HitPen = static_cast<int16_t>(r.Pen);
          hit.HitAperture = ap.code;
          return i;
        }
        penX = r.X;
        penY = r.Y;
      } else if (r.Pen == pen::kMove) {
        penX = r.X;
        penY = r.Y;
      } else if (r.Pen >= pen::kFirstAperture && r.Pen <= 268435454) {
        Select(ap, r.Pen, board, product, false);
      }
    }
  } catch (...) {
  }
  return 0;
}

int32_t gfFindTraceCorner(const LineArray& lines, const std::vector<int32_t>& segments, float x, float y,
                          float searchRadius, float& xCorner, float& yCorner, int32_t netID) {
  HitRecord& hit = LayersState().hit;
  float moveX = 0, moveY = 0;
  bool nearMove = false;
  for (const int32_t i : segments) {
    if (i < 0 || i > UpperBound(lines)) continue;
    const LineRecord& r = lines[static_cast<size_t>(i)];
    if (r.Pen == pen::kMove) {
      moveX = r.X;
      moveY = r.Y;
      if ((netID == 0 || netID == pen::NetOf(r.NetID)) && Distance(r.X, r.Y, x, y) <= searchRadius)
        nearMove = true;
    } else if (r.Pen == pen::kDraw && (netID == 0 || pen::NetOf(r.NetID) == netID)) {
      float cx, cy;
      if (nearMove) {
        cx = moveX;
        cy = moveY;
      } else if (Distance(r.X, r.Y, x, y) <= searchRadius) {
        cx = r.X;
        cy = r.Y;
      } else {
        continue;
      }
      xCorner = cx;
      yCorner = cy;
      hit.SegStartX = moveX;
      hit.SegStartY = moveY;
      hit.SegEndX = r.X;
      hit.SegEndY = r.Y;
      hit.HitNet = pen::NetOf(r.NetID);
      return i;
    }
  }
  return 0;
}

}  // namespace qsb
