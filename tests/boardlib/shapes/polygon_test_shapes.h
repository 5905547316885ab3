#pragma once
// Vertex lists used by the polygon tests: the same outlines walked counter-clockwise and
// clockwise, arcs across quadrant boundaries, and an outline with an inward arc.
#include <string>
#include <vector>

#include "boardlib/geometry/polygon_vertex.h"

namespace qsb::test {

struct Rec {
  qviPolyGonElementType type;
  float x = 0, y = 0, cx = 0, cy = 0;
  qviRotateDirection dir = qviRotateDirection::qvDCLKW;
};

inline constexpr auto kStart = qviPolyGonElementType::qvPGDStartAt;
inline constexpr auto kLine = qviPolyGonElementType::qvPGDLINETO;
inline constexpr auto kArc = qviPolyGonElementType::qvPGDCIRCARCTO;
inline constexpr auto kEndLine = qviPolyGonElementType::qvPGDENDLINE;
inline constexpr auto kEndArc = qviPolyGonElementType::qvPGDENDCIRCARC;
inline constexpr auto kCW = qviRotateDirection::qvDCLKW;
inline constexpr auto kCCW = qviRotateDirection::qvDCCLKW;

inline VertexList MakeList(const std::vector<Rec>& recs) {
  VertexList list(1);
  for (const auto& r : recs) {
    PolyGonVertex v;
    v.VertexType = r.type;
    v.EndX = r.x;
    v.EndY = r.y;
    v.CenterX = r.cx;
    v.CenterY = r.cy;
    v.Dir = r.dir;
    list.push_back(v);
  }
  return list;
}

// A tall thin outline, 1 wide and 40 high, whose left side is 40 steps: a hatch of it makes many
// drawing steps and pumps the window events more than once.
inline VertexList ManyStepOutline() {
  std::vector<Rec> recs{{kStart, 0, 0}};
  for (int i = 1; i <= 40; ++i) recs.push_back({kLine, 0, static_cast<float>(i)});
  recs.push_back({kLine, 1, 40});
  recs.push_back({kLine, 1, 0});
  recs.push_back({kEndLine});
  return MakeList(recs);
}

// Unit square with a corner at the origin.
inline VertexList SquareCCW() {
  return MakeList({{kStart, 0, 0}, {kLine, 1, 0}, {kLine, 1, 1}, {kLine, 0, 1}, {kEndLine}});
}
inline VertexList SquareCW() {
  return MakeList({{kStart, 0, 0}, {kLine, 0, 1}, {kLine, 1, 1}, {kLine, 1, 0}, {kEndLine}});
}
// The same square closed by repeating its start point instead of an End record.
inline VertexList SquareRepeatedStart() {
  return MakeList({{kStart, 0, 0}, {kLine, 1, 0}, {kLine, 1, 1}, {kLine, 0, 1}, {kLine, 0, 0}});
}
// A half disc of radius 1 about the origin bulging toward +X: its arc runs through angle 0,
// from 3pi/2 round to pi/2.
inline VertexList HalfDiscCCW() { return MakeList({{kStart, 0, -1}, {kArc, 0, 1, 0, 0, kCCW}, {kEndLine}}); }
inline VertexList HalfDiscCW() { return MakeList({{kStart, 0, 1}, {kArc, 0, -1, 0, 0, kCW}, {kEndLine}}); }
// Square (-2,-2)..(2,2) whose right side has an inward arc from (2,-1) to (2,1) about (3,0):
// the notch reaches in to x = 3 - sqrt(2).
inline VertexList NotchedCCW() {
  return MakeList({{kStart, -2, -2},
                   {kLine, 2, -2},
                   {kLine, 2, -1},
                   {kArc, 2, 1, 3, 0, kCW},
                   {kLine, 2, 2},
                   {kLine, -2, 2},
                   {kEndLine}});
}
inline VertexList NotchedCW() {
  return MakeList({{kStart, -2, -2},
                   {kLine, -2, 2},
                   {kLine, 2, 2},
                   {kLine, 2, 1},
                   {kArc, 2, -1, 3, 0, kCCW},
                   {kLine, 2, -2},
                   {kEndLine}});
}

// Square (0,0)..(4,4) whose top has an inward half-turn bite from (3,4) to (1,4) about (2,4),
// reaching down to (2,3): the arc's centre lies on the outline and inside its own segment.
inline VertexList SquareHalfTurnBite() {
  return MakeList({{kStart, 0, 0},
                   {kLine, 4, 0},
                   {kLine, 4, 4},
                   {kLine, 3, 4},
                   {kArc, 1, 4, 2, 4, kCW},
                   {kLine, 0, 4},
                   {kEndLine}});
}
// The same square with a three-quarter-turn bite about (2,3.5) of radius sqrt(0.5), from (2.5,4)
// to (1.5,4), reaching down to y = 3.5 - sqrt(0.5): its centre lies in the hollow.
inline VertexList SquareThreeQuarterBite() {
  return MakeList({{kStart, 0, 0},
                   {kLine, 4, 0},
                   {kLine, 4, 4},
                   {kLine, 2.5f, 4},
                   {kArc, 1.5f, 4, 2, 3.5f, kCW},
                   {kLine, 0, 4},
                   {kEndLine}});
}
// An oblong 4 by 2 with half-turn ends bulging out about (-1,0) and (1,0).
inline VertexList Oblong() {
  return MakeList({{kStart, -1, -1}, {kLine, 1, -1}, {kArc, 1, 1, 1, 0, kCCW}, {kLine, -1, 1}, {kArc, -1, -1, -1, 0, kCCW}});
}

}  // namespace qsb::test
