// Which traces a pass of the trace placement walks: nets without access on either side first,
// short traces before long ones, and a trace tried again only with a finer step or for a further
// bead.
#include <algorithm>

#include "app/model/bead_edit.h"
#include "boardlib/shapes/gcpolygon.h"
#include "platform/core/keyed_collection.h"

namespace qx {

float clsBeadEdit::ShortestTraceLength(platform::KeyedCollection<qsb::GCPolyGon>& polyLines) {
  float shortest = 1000000.0f;
  for (const auto& line : polyLines)
    if (line) shortest = std::min(shortest, line->Metric(qsb::qviMetric::qvMELength, qsb::qviAxes::qvXAxis));
  return shortest;
}

bool clsBeadEdit::TraceEligibleInPass(qsb::GCPolyGon& polyLine, int32_t pass, float shortest, int32_t beadsOnTrace,
                                      float& bestStep, float step, bool& done, int32_t& lastVertex) const {
  if (done) {
    if (step >= bestStep) return false;
    done = false;
    lastVertex = 0;
  }
  if (beadsOnTrace >= MaxBeadsPerSegment()) return false;
  if (beadsOnTrace > 0) return beadsOnTrace < pass - 5;
  if (!(bestStep <= 0 || step < bestStep)) return false;
  const float length = polyLine.Metric(qsb::qviMetric::qvMELength, qsb::qviAxes::qvXAxis);
  const bool limited = NetLacksAccess(polyLine.NetID(), 3);
  const bool shortTrace = length <= 2 * shortest;
  const bool longTrace = length > 5 * shortest;
  switch (pass) {
    case 1: return limited && shortTrace;
    case 2: return limited && !shortTrace && !longTrace;
    case 3: return limited && longTrace;
    case 4: return !limited && shortTrace;
    case 5: return !limited && !shortTrace && !longTrace;
    default: return pass >= 6;
  }
}

}  // namespace qx
