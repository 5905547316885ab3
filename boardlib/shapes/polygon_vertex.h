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

// Forgets the cached centre side of every arc record (after the list's geometry changed).
inline void gsResetArcSides(VertexList& list) {
  for (auto& v : list) v.CenterSide = 0;
}

}  // namespace qsb
