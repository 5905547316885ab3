#include "app/model/part_types.h"


#include "app/model/net_name_lists.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/parts/part.h"
#include "platform/core/text_compare.h"

namespace qx {

bool gfIsParallelPartType(qsb::Part& part) {
  const std::string type = part.PartType();
  for (const char* word : {"Res", "Cap", "Ind", "RPck", "CPck", "DIO", "DPCK"})
    if (platform::ContainsNoCase(type, word)) return true;
  return false;
}

bool gfIsKnownPartType(const std::string& partType) {
  for (const char* known : {"CAP", "RES", "DIODE", "TESTPOINT"})
    if (partType == known) return true;
  return false;  // no part-type table is loaded yet
}

void gsApplyPartTypeTable(qsb::CircuitBoard& /*board*/) {}  // no part-type table is loaded yet

float gfGetReliefSizeFromDesc(const std::string& /*desc*/) { return 0.0f; }

bool gfPartMatchesFilter(qsb::Part& part, int32_t /*filterIndex*/, const std::string& partsLike) {
  // No part filters yet: every part passes the filter; the name pattern still applies.
  return partsLike.empty() || gfTextLike(part.Name(), partsLike);
}

bool gfPinHasTestPoint(qsb::Part& part, int32_t pinIndex, const qsb::Fixture* set) {
  if (!set || pinIndex < 1 || pinIndex > part.PinCount()) return false;
  const std::string& technology = part.Technology();
  qsb::qviSides side = part.Side();
  if (technology == "TH")
    side = side == qsb::qviSides::qvTop ? qsb::qviSides::qvBottom : qsb::qviSides::qvTop;
  else if (technology.empty())
    side = qsb::qviSides::qvBottom;
  return set->FindTestPoint(part.PinX(pinIndex), part.PinY(pinIndex), side) > 0;
}

bool gfPartPassesProbedFilter(const qsb::Fixture* set, qsb::Part& part, int32_t filter) {
  switch (filter) {
    case 1: return part.IsProbed(qsb::qviSides::qvAny);
    case 2: return !part.IsProbed(qsb::qviSides::qvAny);
    case 3:
    case 4: {
      bool all = part.PinCount() > 0;
      for (int32_t i = 1; i <= part.PinCount() && all; ++i) all = gfPinHasTestPoint(part, i, set);
      return filter == 3 ? all : !all;
    }
    default: return false;
  }
}

}  // namespace qx
