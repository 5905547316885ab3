#pragma once
// Test view of a polygon drawn through its text operations: its elements in the GenCAM
// workspace as "S(x,y)" start, "L(x,y)" line and "A(x,y)@(cx,cy)ccw" arc texts.
#include <string>
#include <vector>

#include "boardlib/core/library_state.h"
#include "boardlib/gencam/gencam_tables.h"
#include "boardlib/shapes/gcpolygon.h"
#include "platform/core/conversions.h"

namespace qdr::test {

inline std::string PointText(int32_t index) {
  const qsb::GCPoint p = qsb::State().gencam.Point(index);
  return "(" + platform::FormatSingle(p.X) + "," + platform::FormatSingle(p.Y) + ")";
}

inline std::vector<std::string> ElementsOf(const qsb::GCPolyGon& polygon) {
  std::vector<std::string> out;
  const auto& tables = qsb::State().gencam;
  const int32_t def = polygon.PolyDefIndex();
  if (def <= 0 || static_cast<size_t>(def) >= tables.polyDefs.size()) return out;
  const auto& pd = tables.polyDefs[static_cast<size_t>(def)];
  for (int32_t e = pd.FirstElement; e > 0 && e <= pd.LastElement; ++e) {
    const auto& el = tables.polyDefElements[static_cast<size_t>(e)];
    switch (el.Kind) {
      case 1: out.push_back("S" + PointText(el.Point)); break;
      case 2: out.push_back("L" + PointText(el.Point)); break;
      case 3:
        out.push_back("A" + PointText(el.Point) + "@" + PointText(el.Point2) + (el.Direction ? "ccw" : "cw"));
        break;
      default: out.push_back("?" + std::to_string(el.Kind));
    }
  }
  return out;
}

}  // namespace qdr::test
