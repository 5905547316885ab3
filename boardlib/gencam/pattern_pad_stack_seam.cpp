/*
 * Answers pattern placement without touching a board: a request whose pad stack name is in the
 * current tables' list of known names is stored there, pins and holes apart, and reported as
 * Placed. Any other name is reported as Missing. The name is checked before anything is stored, so
 * an unknown one leaves no entry behind.
 */
#include "boardlib/gencam/pattern_pad_stack_seam.h"

#include <algorithm>

namespace qsb {

namespace {

bool Known(const std::string& name) {
  const auto& names = gfPatternTables().seamPadStacks;
  return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

GCPadStackPlaced pfPlacePatternPadStack(const GCPadStackPlaceRequest& request, int32_t /*pass*/,
                                        CircuitBoard& /*board*/, const PadStacks* /*padStacks*/,
                                        const Primitives* /*primitives*/, Layers& /*layers*/,
                                        DrillCollection& /*drills*/, Part& /*part*/) {
  if (!Known(request.PadStackName)) return GCPadStackPlaced::Missing;
  gfPatternTables().seamPins.push_back(request);
  return GCPadStackPlaced::Placed;
}

GCPadStackPlaced pfPlacePatternHole(const GCPadStackPlaceRequest& request, CircuitBoard& /*board*/,
                                    const PadStacks* /*padStacks*/, const Primitives* /*primitives*/,
                                    Layers& /*layers*/, DrillCollection& /*drills*/) {
  if (!Known(request.PadStackName)) return GCPadStackPlaced::Missing;
  gfPatternTables().seamHoles.push_back(request);
  return GCPadStackPlaced::Placed;
}

}  // namespace qsb
