#pragma once
// What a GenCAD read handed the parts and nets, read back from the model before the compile: the
// part's GenCAM state (pattern and device references) and the route work tables each net's route
// elements name (component pins, vias, test pads).
#include <cstdint>
#include <string>
#include <vector>

#include "boardlib/core/library_state.h"
#include "boardlib/gencam/gencam_tables.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/part_gencam.h"

namespace qdr::test {

// The pattern the part refers to ("" without a reference).
inline std::string PatternRefOf(qsb::Part& part) { return part.pfHasGC() ? part.pfGC().PatternRefName : ""; }

// The device names of the part's device references, in order.
inline std::vector<std::string> DeviceRefsOf(qsb::Part& part) {
  std::vector<std::string> out;
  if (!part.pfHasGC()) return out;
  const auto& refs = part.pfGC().PendingRefs;
  for (size_t i = 1; i < refs.size(); ++i)
    if (refs[i].Kind == qsb::gcref::kDeviceRef)
      if (const auto* r = qsb::State().gencam.deviceRefs.At(refs[i].TableIndex)) out.push_back(r->PartRef);
  return out;
}

// One component pin of a net's route.
struct RouteCompPin {
  std::string net, component, pin;
};

// The route records of one kind (0 via, 1 test pad, 2 component pin) of a net, in route order.
template <typename Record>
std::vector<const Record*> RouteRecords(const qsb::Net& net, int32_t kind, const qsb::GCWorkTable<Record>& table) {
  std::vector<const Record*> out;
  const auto& elements = net.pfRouteElements();
  for (size_t i = 1; i < elements.size(); ++i)
    if (elements[i].Kind == kind)
      if (const Record* r = table.At(elements[i].TableIndex)) out.push_back(r);
  return out;
}

// Every component pin of every net, net by net.
inline std::vector<RouteCompPin> RouteCompPins(const qsb::Nets& nets) {
  std::vector<RouteCompPin> out;
  for (const auto& net : nets)
    for (const auto* r : RouteRecords(*net, 2, qsb::State().gencam.compPins))
      out.push_back({net->Name(), r->ComponentName, r->PinName});
  return out;
}

}  // namespace qdr::test
