#include "boardlib/geometry/polydef.h"

namespace qsb {

VertexList gfPolyDefVertexList(const PolyDefEntry& entry) {
  VertexList list = gfEmptyVertexList();
  list.reserve(entry.Elements.size() + 1);
  for (const PolyDefElement& el : entry.Elements) {
    PolyGonVertex v;
    v.VertexType = el.VertexType;
    v.EndX = el.EndX;
    v.EndY = el.EndY;
    v.CenterX = el.CenterX;
    v.CenterY = el.CenterY;
    v.Focus2X = el.Focus2X;
    v.Focus2Y = el.Focus2Y;
    v.Dir = el.Dir;
    list.push_back(v);
  }
  return list;
}

}  // namespace qsb
