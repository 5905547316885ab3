#pragma once
// The vertex record of polygons and part outlines, and the vertex list they keep.
#include <cstdint>
#include <string>
#include <vector>

#include "boardlib/enums/geometry.h"
#include "boardlib/enums/shapes.h"

namespace qsb {

struct PolyGonVertex {
  qviPolyGonElementType VertexType{};  // 0 only in the placeholder slot
  float EndX = 0, EndY = 0;            // where the element ends
  float CenterX = 0, CenterY = 0;      // arc centre, or first focus of an elliptical arc
  float Focus2X = 0, Focus2Y = 0;      // second focus of an elliptical arc
  qviRotateDirection Dir = qviRotateDirection::qvDCLKW;
  bool Selected = false;
  // Arc records only: 0 not yet known, 1 the centre lies outside the polygon, 2 inside. A cache
  // of the geometry: whoever changes the geometry of a list resets it (gsResetArcSides).
  int16_t CenterSide = 0;
  std::string Tag;
};

// A vertex list. Slot 0 is a placeholder (type 0); the vertices are slots 1 to the upper bound.
// An empty list holds only the placeholder. Procedures also accept a list without any slot.
using VertexList = std::vector<PolyGonVertex>;

inline int32_t gfUpperBound(const VertexList& list) { return static_cast<int32_t>(list.size()) - 1; }
inline VertexList gfEmptyVertexList() { return VertexList(1); }

inline bool gfIsType(const PolyGonVertex& v, qviPolyGonElementType t) { return v.VertexType == t; }
inline bool gfIsEndRecord(const PolyGonVertex& v) {
  return v.VertexType == qviPolyGonElementType::qvPGDENDLINE ||
         v.VertexType == qviPolyGonElementType::qvPGDENDCIRCARC ||
         v.VertexType == qviPolyGonElementType::qvPGDENDELLIPARC;
}
inline bool gfIsCircArcRecord(const PolyGonVertex& v) {
  return v.VertexType == qviPolyGonElementType::qvPGDCIRCARCTO ||
         v.VertexType == qviPolyGonElementType::qvPGDENDCIRCARC;
}

// One edge of a vertex list: a line or arc record's step from the pen's position to the record's
// end (to the contour's start for a closing line).
struct PolyGonEdge {
  int32_t Index = 0;  // the record's slot in the list
  qviPolyGonElementType Kind{};
  float FromX = 0, FromY = 0, ToX = 0, ToY = 0;

  bool IsArc() const {
    return Kind == qviPolyGonElementType::qvPGDCIRCARCTO || Kind == qviPolyGonElementType::qvPGDENDCIRCARC;
  }
};

// Walks the edges of a vertex list, slot 0 to the upper bound the list has when the walk begins.
// A start record moves the pen (to the contour's start) and makes no edge; each line or arc record,
// the closing ones included, makes one edge and leaves the pen at the edge's end; records of any
// other type are passed over. Stored points are moved by the offset when one is given. A closing
// arc ends at its record's end point, or at the contour's start with `closingArcToStart`.
//
//   PolyGonEdgeWalk walk(list, offsetX, offsetY, false);
//   for (PolyGonEdge edge; walk.Next(edge);) ...
class PolyGonEdgeWalk {
 public:
  PolyGonEdgeWalk(const VertexList& list, bool closingArcToStart)
      : list_(list), last_(gfUpperBound(list)), closingArcToStart_(closingArcToStart) {}
  PolyGonEdgeWalk(const VertexList& list, float offsetX, float offsetY, bool closingArcToStart)
      : list_(list),
        last_(gfUpperBound(list)),
        closingArcToStart_(closingArcToStart),
        shifted_(true),
        offsetX_(offsetX),
        offsetY_(offsetY) {}

  // The next edge; false when the list is done.
  bool Next(PolyGonEdge& edge) {
    using VT = qviPolyGonElementType;
    while (next_ <= last_) {
      const int32_t i = next_++;
      const PolyGonVertex& v = list_[static_cast<size_t>(i)];
      float toX, toY;
      switch (v.VertexType) {
        case VT::qvPGDStartAt:
          penX_ = startX_ = PlacedX(v.EndX);
          penY_ = startY_ = PlacedY(v.EndY);
          continue;
        case VT::qvPGDLINETO:
        case VT::qvPGDCIRCARCTO:
          toX = PlacedX(v.EndX);
          toY = PlacedY(v.EndY);
          break;
        case VT::qvPGDENDLINE:
          toX = startX_;
          toY = startY_;
          break;
        case VT::qvPGDENDCIRCARC:
          toX = closingArcToStart_ ? startX_ : PlacedX(v.EndX);
          toY = closingArcToStart_ ? startY_ : PlacedY(v.EndY);
          break;
        default: continue;
      }
      edge.Index = i;
      edge.Kind = v.VertexType;
      edge.FromX = penX_;
      edge.FromY = penY_;
      edge.ToX = penX_ = toX;
      edge.ToY = penY_ = toY;
      return true;
    }
    return false;
  }

 private:
  float PlacedX(float stored) const { return shifted_ ? offsetX_ + stored : stored; }
  float PlacedY(float stored) const { return shifted_ ? offsetY_ + stored : stored; }

  const VertexList& list_;
  int32_t next_ = 0;
  int32_t last_;
  bool closingArcToStart_;
  bool shifted_ = false;
  float offsetX_ = 0, offsetY_ = 0;
  float penX_ = 0, penY_ = 0, startX_ = 0, startY_ = 0;
};

// Forgets the cached centre side of every arc record (after the list's geometry changed).
inline void gsResetArcSides(VertexList& list) {
  for (auto& v : list) v.CenterSide = 0;
}

}  // namespace qsb
