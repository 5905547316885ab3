#pragma once
// Width plus length of an outline: the same for a package and a part placed at any quarter turn,
// so a part's outline can be compared with its package's.
#include "boardlib/enums/shapes.h"
#include "boardlib/shapes/outline.h"

namespace qx::test {

inline float OutlineSpan(const qsb::Outline& outline) {
  return outline.Metric(qsb::qviMetric::qvMEWidth, qsb::qviAxes::qvXAxis) +
         outline.Metric(qsb::qviMetric::qvMEWidth, qsb::qviAxes::qvYAxis);
}

}  // namespace qx::test
