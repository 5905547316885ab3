// The area of a round board outline of 1,000 and 10,000 straight segments, and of the same outline
// drawn with arcs.
#include <benchmark/benchmark.h>

#include <cmath>

#include "boardlib/geometry/geometry.h"
#include "boardlib/shapes/gcpolygon.h"
#include "boardlib/shapes/polygon_geometry.h"

namespace {

// Generates a circle of radius 2.5 around (100, 50) as a vertex list and times its area
// calculation. RoundOutline() emits a start point, then segments - 1 edges, then an end element
// that closes the ring, all as lines or all as arcs. BM_PolygonArea loads that list into a polygon
// once, before the timed loop, and for arcs first compares the result with the exact circle.
qsb::VertexList RoundOutline(int segments, bool arcs) {
  // The list starts with one default element, so the real vertices begin at index 1; 1,000
  // segments give 1,002 elements.
  qsb::VertexList list(1);
  const double r = 2.5, pi = qsb::kPiD;
  for (int k = 0; k < segments; ++k) {
    const double a = 2 * pi * k / segments;
    qsb::PolyGonVertex v;
    v.VertexType = k == 0 ? qsb::qviPolyGonElementType::qvPGDStartAt
                          : (arcs ? qsb::qviPolyGonElementType::qvPGDCIRCARCTO
                                  : qsb::qviPolyGonElementType::qvPGDLINETO);
    v.EndX = static_cast<float>(100 + r * std::cos(a));
    v.EndY = static_cast<float>(50 + r * std::sin(a));
    v.CenterX = 100;
    v.CenterY = 50;
    v.Dir = qsb::qviRotateDirection::qvDCCLKW;
    list.push_back(v);
  }
  qsb::PolyGonVertex end;
  end.VertexType =
      arcs ? qsb::qviPolyGonElementType::qvPGDENDCIRCARC : qsb::qviPolyGonElementType::qvPGDENDLINE;
  end.CenterX = 100;
  end.CenterY = 50;
  end.Dir = qsb::qviRotateDirection::qvDCCLKW;
  list.push_back(end);
  return list;
}

void BM_PolygonArea(benchmark::State& state) {
  qsb::GCPolyGon polygon;
  polygon.psSetVertices(RoundOutline(static_cast<int>(state.range(0)), state.range(1) != 0));
  const double expected = qsb::kPiD * 2.5 * 2.5;
  // The exact area is about 19.635. The tolerance leaves room for float coordinates, which near
  // 100 are about 0.000008 apart. Straight outlines skip the check because their area is that of
  // an inscribed polygon, slightly below the circle's.
  if (state.range(1) != 0 && std::fabs(polygon.pfGetPolyGonArea() - expected) > 1e-3) {
    state.SkipWithError("the arc outline does not measure as its circle");
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(polygon.pfGetPolyGonArea());
}
BENCHMARK(BM_PolygonArea)
    ->ArgNames({"segments", "arcs"})
    ->Args({1000, 0})
    ->Args({10000, 0})
    ->Args({1000, 1})
    ->Args({10000, 1})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
