#pragma once
// What a reader handed the board model before the compile, as texts a test compares: a part's
// pad stack references and a net's pins, vias and test pads (positions as the reader wrote them).
#include <string>
#include <vector>

#include "boardlib/core/library_state.h"
#include "boardlib/gencam/gencam_tables.h"
#include "boardlib/nets/net.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/part_gencam.h"

namespace qdr::test {

// "pin pad-stack position net-ID", one per reference, in the order given.
inline std::vector<std::string> PartRefs(qsb::Part& part) {
  std::vector<std::string> out;
  const auto& table = qsb::State().gencam.padStackRefs;
  for (const auto& ref : part.pfGC().PendingRefs) {
    if (ref.Kind != qsb::gcref::kPadStackRef) continue;
    if (const auto* r = table.At(ref.TableIndex))
      out.push_back(r->Pin + " " + r->PadStackReference + " " + r->Position + " " + std::to_string(r->NetID));
  }
  return out;
}

// "pin U1-2", "via PS.. (x,y)", "testpad PS.. (x,y)" in the order given.
inline std::vector<std::string> NetRefs(const qsb::Net& net) {
  std::vector<std::string> out;
  const auto& ws = qsb::State().gencam;
  auto point = [&](int32_t index) {
    const qsb::GCPoint p = ws.Point(index);
    char text[64];
    std::snprintf(text, sizeof text, "(%.4f,%.4f)", p.X, p.Y);
    return std::string(text);
  };
  for (const auto& e : net.pfRouteElements()) {
    if (e.Kind == 0) {
      if (const auto* r = ws.vias.At(e.TableIndex))
        out.push_back("via " + r->PadStackRef + " " + point(r->PositionPoint));
    } else if (e.Kind == 1) {
      if (const auto* r = ws.testPads.At(e.TableIndex))
        out.push_back("testpad " + r->TestPadName + (r->TestPadName.empty() ? "" : " ") + r->PadStackRef +
                      " " + point(r->PositionPoint));
    } else if (e.Kind == 2) {
      if (const auto* r = ws.compPins.At(e.TableIndex))
        out.push_back("pin " + r->ComponentName + "-" + r->PinName);
    }
  }
  return out;
}

}  // namespace qdr::test
