/*
 * Walks a vertex list once, carrying the current point and the contour's start from vertex to
 * vertex, and strokes a line or arc from the current point to each new end. Vertex marks are drawn
 * in the same pass, after the stroke that reaches the vertex.
 */
#include "boardlib/rendering/vertex_paths.h"

#include "boardlib/rendering/draw_primitives.h"
#include "boardlib/rendering/render_target.h"
#include "boardlib/rendering/vertex_mark.h"

namespace qsb {

namespace {
constexpr int32_t kStartMark = 16744448, kVertexMark = 11513775;
}

void gsDrawPolyGonVertices(platform::DrawingSurface& surface, bool onScreen, const VertexList& vertices,
                           float offsetX, float offsetY, bool flipX, bool flipY, bool showMarks) {
  using VT = qviPolyGonElementType;
  platform::DrawingSurface& t = gfDrawTarget(surface, onScreen);
  float curX = 0, curY = 0, startX = 0, startY = 0;
  bool started = false;
  // A path that lacks its start vertex starts at its first point.
  auto BeginAt = [&](float x, float y) {
    startX = x;
    startY = y;
    started = true;
  };
  for (const PolyGonVertex& v : vertices) {
    const float x = offsetX + v.EndX, y = offsetY + v.EndY;
    int32_t mark = 0;
    switch (v.VertexType) {
      case VT::qvPGDStartAt:
        curX = startX = x;
        curY = startY = y;
        started = true;
        mark = kStartMark;
        break;
      case VT::qvPGDLINETO:
        // Without a start, line vertices at (1, 1) and (5, 1) stroke just the second one; an end
        // line then returns to (1, 1).
        if (started)
          t.Line(curX, curY, x, y);
        else
          BeginAt(x, y);
        curX = x;
        curY = y;
        mark = kVertexMark;
        break;
      case VT::qvPGDCIRCARCTO:
      case VT::qvPGDENDCIRCARC:
        if (started)
          gsDrawArc(surface, onScreen, curX, curY, offsetX + v.CenterX, offsetY + v.CenterY, x, y,
                    v.Dir == qviRotateDirection::qvDCLKW, flipX, flipY, false);
        else
          BeginAt(x, y);
        curX = x;
        curY = y;
        mark = kVertexMark;
        break;
      case VT::qvPGDENDLINE:
        if (!started) break;
        t.Line(curX, curY, startX, startY);
        // The contour is closed, so a following vertex is stroked from its start.
        curX = startX;
        curY = startY;
        break;
      case VT::qvPGDELLIPARCTO:
      case VT::qvPGDENDELLIPARC:
        // Not drawn, but the path goes on from its end.
        curX = x;
        curY = y;
        break;
      default: break;
    }
    // mark is still 0 for end lines and elliptical arcs, so they get no mark. curX and curY
    // already hold the vertex itself.
    if (mark != 0 && showMarks && onScreen && v.Selected) gsDrawVertexMark(surface, curX, curY, mark);
  }
}

}  // namespace qsb
